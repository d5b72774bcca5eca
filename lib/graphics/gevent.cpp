/*
 * Creates event records stamped with the time of day and turns their numeric codes into readable
 * text. Constant tables pair codes with names, one linear search serves them all, and each public
 * converter decides what a miss means. The modifier and button queries test the stored ints
 * against Qt's flag bits, so code that fills an event must store Qt values. toString joins the
 * converters with the fields that suit the event's class, and the stream operator writes that same
 * text.
 */
#include "graphics/gevent.h"

#include <sys/time.h>

#include <qnamespace.h>
#include <ostream>
#include <sstream>
#include <utility>

#include "graphics/gobservable.h"

namespace {

// The names are string literals, which live as long as the program, so the pointer lookUp hands
// out stays valid.
struct CodeName {
    int code;
    const char* name;
};

// Rows are matched by whole value, not bit by bit: a mask such as KEY_EVENT | MOUSE_EVENT (32 +
// 256 = 288) equals no row and prints as "UNKNOWN".
const CodeName kClassNames[] = {
    {NULL_EVENT, "NULL_EVENT"},
    {ACTION_EVENT, "ACTION_EVENT"},
    {KEY_EVENT, "KEY_EVENT"},
    {TIMER_EVENT, "TIMER_EVENT"},
    {WINDOW_EVENT, "WINDOW_EVENT"},
    {MOUSE_EVENT, "MOUSE_EVENT"},
    {CLICK_EVENT, "CLICK_EVENT"},
    {TABLE_EVENT, "TABLE_EVENT"},
    {SERVER_EVENT, "SERVER_EVENT"},
    {CHANGE_EVENT, "CHANGE_EVENT"},
    {HYPERLINK_EVENT, "HYPERLINK_EVENT"},
    {SCROLL_EVENT, "SCROLL_EVENT"},
};

// Keep this in step with EventType: a type without a row still works as an event but prints as
// "UNKNOWN". For example 257, MOUSE_EVENT + 1, finds "MOUSE_CLICKED".
const CodeName kTypeNames[] = {
    {NULL_TYPE, "NULL_TYPE"},
    {ACTION_PERFORMED, "ACTION_PERFORMED"},
    {ACTION_MENU, "ACTION_MENU"},
    {KEY_PRESSED, "KEY_PRESSED"},
    {KEY_RELEASED, "KEY_RELEASED"},
    {KEY_TYPED, "KEY_TYPED"},
    {TIMER_TICKED, "TIMER_TICKED"},
    {WINDOW_CLOSED, "WINDOW_CLOSED"},
    {WINDOW_RESIZED, "WINDOW_RESIZED"},
    {CONSOLE_CLOSED, "CONSOLE_CLOSED"},
    {WINDOW_CLOSING, "WINDOW_CLOSING"},
    {WINDOW_MINIMIZED, "WINDOW_MINIMIZED"},
    {WINDOW_RESTORED, "WINDOW_RESTORED"},
    {WINDOW_MAXIMIZED, "WINDOW_MAXIMIZED"},
    {MOUSE_CLICKED, "MOUSE_CLICKED"},
    {MOUSE_PRESSED, "MOUSE_PRESSED"},
    {MOUSE_RELEASED, "MOUSE_RELEASED"},
    {MOUSE_MOVED, "MOUSE_MOVED"},
    {MOUSE_DRAGGED, "MOUSE_DRAGGED"},
    {MOUSE_ENTERED, "MOUSE_ENTERED"},
    {MOUSE_EXITED, "MOUSE_EXITED"},
    {MOUSE_WHEEL_DOWN, "MOUSE_WHEEL_DOWN"},
    {MOUSE_WHEEL_UP, "MOUSE_WHEEL_UP"},
    {MOUSE_DOUBLE_CLICKED, "MOUSE_DOUBLE_CLICKED"},
    {TABLE_UPDATED, "TABLE_UPDATED"},
    {TABLE_SELECTED, "TABLE_SELECTED"},
    {TABLE_EDIT_BEGIN, "TABLE_EDIT_BEGIN"},
    {TABLE_REPLACE_BEGIN, "TABLE_REPLACE_BEGIN"},
    {TABLE_EDIT_CANCEL, "TABLE_EDIT_CANCEL"},
    {TABLE_CUT, "TABLE_CUT"},
    {TABLE_COPY, "TABLE_COPY"},
    {TABLE_PASTE, "TABLE_PASTE"},
    {SERVER_REQUEST, "SERVER_REQUEST"},
    {STATE_CHANGED, "STATE_CHANGED"},
    {HYPERLINK_CLICKED, "HYPERLINK_CLICKED"},
    {SCROLL_SCROLLED, "SCROLL_SCROLLED"},
};

// Plain character codes first, then the toolkit's codes for the same keys (the
// toolkit reports Backspace, Tab, Enter ... with codes of its own).
const CodeName kKeyNames[] = {
    {8, "Bksp"},
    {9, "Tab"},
    {10, "Enter"},
    {12, "Clear"},
    {13, "Enter"},
    {19, "Pause"},
    {20, "CapsLock"},
    {27, "Esc"},
    {92, "\\"},
    {127, "Del"},
    {Qt::Key_Backspace, "Bksp"},
    {Qt::Key_Tab, "Tab"},
    {Qt::Key_Return, "Enter"},
    {Qt::Key_Enter, "Enter"},
    {Qt::Key_Clear, "Clear"},
    {Qt::Key_Pause, "Pause"},
    {Qt::Key_CapsLock, "CapsLock"},
    {Qt::Key_Escape, "Esc"},
    {Qt::Key_Delete, "Del"},
    {Qt::Key_Insert, "Ins"},
    {Qt::Key_Print, "PrtSc"},
    {Qt::Key_Home, "Home"},
    {Qt::Key_End, "End"},
    {Qt::Key_Left, "Left"},
    {Qt::Key_Up, "Up"},
    {Qt::Key_Right, "Right"},
    {Qt::Key_Down, "Down"},
    {Qt::Key_PageUp, "PgUp"},
    {Qt::Key_PageDown, "PgDn"},
    {Qt::Key_Shift, "Shift"},
    {Qt::Key_Control, "Ctrl"},
    {Qt::Key_Meta, "Meta"},
    {Qt::Key_Alt, "Alt"},
    {Qt::Key_NumLock, "NumLock"},
    {Qt::Key_ScrollLock, "ScrollLock"},
    {Qt::Key_F1, "F1"},
    {Qt::Key_F2, "F2"},
    {Qt::Key_F3, "F3"},
    {Qt::Key_F4, "F4"},
    {Qt::Key_F5, "F5"},
    {Qt::Key_F6, "F6"},
    {Qt::Key_F7, "F7"},
    {Qt::Key_F8, "F8"},
    {Qt::Key_F9, "F9"},
    {Qt::Key_F10, "F10"},
    {Qt::Key_F11, "F11"},
    {Qt::Key_F12, "F12"},
    {Qt::Key_Super_L, "Win"},
    {Qt::Key_Menu, "Menu"},
    {Qt::Key_Help, "Help"},
};

// Taking the table by reference to an array lets the compiler deduce its length N, so rows can be
// added without updating a count. The first matching row wins, and a miss gives nullptr, which
// callers must test before making a string.
template <std::size_t N>
const char* lookUp(const CodeName (&table)[N], int code) {
    for (const CodeName& entry : table) {
        if (entry.code == code) {
            return entry.name;
        }
    }
    return nullptr;
}

}  // namespace

