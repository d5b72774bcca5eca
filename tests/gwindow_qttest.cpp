// GWindow on the offscreen platform: sizes, regions, menus and their messages, close
// operations and window events, pause and timers, the most recent window, and the
// canvas's pixels read back from the widget.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "errorcapture.h"
#include "graphics/gcanvas.h"
#include "graphics/gobject.h"
#include "graphics/grect.h"
#include "graphics/gtext.h"
#include "graphics/gwindow.h"
#include "system/gthread.h"
#include "testsupport.h"
#include "widgets/gcontainer.h"
#include "widgets/glabel.h"
#include "widgets/goptionpane.h"

namespace {

// Event names in the order the GUI thread delivered them.
class EventLog {
  public:
    // Listeners may add names on the GUI thread while the test reads them on its own, so the list
    // is touched only under the lock.
    void add(const std::string& name) {
        std::lock_guard<std::mutex> guard(lock_);
        names_.push_back(name);
    }
    // Hands out a copy, so the caller can compare it after the lock is released.
    std::vector<std::string> names() const {
        std::lock_guard<std::mutex> guard(lock_);
        return names_;
    }
    bool contains(const std::string& name) const {
        std::lock_guard<std::mutex> guard(lock_);
        return std::find(names_.begin(), names_.end(), name) != names_.end();
    }
    void clear() {
        std::lock_guard<std::mutex> guard(lock_);
        names_.clear();
    }

  private:
    // Mutable because the const readers have to lock it too.
    mutable std::mutex lock_;
    std::vector<std::string> names_;
};

// Waits (without a fixed sleep) until cond holds or five seconds pass.
bool waitFor(const std::function<bool()>& cond) {
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so one that already holds returns true at once. It
    // runs on the calling thread, so it must do its own locking or switch threads for widget
    // state.
    while (!cond()) {
        if (timer.elapsed() > 5000) {
            return false;
        }
        // Pending events are handled on the GUI thread, then the calling thread yields for two
        // milliseconds before it asks again.
        GThread::runOnQtGuiThread([] { QCoreApplication::processEvents(); });
        GThread::sleep(2);
    }
    return true;
}

// The canvas as it is on screen: the widget rendered into an image.
QImage grabCanvas(GWindow& window) {
    QImage image;
    GThread::runOnQtGuiThread([&] {
        // Queued layout and paint work is done first, or the picture could show the state before
        // the latest change.
        QCoreApplication::processEvents();
        image = window.getCanvas()->getWidget()->grab().toImage();
    });
    return image;
}

// Drops the alpha byte so that pixels compare with plain RGB numbers: opaque red is 0xFFFF0000 in
// the image and 0xFF0000 here.
int rgbAt(const QImage& image, int x, int y) {
    return static_cast<int>(image.pixel(x, y) & 0xFFFFFF);
}

// A window whose key hook records the keys it sees.
class KeyWindow : public GWindow {
  public:
    KeyWindow() : GWindow(200, 100, true) {}
    // Filled on the GUI thread and read by the test after the blocking call that sent the events,
    // hence no lock.
    std::vector<int> keys;

