// Events and listeners: the string forms and name tables of GEvent, key names,
// rounding of mouse positions, listeners of both kinds by name, and the hand-off of
// unheard events to the event queue.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <sstream>
#include <string>
#include <vector>

#include "errorcapture.h"
#include "graphics/gevent.h"
#include "graphics/gobservable.h"
#include "system/error.h"
#include "system/geventqueue.h"
#include "system/gthread.h"

namespace {

// The smallest concrete GObservable. Its type name is the part before the "@" in the string forms
// checked below.
class Probe : public GObservable {
  public:
    std::string getType() const override { return "Probe"; }
};

// How a pointer is printed depends on the standard library, so the expected text is made with the
// same stream operator instead of a fixed format.
std::string addressOf(const void* p) {
    std::ostringstream out;
    out << p;
    return out.str();
}

// Sets the event queue's mask and empties it; the mask is cleared again at the end.
class EventQueueMask {
  public:
    // The returned event is dropped. What matters is that the mask stays in force afterwards, so a
    // test has to create this object before it fires the events it wants queued.
    explicit EventQueueMask(int mask) { GEventQueue::instance()->getNextEvent(mask); }
    // The queue is a single instance shared by the tests in this process; a mask left behind would
    // let it collect events that a later test does not expect.
    ~EventQueueMask() { GEventQueue::instance()->getNextEvent(0); }
    // A copy would clear the mask when it died, while the first object was still in scope.
    EventQueueMask(const EventQueueMask&) = delete;
    EventQueueMask& operator=(const EventQueueMask&) = delete;
};

// The common fields come first, then those that belong to the event class. The times are set by
// hand because the constructor stores the current time, which no fixed text could match.
TEST(GEventString, EachClassAddsItsOwnFields) {
    GEvent key(KEY_EVENT, KEY_PRESSED, "keypress");
    key.setTime(1234);
    key.setKeyCode(65);
    GEvent mouse(MOUSE_EVENT, MOUSE_CLICKED, "click");
    mouse.setTime(5);
    mouse.setX(11);
    mouse.setY(-2);
    mouse.setButton(1);
    // Positions are printed like streamed doubles: 11 has no decimals, 2.5 keeps its fraction and
    // 1e7 turns into 1e+07 because it needs more than six digits. The button was not set and reads
    // 0.
    GEvent fractional(MOUSE_EVENT, MOUSE_MOVED, "mousemove");
    fractional.setTime(6);
    fractional.setX(2.5);
    fractional.setY(1e7);
    GEvent table(TABLE_EVENT, TABLE_SELECTED, "table");
    table.setTime(7);
    table.setRowAndColumn(3, 4);
    GEvent menu(ACTION_EVENT, ACTION_MENU, "actionMenu");
    menu.setTime(8);
    menu.setActionCommand("File/Open");
    // Neither code is in the name tables. Both read UNKNOWN and no class fields follow the time.
    GEvent odd(3, 999, "odd");
    odd.setTime(9);
    GEvent timer(TIMER_EVENT, TIMER_TICKED, "timer");
    timer.setTime(10);

    const std::pair<const GEvent*, std::string> cases[] = {
        {&key, "GEvent(class=KEY_EVENT,type=KEY_PRESSED,name=keypress,time=1234,key=65(A))"},
        {&mouse,
         "GEvent(class=MOUSE_EVENT,type=MOUSE_CLICKED,name=click,time=5,x=11,y=-2,button=1)"},
        {&fractional,
         "GEvent(class=MOUSE_EVENT,type=MOUSE_MOVED,name=mousemove,time=6,x=2.5,y=1e+07,"
         "button=0)"},
        {&table, "GEvent(class=TABLE_EVENT,type=TABLE_SELECTED,name=table,time=7,row=3,col=4)"},
        {&menu,
         "GEvent(class=ACTION_EVENT,type=ACTION_MENU,name=actionMenu,time=8,"
         "actionCommand=\"File/Open\")"},
        {&odd, "GEvent(class=UNKNOWN,type=UNKNOWN,name=odd,time=9)"},
        {&timer, "GEvent(class=TIMER_EVENT,type=TIMER_TICKED,name=timer,time=10)"},
    };
    for (const auto& [event, text] : cases) {
        EXPECT_EQ(text, event->toString());
    }
}

// The source comes last and is left out when it is null, as the events of the previous test show.
TEST(GEventString, TheSourceIsWrittenByItsOwnStringForm) {
    Probe probe;
    GEvent event(WINDOW_EVENT, WINDOW_CLOSED, "close", &probe);
    event.setTime(42);
    const std::string expected =
        "GEvent(class=WINDOW_EVENT,type=WINDOW_CLOSED,name=close,time=42,"
        "source=Probe@" +
        addressOf(&probe) + ")";
    EXPECT_EQ(expected, event.toString());
    std::ostringstream streamed;
    streamed << event;
    EXPECT_EQ(expected, streamed.str());
}

// Many codes are written as plain numbers so that a change to the constants is noticed. Class
// codes are single bits that can be joined into a mask, and a joined value such as MOUSE_EVENT |
// KEY_EVENT has no name of its own.
TEST(GEventTables, ClassAndTypeCodesHaveTheirNames) {
    const std::pair<int, std::string> classes[] = {
        {NULL_EVENT, "NULL_EVENT"},
        {ACTION_EVENT, "ACTION_EVENT"},
        {CLICK_EVENT, "CLICK_EVENT"},
        {SERVER_EVENT, "SERVER_EVENT"},
        {CHANGE_EVENT, "CHANGE_EVENT"},
        {HYPERLINK_EVENT, "HYPERLINK_EVENT"},
        {16384, "SCROLL_EVENT"},
        {32768, "UNKNOWN"},
        {MOUSE_EVENT | KEY_EVENT, "UNKNOWN"},
    };
    for (const auto& [code, name] : classes) {
        EXPECT_EQ(name, GEvent::classToString(code)) << code;
    }
    // The two UNKNOWN rows probe numbers outside the named codes: 136 comes right after
    // WINDOW_MAXIMIZED, and 16 lies just before the action types.
    const std::pair<int, std::string> types[] = {
        {0, "NULL_TYPE"},
        {18, "ACTION_MENU"},
        {35, "KEY_TYPED"},
        {65, "TIMER_TICKED"},
        {131, "CONSOLE_CLOSED"},
        {132, "WINDOW_CLOSING"},
        {135, "WINDOW_MAXIMIZED"},
        {261, "MOUSE_DRAGGED"},
        {264, "MOUSE_WHEEL_DOWN"},
        {265, "MOUSE_WHEEL_UP"},
        {266, "MOUSE_DOUBLE_CLICKED"},
        {1032, "TABLE_PASTE"},
        {2049, "SERVER_REQUEST"},
        {4097, "STATE_CHANGED"},
        {8193, "HYPERLINK_CLICKED"},
        {16385, "SCROLL_SCROLLED"},
        {136, "UNKNOWN"},
        {16, "UNKNOWN"},
    };
    for (const auto& [code, name] : types) {
        EXPECT_EQ(name, GEvent::typeToString(code)) << code;
    }
}

// Codes without a name are cut to their low byte and shown as that character: 0x161 has the low
// byte 0x61, which is "a". Both the ASCII codes 10 and 13 and Qt::Key_Return read "Enter".
TEST(GEventTables, KeyCodesHaveNamesOrTheirLowByteCharacter) {
    const std::pair<int, std::string> cases[] = {
        {8, "Bksp"},
        {9, "Tab"},
        {10, "Enter"},
        {13, "Enter"},
        {12, "Clear"},
        {19, "Pause"},
        {20, "CapsLock"},
        {27, "Esc"},
        {92, "\\"},
        {127, "Del"},
        {Qt::Key_Insert, "Ins"},
        {Qt::Key_Print, "PrtSc"},
        {Qt::Key_PageUp, "PgUp"},
        {Qt::Key_PageDown, "PgDn"},
        {Qt::Key_Control, "Ctrl"},
        {Qt::Key_F1, "F1"},
        {Qt::Key_F12, "F12"},
        {Qt::Key_Super_L, "Win"},
        {Qt::Key_Return, "Enter"},
        {Qt::Key_Backspace, "Bksp"},
        {65, "A"},
        {0x161, "a"},
    };
    for (const auto& [code, name] : cases) {
        EXPECT_EQ(name, GEvent::keyCodeToString(code)) << code;
    }
}

TEST(GEventFields, TimeIsTheConstructionTimeAndCarriageReturnIsStoredAsLineFeed) {
    // Reading the clock on both sides brackets the construction time without assuming how long it
    // takes.
    const long long before = GEvent::currentTimeMillis();
    const GEvent event(KEY_EVENT, KEY_TYPED, "keytype");
    const long long after = GEvent::currentTimeMillis();
    EXPECT_LE(before, event.getTime());
    EXPECT_GE(after, event.getTime());
    // Milliseconds since 1970 no longer fit in an int.
    EXPECT_GT(event.getTime(), 2147483647LL);

    GEvent key;
    key.setKeyChar('\r');
    EXPECT_EQ('\n', key.getKeyChar());
    key.setKeyChar('x');
    EXPECT_EQ('x', key.getKeyChar());
    // A default event is the null event without a source; the tests below use it to tell that
    // nothing was heard or queued.
    EXPECT_EQ(NULL_EVENT, GEvent().getEventClass());
    EXPECT_EQ(nullptr, GEvent().getSource());
}

// Fires a mouse event at (x, y) on the GUI thread and returns what the listener got.
GEvent clickAt(Probe& probe, double x, double y) {
    // Stays a null event unless the listener runs. The GUI thread call returns after its function
    // has finished, so the result can be read right after it.
    GEvent heard;
    probe.setEventListener("click", [&heard](GEvent e) { heard = e; });
    GThread::runOnQtGuiThread([&probe, x, y] {
        // The left button is the one that caused the event; the set of buttons still held is
        // empty, as in a real release.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(x, y), Qt::LeftButton, Qt::NoButton,
                            Qt::ShiftModifier);
        probe.fireGEvent(&release, MOUSE_CLICKED, "click");
    });
    return heard;
}