GEvent::GEvent() : time_(currentTimeMillis()) {}

// The class and the type are stored as given, with no check that the type belongs to the class.
GEvent::GEvent(int eventClass, int eventType, const std::string& name, GObservable* source)
    : eventClass_(eventClass),
      name_(name),
      source_(source),
      time_(currentTimeMillis()),
      eventType_(eventType) {}

long long GEvent::currentTimeMillis() {
    timeval now{};
    gettimeofday(&now, nullptr);
    // The cast comes before the multiplication so that the product is computed in 64 bits. The
    // division drops the rest: 5 s and 999999 us give 5000 + 999 = 5999.
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_usec / 1000;
}

std::string GEvent::classToString(int eventClass) {
    const char* name = lookUp(kClassNames, eventClass);
    return name != nullptr ? name : "UNKNOWN";
}

std::string GEvent::typeToString(int eventType) {
    const char* name = lookUp(kTypeNames, eventType);
    return name != nullptr ? name : "UNKNOWN";
}

std::string GEvent::keyCodeToString(int keyCode) {
    if (const char* name = lookUp(kKeyNames, keyCode)) {
        return name;
    }
    // Letters and digits need no row: 65 gives "A". Just the low byte counts, so 0x141 also gives
    // "A", and 0 gives a string of length one holding a zero character.
    return std::string(1, static_cast<char>(keyCode & 0xFF));
}

void GEvent::setKeyChar(int keyChar) {
    // The key code is left as it is, so Enter may still be reported there as 13.
    keyChar_ = keyChar == '\r' ? '\n' : keyChar;
}

bool GEvent::isShiftKeyDown() const {
    // Masking, rather than comparing for equality, keeps this true when other modifiers are held
    // too, as in Ctrl+Shift.
    return (modifiers_ & Qt::ShiftModifier) != 0;
}

bool GEvent::isCtrlKeyDown() const {
    return (modifiers_ & Qt::ControlModifier) != 0;
}

bool GEvent::isAltKeyDown() const {
    return (modifiers_ & Qt::AltModifier) != 0;
}

bool GEvent::isLeftClick() const {
    // The button is read as a bit mask as well: 0 answers false to all three click queries, and a
    // value with two bits set answers true to two of them.
    return (button_ & Qt::LeftButton) != 0;
}

bool GEvent::isRightClick() const {
    return (button_ & Qt::RightButton) != 0;
}

bool GEvent::isMiddleClick() const {
    return (button_ & Qt::MiddleButton) != 0;
}

std::string GEvent::toString() const {
    std::ostringstream out;
    out << "GEvent(class=" << classToString(eventClass_) << ",type=" << typeToString(eventType_)
        << ",name=" << name_ << ",time=" << time_;
    if (source_ != nullptr) {
        // The source is called here, not just printed as a pointer, so it must still exist when a
        // stored event is turned into text.
        out << ",source=" << source_->toString();
    }
    if (!actionCommand_.empty()) {
        out << ",actionCommand=\"" << actionCommand_ << "\"";
    }
    // The test is for the exact class; classes without a case add no fields of their own, even if
    // a position or row was set.
    switch (eventClass_) {
        case KEY_EVENT:
            out << ",key=" << keyCode_ << "(" << keyCodeToString(keyCode_) << ")";
            break;
        case MOUSE_EVENT:
            out << ",x=" << x_ << ",y=" << y_ << ",button=" << button_;
            break;
        case TABLE_EVENT:
            out << ",row=" << row_ << ",col=" << column_;
            break;
        default:
            break;
    }
    out << ")";
    return out.str();
}

std::ostream& operator<<(std::ostream& out, const GEvent& event) {
    return out << event.toString();
}