  protected:
    // Records the key code and does not call the base class, so this override is the whole of the
    // hook's work.
    void processKeyPressEventInternal(QKeyEvent* event) override { keys.push_back(event->key()); }
};

TEST(GWindowSize, CanvasAndWindowTakeTheRequestedSize) {
    // Holds a factory rather than a window, so that each window is built, checked and destroyed
    // within its own pass of the loop.
    struct Case {
        std::function<std::unique_ptr<GWindow>()> make;
        double canvasWidth, canvasHeight;
        bool visible;
    };
    // A zero stands for the default in that direction alone: 0 by 0 gives 500 by 300, while 0 by
    // 120 gives 500 by 120. With four numbers, the first two are the location and the last two the
    // canvas size.
    const std::vector<Case> cases = {
        {[] { return std::make_unique<GWindow>(false); }, 500, 300, false},
        {[] { return std::make_unique<GWindow>(0, 0); }, 500, 300, true},
        {[] { return std::make_unique<GWindow>(0, 120, false); }, 500, 120, false},
        {[] { return std::make_unique<GWindow>(962, 700, true); }, 962, 700, true},
        {[] { return std::make_unique<GWindow>(40, 60, 321, 123); }, 321, 123, true},
    };
    for (const Case& c : cases) {
        std::unique_ptr<GWindow> window = c.make();
        const std::string where =
            std::to_string(c.canvasWidth) + " x " + std::to_string(c.canvasHeight);
        EXPECT_EQ(GDimension(c.canvasWidth, c.canvasHeight), window->getCanvasSize()) << where;
        EXPECT_EQ(c.visible, window->isVisible()) << where;
        // Without menus or side widgets the packed window is exactly the canvas.
        EXPECT_EQ(window->getCanvasSize(), window->getSize()) << where;
    }
}

TEST(GWindowSize, ResizingTheCanvasRepacksAndLocationMoves) {
    GWindow window(200, 100);
    // Changing the canvas repacks the window around it, so both sizes must agree while there are
    // no menus or side widgets.
    window.setCanvasSize(260, 140);
    EXPECT_EQ(GDimension(260, 140), window.getCanvasSize());
    EXPECT_EQ(GDimension(260, 140), window.getSize());
    window.setCanvasWidth(300);
    EXPECT_EQ(GDimension(300, 140), window.getCanvasSize());
    // Fractions are cut off, not rounded: 90.9 becomes 90. The width of 300 set just before must
    // survive a change of height.
    window.setCanvasHeight(90.9);
    EXPECT_EQ(GDimension(300, 90), window.getCanvasSize());

    // Sets the window's outer size, with the same truncation: 450.7 by 350.2 becomes 450 by 350.
    // setWidth then keeps the height of 350.
    window.setSize(450.7, 350.2);
    EXPECT_EQ(GDimension(450, 350), window.getSize());
    window.setWidth(420);
    EXPECT_EQ(GDimension(420, 350), window.getSize());

    window.setLocation(30.9, 45);
    EXPECT_EQ(GPoint(30, 45), window.getLocation());
    // The bounds combine the truncated location, 30 and 45, with the latest window size, 420 by
    // 350.
    EXPECT_EQ(GRectangle(30, 45, 420, 350), window.getBounds());
}

TEST(GWindowSize, CanvasKeepsItsSizeWhenMenusComeAndWhileHidden) {
    GWindow window(300, 200, false);
    // The size is set while the window is hidden, and showing it must not bring back the 300 by
    // 200 it was built with.
    window.setCanvasSize(320, 180);
    window.setVisible(true);
    EXPECT_EQ(GDimension(320, 180), window.getCanvasSize());
    window.addMenu("File");
    window.addMenuItem("File", "Open");
    // The menu bar takes its room above the canvas, not from it.
    EXPECT_TRUE(window.getCanvasSize() == GDimension(320, 180)) << window.getCanvasSize();
    // Also once the layout has run.
    GThread::runOnQtGuiThread([] { QCoreApplication::processEvents(); });
    EXPECT_EQ(GDimension(320, 180), window.getCanvasSize());
    // The canvas is still 180 high, so the menu bar has to make the window taller than that.
    EXPECT_GT(window.getHeight(), 180);
}

TEST(GWindowSize, CenterPutsTheWindowInTheMiddleOfTheScreen) {
    GWindow window(200, 100);
    const GDimension screen = GWindow::getScreenSize();
    // The screen must be larger than the window, or the margins computed below would not be
    // positive.
    ASSERT_GT(screen.getWidth(), 200);
    ASSERT_GT(screen.getHeight(), 100);
    window.center();
    // Half of the free space goes on each side, with any half pixel cut off: a screen 801 wide
    // would give 601 / 2 = 300.5, so x is 300.
    EXPECT_EQ(GPoint(static_cast<int>((screen.getWidth() - 200) / 2),
                     static_cast<int>((screen.getHeight() - 100) / 2)),
              window.getLocation());
}

TEST(GWindowSize, FixedSizeWindowKeepsItsSize) {
    GWindow window(200, 100);
    EXPECT_TRUE(window.isResizable());
    window.setResizable(false);
    EXPECT_FALSE(window.isResizable());
    // A window the user can't resize still follows setSize. Qt expresses a fixed size as equal
    // minimum and maximum sizes, so both have to move to 240 by 130.
    window.setSize(240, 130);
    QSize min, max;
    GThread::runOnQtGuiThread([&] {
        min = window.getWidget()->minimumSize();
        max = window.getWidget()->maximumSize();
    });
    EXPECT_EQ(QSize(240, 130), min);
    EXPECT_EQ(QSize(240, 130), max);
    // Making the window resizable again must lift the maximum, or it would stay stuck at the fixed
    // size.
    window.setResizable(true);
    GThread::runOnQtGuiThread([&] { max = window.getWidget()->maximumSize(); });
    EXPECT_GT(max.width(), 240);
}

TEST(GWindowChecks, ArgumentChecksNameCallerValueAndDetail) {
    GWindow window(100, 80, false);
    // Pairs a failing call with the exact text of its error. The numbers are doubles printed with
    // six decimals. A bad setCanvasHeight is reported under the name setCanvasSize, and the casts
    // on nullptr choose between the overloads for shapes and interactors.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[] { GWindow w(-1, 10, false); },
         "GWindow::constructor:  width must be non-negative but was -1.000000"},
        {[] { GWindow w(10, -0.5, false); },
         "GWindow::constructor:  height must be non-negative but was -0.500000"},
        {[&] { window.setSize(-1, 10); },
         "GWindow::setSize:  width must be non-negative but was -1.000000"},
        {[&] { window.setSize(10, -3); },
         "GWindow::setSize:  height must be non-negative but was -3.000000"},
        {[&] { window.setCanvasSize(-5, 10); },
         "GWindow::setCanvasSize:  width must be non-negative but was -5.000000"},
        {[&] { window.setCanvasHeight(-2); },
         "GWindow::setCanvasSize:  height must be non-negative but was -2.000000"},
        {[] { GWindow::pause(-1); },
         "GWindow::pause:  milliseconds must be non-negative but was -1.000000"},
        {[] { GWindow::sleep(-2.5); },
         "GWindow::sleep:  delay (ms) must be non-negative but was -2.500000"},
        {[&] { window.setTimerListener(-1, [] {}); },
         "GWindow::setTimerListener:  delay (ms) must be non-negative but was -1.000000"},
        {[&] { window.add(static_cast<GObject*>(nullptr)); },
         "GWindow::add:  value must be non-null"},
        {[&] { window.add(static_cast<GObject*>(nullptr), 1, 2); },
         "GWindow::add:  value must be non-null"},
        {[&] { window.add(static_cast<GInteractor*>(nullptr)); },
         "GWindow::add:  value must be non-null"},
        {[&] { window.remove(static_cast<GObject*>(nullptr)); },
         "GWindow::remove:  value must be non-null"},
        {[&] { window.remove(static_cast<GInteractor*>(nullptr)); },
         "GWindow::remove:  value must be non-null"},
        {[&] { window.addToRegion(nullptr, GWindow::REGION_SOUTH); },
         "GWindow::addToRegion:  value must be non-null"},
        {[&] { window.removeFromRegion(nullptr, GWindow::REGION_SOUTH); },
         "GWindow::removeFromRegion:  value must be non-null"},
    };
    for (const auto& c : cases) {
        // Running the call inside errorMessageOf turns the raised error into text, so one failing
        // case does not stop the others.
        EXPECT_EQ(c.second, errorMessageOf(c.first));
    }
}