TEST(GObservableFire, MousePositionsAreRoundedHalfTowardPositiveInfinity) {
    struct Case {
        double x, y, roundedX, roundedY;
    };
    const Case cases[] = {
        {10.5, 3.4, 11, 3}, {-2.5, 0, -2, 0},     {-2.6, -0.4, -3, 0},
        {0.49, 7.5, 0, 8},  {99, 100.5, 99, 101},
    };
    Probe probe;
    for (const Case& c : cases) {
        const GEvent heard = clickAt(probe, c.x, c.y);
        EXPECT_EQ(c.roundedX, heard.getX()) << c.x;
        EXPECT_EQ(c.roundedY, heard.getY()) << c.y;
    }
    // One more click at whole coordinates checks what else is copied from the Qt event, and that
    // the firing object is entered as the source.
    const GEvent heard = clickAt(probe, 1, 1);
    EXPECT_EQ(MOUSE_EVENT, heard.getEventClass());
    EXPECT_EQ(MOUSE_CLICKED, heard.getEventType());
    EXPECT_EQ(&probe, heard.getSource());
    EXPECT_EQ(Qt::LeftButton, heard.getButton());
    EXPECT_TRUE(heard.isShiftKeyDown());
}

// The key code stays the Qt value, while the text "\r" arrives as a line feed, the same conversion
// that setKeyChar makes.
TEST(GObservableFire, KeyEventsCarryCodeCharacterAndModifiers) {
    Probe probe;
    GEvent heard;
    probe.setEventListener("keypress", [&heard](GEvent e) { heard = e; });
    GThread::runOnQtGuiThread([&probe] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier, "\r");
        probe.fireGEvent(&press, KEY_PRESSED, "keypress");
    });
    EXPECT_EQ(KEY_EVENT, heard.getEventClass());
    EXPECT_EQ(Qt::Key_Return, heard.getKeyCode());
    EXPECT_EQ('\n', heard.getKeyChar());
    EXPECT_TRUE(heard.isCtrlKeyDown());
}

