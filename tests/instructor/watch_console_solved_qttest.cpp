// A search started after ticking the console's "Watch Searches" (no --watch) is
// replayed in the map window until the person ends it with keys, and holds its
// answer back until then; unticked, the next search answers at once. Runs offscreen.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "console/gconsolewindow.h"
#include "disaster/disastertest.h"
#include "disaster/disastervisualizer.h"
#include "graphics/gcanvas.h"
#include "graphics/gtext.h"
#include "graphics/gwindow.h"
#include "mapwindow/mapwindow.h"
#include "replaystatus.h"
#include "system/gthread.h"
#include "testsupport.h"
#include "watch/coveragewatch.h"
#include "watch/replay.h"
#include "watch/watchmode.h"

namespace {

using testsupport::waitUntil;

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

// A click on the item, as the menu passes it on.
void click(GWindow* window, const std::string& menu, const std::string& item) {
    GThread::runOnQtGuiThread(
        [window, &menu, &item] { window->getMenuItem(menu, item)->trigger(); });
}

void clickConsoleItem() {
    click(console(), "Options", "Watch Searches");
}

using testsupport::replayStatusLine;

void press(Qt::Key key) {
    GThread::runOnQtGuiThread(
        [key] { QTest::keyClick(visualizerWindow()->getCanvas()->getWidget(), key); });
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

// The search for two stockpiles on line-of-three.dst, run on a thread of its own
// as the driver runs it; the test is the person at the keyboard.
class Search {
  public:
    explicit Search(const DisasterTest& map)
        : map_(map), thread_([this] {
              ready_ = searchCoverageWatched(map_, 2, found_);
              returned_ = true;
          }) {}
    ~Search() {
        if (!returned_) {
            // A replay no test ended: Escape ends it, so the thread can be joined.
            press(Qt::Key_Escape);
        }
        thread_.join();
    }
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    bool returned() const { return returned_; }
    bool ready() const { return ready_; }
    const Set<std::string>& found() const { return found_; }

  private:
    DisasterTest map_;
    bool ready_ = false;
    Set<std::string> found_;
    std::atomic<bool> returned_{false};
    std::thread thread_;
};

TEST(WatchFromTheConsole, SearchStartedAfterTickingIsReplayedUntilItsEnd) {
    const DisasterTest map = lineOfThree();
    clickConsoleItem();
    ASSERT_TRUE(isWatchingEnabled());
    {
        // line-of-three's search for two stockpiles takes six steps; the replay opens
        // at step 0 and holds the search's answer back until the person ends it.
        Search search(map);
        ASSERT_TRUE(waitUntil([] { return replayStatusLine().rfind("Step 0 of 6", 0) == 0; }))
            << "no replay; status line: '" << replayStatusLine() << "'";
        EXPECT_FALSE(search.returned());
        press(Qt::Key_End);
        ASSERT_TRUE(waitUntil([] { return replayStatusLine().rfind("Step 6 of 6", 0) == 0; }))
            << replayStatusLine();
        EXPECT_FALSE(search.returned());
        press(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&search] { return search.returned(); }));
        EXPECT_TRUE(search.ready());
        EXPECT_EQ(search.found().size(), 2);
        EXPECT_EQ(replayStatusLine(), "");
    }

    // Unticked again, the next search gives its answer at once, with no replay.
    clickConsoleItem();
    Search unwatched(map);
    EXPECT_TRUE(waitUntil([&unwatched] { return unwatched.returned(); }))
        << "a replay was started; status line: '" << replayStatusLine() << "'";
    EXPECT_TRUE(unwatched.ready());
}

}  // namespace