TEST(GWindowRegions, BorderLayoutBoxesAreNamedAndSidesCenterTheirItems) {
    GWindow window(200, 100, true);
    GContainer* pane = window.getContentPane();
    // The pane's ID is the suffix of its layouts' object names, which is how findChild can tell
    // this pane's boxes from those of another container.
    const std::string id = std::to_string(pane->getID());
    GThread::runOnQtGuiThread([&] {
        QWidget* paneWidget = pane->getWidget();
        // The content pane has to be the main window's central widget, since that is where Qt lays
        // out everything below the menu bar.
        EXPECT_EQ(paneWidget, window.getWidget()->centralWidget());
        for (const char* prefix :
             {"_overallLayout_", "_northLayout_", "_southLayout_", "_westLayout_", "_eastLayout_",
              "_centerLayout_", "_middleLayout_"}) {
            EXPECT_NE(nullptr,
                      paneWidget->findChild<QBoxLayout*>(QString::fromStdString(prefix + id)))
                << prefix;
        }
        EXPECT_EQ(QStringLiteral("_Internal_QMainWindow"), window.getWidget()->objectName());
    });

    GContainer south;
    GContainer south2;
    // A region can be given by name or by constant. Both calls must end up in the same box, in the
    // order they were made.
    window.addToRegion(&south, "South");
    window.addToRegion(&south2, GWindow::REGION_SOUTH);
    GThread::runOnQtGuiThread([&] {
        QBoxLayout* box = pane->getRegionLayout(GContainer::REGION_SOUTH);
        // A failed assertion leaves this lambda only, which is enough to keep the itemAt calls
        // below from running on a box with too few items.
        ASSERT_EQ(4, box->count());
        // Stretch, the two items in the order added, stretch.
        EXPECT_NE(nullptr, box->itemAt(0)->spacerItem());
        EXPECT_EQ(south.getWidget(), box->itemAt(1)->widget());
        EXPECT_EQ(south2.getWidget(), box->itemAt(2)->widget());
        EXPECT_NE(nullptr, box->itemAt(3)->spacerItem());
    });
    EXPECT_EQ((std::vector<GInteractor*>{&south, &south2}),
              pane->getInteractorsByRegion(GContainer::REGION_SOUTH));
    // No region is named here: the window has to find the one that holds the interactor. The other
    // item stays where it is.
    window.remove(&south);
    EXPECT_EQ((std::vector<GInteractor*>{&south2}),
              pane->getInteractorsByRegion(GContainer::REGION_SOUTH));
    window.removeFromRegion(&south2, "south");
    EXPECT_TRUE(pane->getInteractorsByRegion(GContainer::REGION_SOUTH).empty());

    // The center holds one interactor: a new one replaces the canvas.
    EXPECT_EQ((std::vector<GInteractor*>{window.getCanvas()}),
              pane->getInteractorsByRegion(GContainer::REGION_CENTER));
    GContainer center;
    window.add(&center);
    EXPECT_EQ((std::vector<GInteractor*>{&center}),
              pane->getInteractorsByRegion(GContainer::REGION_CENTER));
}

TEST(GWindowRegions, LabelsGoIntoRegionsOrOntoTheCanvasAsTheirTextShape) {
    GWindow window(200, 100, true);
    GContainer* pane = window.getContentPane();
    GLabel status("Ready");
    window.addToRegion(&status, "North");
    // The text changes after the label was added, so this shows that the QLabel in the region is
    // still the label's live widget and not a snapshot.
    status.setText("Done");
    QString shown;
    GThread::runOnQtGuiThread([&] { shown = static_cast<QLabel*>(status.getWidget())->text(); });
    EXPECT_EQ(QStringLiteral("Done"), shown);
    EXPECT_EQ((std::vector<GInteractor*>{&status}),
              pane->getInteractorsByRegion(GContainer::REGION_NORTH));

    // With a text shape, the center takes the label onto the canvas, which stays.
    GLabel caption("Boston");
    // The shape is fetched and placed before the label is added, because having one is what sends
    // the label to the canvas instead of letting it replace the canvas.
    GText* text = caption.getGText();
    text->setLocation(20, 40);
    window.add(&caption);
    EXPECT_EQ((std::vector<GInteractor*>{window.getCanvas()}),
              pane->getInteractorsByRegion(GContainer::REGION_CENTER));
    EXPECT_EQ(1, window.getCanvas()->getElementCount());
    // The canvas holds the very object that getGText returned, so a later setText on the label
    // shows up in the drawing.
    EXPECT_EQ(text, window.getCanvas()->getElement(0));
    caption.setText("Denver");
    EXPECT_EQ("Denver", text->getText());
    // The label is destroyed before the window, being declared after it, so its shape is taken off
    // the canvas first.
    window.remove(text);
}