TEST(GObservableFire, ANullToolkitEventIsRefused) {
    Probe probe;
    const std::string expected = "GObservable::fireGEvent:  event must be non-null";
    EXPECT_EQ(expected, errorMessageOf([&] {
                  // The casts pick the overload; a bare nullptr would fit both the mouse and the
                  // key form.
                  probe.fireGEvent(static_cast<QMouseEvent*>(nullptr), MOUSE_CLICKED, "click");
              }));
    EXPECT_EQ(expected, errorMessageOf([&] {
                  probe.fireGEvent(static_cast<QKeyEvent*>(nullptr), KEY_PRESSED, "keypress");
              }));
}

// Setting a listener replaces the one stored under that name, whether it takes the event or no
// argument.
TEST(GObservableListeners, OneListenerPerNameOfEitherKindAndTheLatestWins) {
    Probe probe;
    std::vector<std::string> calls;
    probe.setEventListener("click",
                           [&calls](GEvent e) { calls.push_back("first " + e.getName()); });
    probe.setEventListener("click",
                           [&calls](GEvent e) { calls.push_back("second " + e.getName()); });
    probe.setEventListener("mousepress", [&calls]() { calls.push_back("no-argument"); });
    GThread::runOnQtGuiThread([&probe] {
        GEvent click(MOUSE_EVENT, MOUSE_CLICKED, "click");
        probe.fireEvent(click);
        GEvent press(MOUSE_EVENT, MOUSE_PRESSED, "mousepress");
        probe.fireEvent(press);
    });
    // "first click" is missing because its listener was replaced before anything was fired.
    EXPECT_EQ((std::vector<std::string>{"second click", "no-argument"}), calls);

    // A name can switch kinds; removing leaves the other names alone.
    probe.setEventListener("click", [&calls]() { calls.push_back("switched"); });
    probe.removeEventListener("mousepress");
    EXPECT_TRUE(probe.hasEventListener("click"));
    EXPECT_FALSE(probe.hasEventListener("mousepress"));
    calls.clear();
    GThread::runOnQtGuiThread([&probe] {
        GEvent click(MOUSE_EVENT, MOUSE_CLICKED, "click");
        probe.fireEvent(click);
        GEvent press(MOUSE_EVENT, MOUSE_PRESSED, "mousepress");
        probe.fireEvent(press);
    });
    // The press was fired too, but its listener had been removed, so it leaves no entry.
    EXPECT_EQ((std::vector<std::string>{"switched"}), calls);

    probe.setEventListeners({"a", "b"}, []() {});
    EXPECT_TRUE(probe.hasEventListener("a") && probe.hasEventListener("b"));
    probe.removeEventListeners({"a", "b"});
    EXPECT_FALSE(probe.hasEventListener("a") || probe.hasEventListener("b"));
}

