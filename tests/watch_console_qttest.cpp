// Watching switched on and off from inside the windowed program, without --watch:
// the console's Options menu item "Watch Searches", the settings file that
// remembers it, and the map window's "Search" menu that shows the same setting. One
// console per process: the tests run in the order written. Runs offscreen.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "console/gconsolewindow.h"
#include "disaster/disastertest.h"
#include "disaster/disastervisualizer.h"
#include "graphics/gtext.h"
#include "graphics/gwindow.h"
#include "mapwindow/mapwindow.h"
#include "system/gthread.h"
#include "testsupport.h"
#include "watch/coveragewatch.h"
#include "watch/replay.h"
#include "watch/watchmode.h"

namespace {

const std::string kHeader = "# Corvane C++ library configuration file\n";

std::string settingsDirectory() {
    static const std::string dir = [] {
        char pattern[] = "/tmp/watch-console-test-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        return std::string(made != nullptr ? made : "");
    }();
    return dir;
}

std::string settingsPath() {
    return settingsDirectory() + "/" + GConsoleWindow::CONFIG_FILE_NAME;
}

std::string settingsText() {
    return testsupport::readFile(settingsPath());
}

// Made once, from a file that a run with a display left behind: watching was on
// there, and the file was written by hand since.
GConsoleWindow* console() {
    static GConsoleWindow* const window = [] {
        ::setenv("TMPDIR", settingsDirectory().c_str(), 1);
        std::ofstream(settingsPath()) << "Font=Monospace-14\nwatch = TRUE\nbackground=#FFFFE0\n";
        return GConsoleWindow::instance();
    }();
    return window;
}

// What a person sees when a menu opens: the check mark as it stands then.
bool checkedWhenOpened(GWindow* window, const std::string& menu, const std::string& item) {
    bool checked = false;
    GThread::runOnQtGuiThread([window, &menu, &item, &checked] {
        QMenu* const opened = window->addMenu(menu);
        emit opened->aboutToShow();
        checked = window->getMenuItem(menu, item)->isChecked();
    });
    return checked;
}

// A click on the item, as the menu passes it on.
void click(GWindow* window, const std::string& menu, const std::string& item) {
    GThread::runOnQtGuiThread(
        [window, &menu, &item] { window->getMenuItem(menu, item)->trigger(); });
}

bool consoleItemChecked() {
    return checkedWhenOpened(console(), "Options", "Watch Searches");
}

void clickConsoleItem() {
    click(console(), "Options", "Watch Searches");
}

DisasterTest lineOfThree() {
    // As the program's start-up does it: the map window has its Search menu.
    setMapWindowSetUp([](GWindow* window) { addSearchMenu(window); });
    std::ifstream in(testsupport::resPath("DisasterPlanning/line-of-three.dst"));
    DisasterTest map = loadDisasterTest(in);
    nameDisasterMap("line-of-three");
    drawDisasterMap(map);
    return map;
}

TEST(WatchFromTheConsole, RememberedWatchingStaysOffWhereNoOneCanSeeTheReplay) {
    // Offscreen, a replay would wait for keys for ever: the remembered "on" is not
    // taken, and the item shows watching off.
    ASSERT_NE(console(), nullptr);
    EXPECT_FALSE(isWatchingEnabled());
    ASSERT_NE(console()->getMenuItem("Options", "Watch Searches"), nullptr);
    EXPECT_TRUE(console()->getMenuItem("Options", "Watch Searches")->isCheckable());
    EXPECT_FALSE(consoleItemChecked());
}

TEST(WatchFromTheConsole, TickingTheItemTurnsWatchingOnAndWritesOnlyThatKey) {
    // A font tried out in this session and not saved stays out of the file.
    console()->setFont("Serif-20");
    clickConsoleItem();
    EXPECT_TRUE(isWatchingEnabled());
    EXPECT_TRUE(consoleItemChecked());
    EXPECT_EQ(settingsText(),
              kHeader + "background=#FFFFE0\nforeground=\nfont=Monospace-14\nwatch=true\n");

    clickConsoleItem();
    EXPECT_FALSE(isWatchingEnabled());
    EXPECT_FALSE(consoleItemChecked());
    EXPECT_EQ(settingsText(), kHeader + "background=#FFFFE0\nforeground=\nfont=Monospace-14\n");
}

TEST(WatchFromTheConsole, MapWindowSearchMenuShowsTheSameSettingWithoutWatchOption) {
    lineOfThree();
    GWindow* const map = visualizerWindow();
    ASSERT_NE(map->getMenuItem("Search", "Watch the Search"), nullptr);
    ASSERT_NE(map->getMenuItem("Search", "End the Replay (Escape)"), nullptr);
    EXPECT_FALSE(checkedWhenOpened(map, "Search", "Watch the Search"));

    clickConsoleItem();
    EXPECT_TRUE(checkedWhenOpened(map, "Search", "Watch the Search"));

    // Unticked in the map window: off, remembered so, and the console shows it.
    click(map, "Search", "Watch the Search");
    EXPECT_FALSE(isWatchingEnabled());
    EXPECT_FALSE(consoleItemChecked());
    EXPECT_EQ(settingsText(), kHeader + "background=#FFFFE0\nforeground=\nfont=Monospace-14\n");

    click(map, "Search", "Watch the Search");
    EXPECT_TRUE(isWatchingEnabled());
    EXPECT_TRUE(consoleItemChecked());
    EXPECT_EQ(settingsText(),
              kHeader + "background=#FFFFE0\nforeground=\nfont=Monospace-14\nwatch=true\n");
    clickConsoleItem();
    ASSERT_FALSE(isWatchingEnabled());
}

}  // namespace