TEST(GWindowRegions, RegionNamesAreCaseInsensitiveAndUnknownOnesRaise) {
    // Spaces around a name are ignored as well as case, as " South " shows.
    const std::vector<std::pair<std::string, GContainer::Region>> names = {
        {"Center", GContainer::REGION_CENTER},
        {"east", GContainer::REGION_EAST},
        {"NORTH", GContainer::REGION_NORTH},
        {" South ", GContainer::REGION_SOUTH},
        {"West", GContainer::REGION_WEST}};
    for (const auto& n : names) {
        EXPECT_EQ(n.second, GContainer::regionFromString(n.first)) << n.first;
    }
    GWindow window(100, 80, false);
    GContainer box;
    // The name is looked up before anything is added. The error comes from regionFromString,
    // although the call was to addToRegion, and it quotes the name as the caller wrote it.
    EXPECT_EQ("GContainer::regionFromString: no region named \"Middle\"",
              errorMessageOf([&] { window.addToRegion(&box, "Middle"); }));
}

TEST(GWindowMenus, MenuKeysIgnoreAmpersandsAndCase) {
    GWindow window(200, 100, false);
    QMenu* file = window.addMenu("&File");
    ASSERT_NE(nullptr, file);
    // Adding a menu that already exists returns the existing one. Callers may therefore add a menu
    // without checking for it first.
    EXPECT_EQ(file, window.addMenu("file"));
    EXPECT_NE(file, window.addMenu("Edit"));
    QAction* open = window.addMenuItem("File", "&Open");
    // Items follow the same rule within their menu: ampersands and case differ here, yet the first
    // action comes back.
    EXPECT_EQ(open, window.addMenuItem("&FILE", "open"));
    EXPECT_EQ(open, window.getMenuItem("file", "OPEN"));
    QAction* wrap = window.addMenuItemCheckBox("Edit", "Wrap", true);
    GThread::runOnQtGuiThread([&] {
        // Only the lookup ignores the ampersand. The visible title and text keep it, since Qt
        // reads it as the mark for the keyboard mnemonic.
        EXPECT_EQ(QStringLiteral("&File"), file->title());
        EXPECT_EQ(QStringLiteral("&Open"), open->text());
        EXPECT_TRUE(wrap->isCheckable());
        EXPECT_TRUE(wrap->isChecked());
        // Three addMenu calls made two menus, so the repeated "file" must not have put a second
        // entry in the bar.
        EXPECT_EQ(2, window.getWidget()->menuBar()->actions().size());
    });
    window.setMenuItemEnabled("File", "Open", false);
    // Starts as true so that the check below can pass only if the action's real state was read.
    bool enabled = true;
    GThread::runOnQtGuiThread([&] { enabled = open->isEnabled(); });
    EXPECT_FALSE(enabled);
    window.setMenuItemEnabled("file", "&open", true);
    GThread::runOnQtGuiThread([&] { enabled = open->isEnabled(); });
    EXPECT_TRUE(enabled);
}

TEST(GWindowMenus, MissingMenusAndItemsRaise) {
    GWindow window(200, 100, false);
    window.addMenu("File");
    window.addMenuItem("File", "Open");
    window.addMenu("Go");
    // The same submenu name under two menus makes the bare name "Recent" ambiguous, which the last
    // case relies on.
    window.addSubMenu("File", "Recent");
    window.addSubMenu("Go", "Recent");
    // Adding an item, a check box, a separator or a submenu to a missing menu is reported under
    // the one name addMenuItem. setMenuItemEnabled uses its own name and tells a missing menu from
    // a missing item. The menu is quoted as given, ampersand included.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { window.addMenuItem("Edit", "Copy"); },
         "GWindow::addMenuItem: menu \"Edit\" does not exist"},
        {[&] { window.addMenuItem("Edit", "Copy", "", [] {}); },
         "GWindow::addMenuItem: menu \"Edit\" does not exist"},
        {[&] { window.addMenuItemCheckBox("&View", "Grid", false); },
         "GWindow::addMenuItem: menu \"&View\" does not exist"},
        {[&] { window.addMenuSeparator("Help"); },
         "GWindow::addMenuItem: menu \"Help\" does not exist"},
        {[&] { window.addSubMenu("Tools", "More"); },
         "GWindow::addMenuItem: menu \"Tools\" does not exist"},
        {[&] { window.setMenuItemEnabled("Edit", "Copy", false); },
         "GWindow::setMenuItemEnabled: menu \"Edit\" does not exist"},
        {[&] { window.setMenuItemEnabled("File", "Close", false); },
         "GWindow::setMenuItemEnabled: menu item \"Close\" does not exist"},
        {[&] { window.addMenuItem("Recent", "a.txt"); },
         "GWindow::addMenuItem: menu \"Recent\" is ambiguous: more than one menu has a "
         "submenu of that name"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.second, errorMessageOf(c.first));
    }
}