// Disabling drops an event at the moment it is fired; enabling again does not bring it back.
TEST(GObservableListeners, DisabledSourcesDropEventsAndTheSourceIsSetWhenFired) {
    Probe probe;
    Probe other;
    int heard = 0;
    GObservable* source = nullptr;
    probe.setEventListener("timer", [&](GEvent e) {
        ++heard;
        source = e.getSource();
    });
    // The mask has to take timer events, or the queue would refuse them anyway and the last check
    // would prove nothing.
    EventQueueMask mask(TIMER_EVENT);
    GThread::runOnQtGuiThread([&] {
        // The event starts with another object as its source, which shows that firing overwrites
        // it with the object that fires.
        GEvent tick(TIMER_EVENT, TIMER_TICKED, "timer", &other);
        probe.setEventsEnabled(false);
        probe.fireEvent(tick);
        probe.setEventsEnabled(true);
        probe.fireEvent(tick);
    });
    EXPECT_EQ(1, heard);
    EXPECT_EQ(&probe, source);
    // The dropped event did not reach the queue either.
    EXPECT_EQ(NULL_EVENT, GEventQueue::instance()->getNextEvent(TIMER_EVENT).getEventClass());
}

// The mask is applied when an event is fired, not when it is fetched.
TEST(GObservableQueue, UnheardEventsGoToTheQueueWhenItsMaskTakesTheirClass) {
    Probe probe;
    EventQueueMask mask(MOUSE_EVENT);
    GThread::runOnQtGuiThread([&probe] {
        GEvent key(KEY_EVENT, KEY_PRESSED, "keypress");
        probe.fireEvent(key);
        GEvent move(MOUSE_EVENT, MOUSE_MOVED, "mousemove");
        probe.fireEvent(move);
    });
    // Asking for key events now does not bring the key press back. It was fired first, so had it
    // been queued it would have come out ahead of the mouse move.
    const GEvent queued = GEventQueue::instance()->getNextEvent(MOUSE_EVENT | KEY_EVENT);
    EXPECT_EQ(MOUSE_MOVED, queued.getEventType());
    EXPECT_EQ(&probe, queued.getSource());
    // An empty queue answers with a null event.
    EXPECT_EQ(NULL_EVENT, GEventQueue::instance()->getNextEvent(MOUSE_EVENT).getEventClass());
}

// Without a listener a name is judged by how it begins, with case counting: "mousemove" passes
// under MOUSE_EVENT, "Mousemove" does not. "click" is refused although clicks are mouse events,
// because the name does not begin with "mouse".
TEST(GObservableQueue, NamesAreAcceptedByListenerOrByPrefixAndMask) {
    Probe probe;
    EventQueueMask mask(MOUSE_EVENT | TIMER_EVENT);
    const std::pair<std::string, bool> cases[] = {
        {"mousemove", true},    {"mousedrag", true}, {"timer", true},   {"click", false},
        {"doubleclick", false}, {"keypress", false}, {"window", false}, {"", false},
        {"Mousemove", false},
    };
    for (const auto& [name, accepted] : cases) {
        EXPECT_EQ(accepted, probe.isAcceptingEvent(name)) << name;
    }
    EXPECT_TRUE(probe.isAcceptingEvent(MOUSE_EVENT));
    EXPECT_FALSE(probe.isAcceptingEvent(KEY_EVENT));
    // A listener for "click" makes that name accepted in spite of its prefix. An event object is
    // judged by its name too, so the double click is refused while the mask holds its class.
    probe.setEventListener("click", []() {});
    EXPECT_TRUE(probe.isAcceptingEvent("click"));
    EXPECT_TRUE(probe.isAcceptingEvent(GEvent(MOUSE_EVENT, MOUSE_CLICKED, "click")));
    EXPECT_FALSE(probe.isAcceptingEvent(GEvent(MOUSE_EVENT, MOUSE_DOUBLE_CLICKED, "doubleclick")));
}

// GoogleTest runs suites whose names end in DeathTest before the others, while few threads and
// little state exist.
TEST(GObservableDeathTest, AnExceptionFromAListenerNeverReachesTheEventLoop) {
    // The child process re-runs this binary, so the GUI thread exists there too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Probe probe;
    probe.setEventListener("click", []() { error("boom from a listener"); });
    // fireEvent itself ends the process with the failure report, naming the error;
    // a listener's exception never leaves it (a statement that throws would fail
    // this check instead of dying).
    EXPECT_DEATH(
        {
            GEvent click(MOUSE_EVENT, MOUSE_CLICKED, "click");
            probe.fireEvent(click);
        },
        "boom from a listener");
}

// The same text appears after "source=" in an event's string form.
TEST(GObservableString, TypeAtAddress) {
    Probe probe;
    EXPECT_EQ("Probe@" + addressOf(&probe), probe.toString());
}

}  // namespace