TEST(GWindowMenus, ItemsFireActionMenuEventsOrRunTheirListener) {
    GWindow window(200, 100, true);
    window.addMenu("&File");
    QAction* open = window.addMenuItem("&File", "&Open...");
    std::atomic<int> quitRuns{0};
    // An item with a listener of its own runs that listener and sends no menu event.
    QAction* quit = window.addMenuItem("File", "Quit", "", [&quitRuns] { ++quitRuns; });
    window.addSubMenu("File", "Recent");
    // A path of menu names reaches a submenu without ambiguity, and here it names the same submenu
    // as plain "Recent" does below.
    QAction* recent = window.addMenuItem("File/Recent", "notes.txt");
    // A submenu is also a menu of its own name.
    QAction* plan = window.addMenuItem("Recent", "plan.txt");
    EXPECT_EQ(plan, window.getMenuItem("File/Recent", "plan.txt"));
    EXPECT_EQ(recent, window.getMenuItem("recent", "notes.txt"));

    std::mutex lock;
    std::vector<GEvent> events;
    // Events are copied into the list under the lock, so they can be examined after the handler
    // has returned.
    window.setMenuListener([&](GEvent e) {
        std::lock_guard<std::mutex> guard(lock);
        events.push_back(e);
    });
    GThread::runOnQtGuiThread([&] {
        open->trigger();
        quit->trigger();
        recent->trigger();
        plan->trigger();
    });
    EXPECT_EQ(1, quitRuns.load());
    // Once the listener is removed, the items' events no longer reach it.
    window.removeMenuListener();
    // Fired after the listener was removed: had it still been heard, there would be a fourth event
    // below.
    GThread::runOnQtGuiThread([&] { open->trigger(); });
    std::lock_guard<std::mutex> guard(lock);
    // Four items were triggered, but "Quit" went to its own listener, which leaves three.
    ASSERT_EQ(3u, events.size());
    // The action command joins the menu and item names as they were passed to addMenuItem,
    // ampersands and all. For that reason two items of one submenu can have different prefixes:
    // "File/Recent/" for the first and "Recent/" for the second.
    EXPECT_EQ("&File/&Open...", events[0].getActionCommand());
    EXPECT_EQ("File/Recent/notes.txt", events[1].getActionCommand());
    EXPECT_EQ("Recent/plan.txt", events[2].getActionCommand());
    for (const GEvent& e : events) {
        EXPECT_EQ(ACTION_MENU, e.getEventType());
        EXPECT_EQ(ACTION_EVENT, e.getEventClass());
        EXPECT_EQ("actionMenu", e.getName());
        EXPECT_EQ(&window, static_cast<GWindow*>(e.getSource()));
    }
}

TEST(GWindowClose, CloseOperationsDecideVisibilityAndEvents) {
    struct Case {
        GWindow::CloseOperation op;
        bool visibleAfter;
        std::vector<std::string> events;
    };
    // "closing" is sent whenever a close is asked for, and "close" only if the window really goes.
    // CLOSE_IGNORE therefore stops after the first event and leaves the window visible.
    const std::vector<Case> cases = {
        {GWindow::CLOSE_IGNORE, true, {"closing"}},
        {GWindow::CLOSE_HIDE, false, {"closing", "close"}},
        {GWindow::CLOSE_DEFAULT, false, {"closing", "close"}},
    };
    for (const Case& c : cases) {
        const std::string where = "close operation " + std::to_string(static_cast<int>(c.op));
        GWindow window(120, 80, true);
        EventLog log;
        window.setWindowListener([&log](GEvent e) { log.add(e.getName()); });
        window.setCloseOperation(c.op);
        EXPECT_EQ(c.op, window.getCloseOperation()) << where;
        bool quitOnClose = true;
        // Qt quits the application when the last window with this attribute closes. These
        // operations must leave it off, or closing the window would end the test program.
        GThread::runOnQtGuiThread(
            [&] { quitOnClose = window.getWidget()->testAttribute(Qt::WA_QuitOnClose); });
        EXPECT_FALSE(quitOnClose) << where;
        window.close();
        EXPECT_EQ(c.visibleAfter, window.isVisible()) << where;
        EXPECT_EQ(c.events, log.names()) << where;
    }
}

// Run only in a child process, by the test below: closing a CLOSE_EXIT window ends
// the program while close() is still waiting.
TEST(GWindowClose, DISABLED_ExitOnCloseChild) {
    GWindow window(80, 50, true);
    // Output to a pipe is buffered in blocks, so each line is flushed at once. Otherwise the
    // parent could miss lines when the process ends.
    window.setWindowListener([](GEvent e) {
        std::printf("event %s\n", e.getName().c_str());
        std::fflush(stdout);
    });
    window.setCloseOperation(GWindow::CLOSE_EXIT);
    bool quitOnClose = false;
    GThread::runOnQtGuiThread(
        [&] { quitOnClose = window.getWidget()->testAttribute(Qt::WA_QuitOnClose); });
    std::printf("quit on close %d\n", quitOnClose ? 1 : 0);
    std::fflush(stdout);
    window.close();
    // Reached only if close() returns, and the parent test fails when it finds this line.
    std::printf("still running\n");
    std::fflush(stdout);
}

TEST(GWindowClose, CloseExitEndsTheProgramWithStatusZero) {
    // On Linux this link leads to the running executable, so the child is this same test program.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // The filter selects the one child test, and the extra flag is needed because a DISABLED_ test
    // is otherwise skipped. The platform is passed in the environment so that the child needs no
    // display.
    const testsupport::ChildResult child =
        testsupport::runProgram(self,
                                {"--gtest_also_run_disabled_tests",
                                 "--gtest_filter=GWindowClose.DISABLED_ExitOnCloseChild"},
                                "", {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_TRUE(child.exited);
    EXPECT_EQ(0, child.status);
    // Searching for the three lines as one string also checks their order: the quit attribute is
    // on for CLOSE_EXIT, then "closing" comes before "close".
    EXPECT_NE(std::string::npos, child.out.find("quit on close 1\nevent closing\nevent close\n"))
        << child.out;
    EXPECT_EQ(std::string::npos, child.out.find("still running")) << child.out;
}

TEST(GWindowClose, ACloseFromTheWindowSystemIsHandledAlike) {
    GWindow window(120, 80, true);
    EventLog log;
    window.setWindowListener([&log](GEvent e) { log.add(e.getName()); });
    GThread::runOnQtGuiThread([&] {
        QCloseEvent event;
        // Sending the event straight to the widget bypasses GWindow::close, as a click on the
        // title bar's button would. sendEvent returns after delivery and does not take ownership,
        // so an event on the stack will do.
        QCoreApplication::sendEvent(window.getWidget(), &event);
        EXPECT_TRUE(event.isAccepted());
    });
    EXPECT_EQ((std::vector<std::string>{"closing", "close"}), log.names());
}

TEST(GWindowClose, HiddenWindowDropsEventsAndCanBeShownAgain) {
    GWindow window(120, 80, true);
    EventLog log;
    window.setWindowListener([&log](GEvent e) { log.add(e.getName()); });
    window.setVisible(false);
    // Hiding a window switches its events off, so closing it while hidden reports nothing. Showing
    // it switches them on again, and the next close sends both events.
    EXPECT_FALSE(window.eventsEnabled());
    window.close();
    EXPECT_TRUE(log.names().empty());
    window.setVisible(true);
    EXPECT_TRUE(window.eventsEnabled());
    window.close();
    EXPECT_EQ((std::vector<std::string>{"closing", "close"}), log.names());
}

TEST(GWindowClose, DrawingAfterCloseStillWorksAndReturns) {
    GWindow window(100, 60, true);
    window.close();
    ASSERT_FALSE(window.isVisible());
    window.setColor("red");
    // Covers x and y from 10 up to 29, so the pixel at 15, 15 lies inside it. It is first read
    // back with the window still closed, which shows that drawing doesn't depend on being visible.
    window.fillRect(10, 10, 20, 20);
    auto rect = std::make_unique<GRect>(50, 10, 20, 20);
    rect->setFilled(true);
    rect->setFillColor("blue");
    window.add(rect.get());
    window.repaint();
    EXPECT_EQ(0xFF0000, window.getPixel(15, 15));
    window.setVisible(true);
    const QImage image = grabCanvas(window);
    EXPECT_EQ(0xFF0000, rgbAt(image, 15, 15));
    // The blue shape spans x from 50 to 69 and y from 10 to 29, so this pixel is near its middle,
    // away from the outline.
    EXPECT_EQ(0x0000FF, rgbAt(image, 60, 20));
    // The test owns the shape and destroys it before the window, so the canvas must let go of it
    // first.
    window.remove(rect.get());
}

TEST(GWindowEvents, StateChangesAndResizesFireTheirEvents) {
    GWindow window(120, 80, true);
    EventLog log;
    window.setWindowListener([&log](GEvent e) { log.add(e.getName()); });
    struct Step {
        std::function<void()> act;
        std::string expected;
    };
    // The order matters: each restore undoes the state set by the step before it.
    const std::vector<Step> steps = {
        {[&] { window.maximize(); }, "maximize"},      {[&] { window.restore(); }, "restore"},
        {[&] { window.minimize(); }, "minimize"},      {[&] { window.restore(); }, "restore"},
        {[&] { window.setSize(300, 200); }, "resize"},
    };
    for (const Step& step : steps) {
        // "restore" is expected twice, so without clearing, the second one would be satisfied by
        // the event of the first.
        log.clear();
        step.act();
        // State changes may arrive some time after the call. The check asks whether the name is
        // present, since one action may bring further events with it.
        EXPECT_TRUE(waitFor([&] { return log.contains(step.expected); })) << step.expected;
    }
}

TEST(GWindowEvents, KeyHookSeesKeysPressedOnTheWindow) {
    KeyWindow window;
    GThread::runOnQtGuiThread([&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        // The event goes to the main window's widget itself, not to the canvas, because that is
        // where the hook is attached.
        QCoreApplication::sendEvent(window.getWidget(), &press);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(window.getWidget(), &enter);
    });
    EXPECT_EQ((std::vector<int>{Qt::Key_A, Qt::Key_Return}), window.keys);
}

TEST(GWindowEvents, MouseAndKeyListenersOfTheWindowHearTheCanvas) {
    GWindow window(120, 80, true);
    EventLog log;
    // Starting at -1, a value the click can't produce, makes a missing click show up in the checks
    // on the coordinates.
    std::atomic<int> clickX{-1}, clickY{-1};
    window.setClickListener([&](GEvent e) {
        log.add(e.getName());
        clickX = static_cast<int>(e.getX());
        clickY = static_cast<int>(e.getY());
    });
    window.setKeyListener([&log](GEvent e) { log.add(e.getName()); });
    GThread::runOnQtGuiThread([&] {
        QWidget* canvas = window.getCanvas()->getWidget();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(30.5, 20.2), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(30.5, 20.2), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &release);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
        QCoreApplication::sendEvent(canvas, &key);
    });
    // The press and release at one spot make a single "click", and the key sent to the canvas
    // follows it.
    EXPECT_EQ((std::vector<std::string>{"click", "keypress"}), log.names());
    // Mouse positions are rounded to the nearest pixel, unlike window sizes, which are truncated:
    // 30.5 becomes 31 and 20.2 becomes 20.
    EXPECT_EQ(31, clickX.load());
    EXPECT_EQ(20, clickY.load());

    // After the window is brought forward or asked for the focus, keys typed at it
    // (sent to its focus widget) reach the canvas's key listener.
    const std::vector<std::pair<std::string, std::function<void()>>> focusers = {
        {"toFront", [&] { window.toFront(); }},
        {"requestFocus", [&] { window.requestFocus(); }},
    };
    for (const auto& focuser : focusers) {
        // Moves the focus off the canvas before each pass. Otherwise the second case could pass on
        // the focus left by the first.
        GThread::runOnQtGuiThread([&] { window.getWidget()->setFocus(); });
        log.clear();
        focuser.second();
        GThread::runOnQtGuiThread([&] {
            // focusWidget names the child that has the focus or would get it once the window is
            // active, so the test doesn't depend on the platform activating the window.
            QWidget* focused = window.getWidget()->focusWidget();
            ASSERT_NE(nullptr, focused);
            QKeyEvent key(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
            QCoreApplication::sendEvent(focused, &key);
        });
        EXPECT_EQ((std::vector<std::string>{"keypress"}), log.names()) << focuser.first;
    }
    // The listeners refer to the log and the counters, which are destroyed before the window, so
    // they are taken off first.
    window.removeClickListener();
    window.removeKeyListener();
}

TEST(GWindowTitle, TitleIsTakenAsUtf8) {
    GWindow window(100, 60, false);
    // The letter after the second accented character is written \x65 because a hex escape takes in
    // every hex digit that follows: a plain "e" after \x9F would be read as part of the number.
    window.setTitle("Gr\xC3\xBC\xC3\x9F\x65 \xE2\x86\x92 maps");
    EXPECT_EQ("Gr\xC3\xBC\xC3\x9F\x65 \xE2\x86\x92 maps", window.getTitle());
    QString shown;
    GThread::runOnQtGuiThread([&] { shown = window.getWidget()->windowTitle(); });
    // Comparing Qt's own string shows that the bytes were decoded as UTF-8 and not taken one by
    // one as characters.
    EXPECT_EQ(QString::fromUtf8(u8"Gr\u00FC\u00DFe \u2192 maps"), shown);
}

TEST(GWindowTime, PauseZeroReturnsAndTimersTickWhileTheProgramPauses) {
    QElapsedTimer clock;
    clock.start();
    GWindow::pause(0);
    GWindow::pause(20);
    EXPECT_GE(clock.elapsed(), 20);

    GWindow window(100, 60, true);
    std::atomic<int> ticks{0};
    // Counts an event only if both its type and its name mark it as a timer tick.
    window.setTimerListener(5, [&ticks](GEvent e) {
        if (e.getEventType() == TIMER_TICKED && e.getName() == "timer") {
            ++ticks;
        }
    });
    // The GUI thread keeps running while the program thread sleeps in pause.
    QElapsedTimer deadline;
    deadline.start();
    // Waits for three ticks rather than a set time, so a slow machine gets up to five seconds and
    // a fast one finishes early.
    while (ticks.load() < 3 && deadline.elapsed() < 5000) {
        GWindow::pause(10);
    }
    EXPECT_GE(ticks.load(), 3);
    // The listener holds a reference to the counter, which goes out of scope before the window
    // does.
    window.removeTimerListener();
}

TEST(GWindowMostRecent, PointerFollowsCreationAndClearsWithItsWindow) {
    // Windows that were never shown count as well: creation alone makes a window the most recent
    // one.
    auto first = std::make_unique<GWindow>(100, 60, false);
    EXPECT_EQ(first->getWidget(), GWindow::getLastWindow());
    auto second = std::make_unique<GWindow>(100, 60, false);
    EXPECT_EQ(second->getWidget(), GWindow::getLastWindow());
    // Destroying an older window leaves the pointer alone.
    first.reset();
    EXPECT_EQ(second->getWidget(), GWindow::getLastWindow());
    second.reset();
    // Once the most recent window is gone, the pointer must be null and not still lead to the
    // destroyed widget.
    EXPECT_EQ(nullptr, GWindow::getLastWindow());
}

TEST(GWindowMostRecent, DialogsWithoutAParentBelongToTheMostRecentWindow) {
    GWindow window(100, 60, true);
    // Written on the GUI thread and read by the test thread, hence atomic.
    std::atomic<QWidget*> dialogParent{nullptr};
    // Once the dialog is open, note its parent and press its only button.
    GThread::runOnQtGuiThreadAsync([&dialogParent] {
        // The function is held through a shared pointer so that its body can schedule itself again
        // after the lambda that created it has returned.
        auto answer = std::make_shared<std::function<void()>>();
        *answer = [&dialogParent, answer] {
            // Gives null both when no modal widget is open yet and when the open one is not a
            // message box. In either case the function tries again in five milliseconds.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                QTimer::singleShot(5, *answer);
                return;
            }
            // The parent is read before the click, because the click ends the dialog.
            dialogParent = box->parentWidget();
            box->buttons().first()->click();
        };
        QTimer::singleShot(5, *answer);
    });
    // This call blocks until a button is pressed, so the function that presses it had to be queued
    // beforehand. A null parent makes the dialog fall back on the most recent window, and the
    // result is the text of the button.
    EXPECT_EQ("OK", GOptionPane::showOptionDialog(nullptr, "Shown over the window", {"OK"}));
    EXPECT_EQ(window.getWidget(), dialogParent.load());
}

TEST(GWindowIcon, IconIsSetOnlyFromAnExistingFile) {
    GWindow window(100, 60, false);
    // Starts as true so that the first check needs a real reading of the widget to pass.
    bool hasIcon = true;
    // A file that doesn't exist is passed over: the call raises nothing and the window stays
    // without an icon.
    window.setWindowIcon("no-such-icon.png");
    GThread::runOnQtGuiThread([&] { hasIcon = !window.getWidget()->windowIcon().isNull(); });
    EXPECT_FALSE(hasIcon);
    window.setWindowIcon(testsupport::resPath(GWindow::DEFAULT_ICON_FILENAME));
    GThread::runOnQtGuiThread([&] { hasIcon = !window.getWidget()->windowIcon().isNull(); });
    EXPECT_TRUE(hasIcon);
}

TEST(GWindowTime, OneTimerAtATimeAndRemovingTheListenerStopsIt) {
    GWindow window(100, 60, true);
    auto* mainWindow = static_cast<_Internal_QMainWindow*>(window.getWidget());
    // Asks on the GUI thread, where the timer lives, and waits for the answer.
    auto timerRunning = [&] {
        bool running = false;
        GThread::runOnQtGuiThread([&] { running = mainWindow->timerExists(); });
        return running;
    };
    EXPECT_FALSE(timerRunning());
    window.setTimerListener(1000, [] {});
    // The second listener must replace the first one's timer and not run another beside it.
    window.setTimerListener(500, [] {});
    int timers = 0;
    GThread::runOnQtGuiThread([&] {
        // Counts timers by stopping them until none is left. A leftover from the first listener
        // would make the count 2.
        while (mainWindow->timerExists()) {
            mainWindow->timerStop();
            ++timers;
        }
    });
    EXPECT_EQ(1, timers);
    // A new listener must be able to start a timer after the last one was stopped directly on the
    // main window.
    window.setTimerListener(500, [] {});
    EXPECT_TRUE(timerRunning());
    window.removeTimerListener();
    EXPECT_FALSE(timerRunning());
    // Removing the listener has to clear its registration as well as stop the timer.
    EXPECT_FALSE(window.hasEventListener("timer"));
    // The main window checks the delay itself too, so a direct call with -4 is reported under its
    // own name and not that of GWindow.
    EXPECT_EQ(
        "_Internal_QMainWindow::timerStart:  delay (ms) must be non-negative but was -4.000000",
        errorMessageOf([&] { mainWindow->timerStart(-4); }));
}

TEST(GWindowPixels, BackgroundColorFillsTheCanvas) {
    // Colors may be given by name or as "#RRGGBB". A name may contain capitals and a space, as
    // "Dark Gray" does.
    const std::vector<std::pair<std::string, int>> cases = {
        {"", 0xFFFFFF},  // the default: white
        {"pink", 0xFFAFAF},
        {"#FFCF60", 0xFFCF60},
        {"Dark Gray", 0x595959},
    };
    for (const auto& c : cases) {
        const std::string where = "background \"" + c.first + "\"";
        // A new window for each case keeps one background from showing through in the next.
        GWindow window(80, 50, true);
        if (!c.first.empty()) {
            window.setBackground(c.first);
        }
        const QImage image = grabCanvas(window);
        // The pixel reads below need x up to 79 and y up to 49, so a grab of the wrong size ends
        // the test here.
        ASSERT_EQ(QSize(80, 50), image.size()) << where;
        // The four corners and the middle together show that the fill reaches every edge.
        for (const QPoint p :
             {QPoint(0, 0), QPoint(79, 0), QPoint(40, 25), QPoint(0, 49), QPoint(79, 49)}) {
            EXPECT_EQ(c.second, rgbAt(image, p.x(), p.y())) << p.x() << "," << p.y() << where;
        }
    }
    GWindow window(80, 50, true);
    window.setBackground(0x00FF00);
    // A color set as a number reads back as its name where it has one: 0x00FF00 is "green".
    EXPECT_EQ("green", window.getBackground());
    EXPECT_EQ(0x00FF00, rgbAt(grabCanvas(window), 10, 10));
}

}  // namespace
