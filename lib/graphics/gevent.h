// GEvent: the library's one event record, for mouse, key, window, timer, menu and
// widget events. An event has a class (a bit such as KEY_EVENT, so that a mask can
// select several), a type (its class plus a small number, such as MOUSE_CLICKED),
// the listener name it is delivered under, and the source that fired it. A
// default-constructed event is the empty event: class and type 0, no source.
//
//     window.setEventListener("click", [](GEvent e) {
//         std::cout << e.getX() << "," << e.getY() << std::endl;
//     });
//     std::cout << e.toString();   // GEvent(class=MOUSE_EVENT,type=MOUSE_CLICKED,...)
#pragma once

#include <iosfwd>
#include <string>

class GInteractor;
class GObservable;

// Event classes: bit flags, so that a mask can select several.
enum EventClass {
    NULL_EVENT = 0,
    ACTION_EVENT = 16,
    KEY_EVENT = 32,
    TIMER_EVENT = 64,
    WINDOW_EVENT = 128,
    MOUSE_EVENT = 256,
    CLICK_EVENT = 512,
    TABLE_EVENT = 1024,
    SERVER_EVENT = 2048,
    CHANGE_EVENT = 4096,
    HYPERLINK_EVENT = 8192,
    SCROLL_EVENT = 16384,
};

// Event types: each is its class code plus a small number.
enum EventType {
    NULL_TYPE = 0,

    ACTION_PERFORMED = ACTION_EVENT + 1,
    ACTION_MENU = ACTION_EVENT + 2,

    KEY_PRESSED = KEY_EVENT + 1,
    KEY_RELEASED = KEY_EVENT + 2,
    KEY_TYPED = KEY_EVENT + 3,

    TIMER_TICKED = TIMER_EVENT + 1,

    WINDOW_CLOSED = WINDOW_EVENT + 1,
    WINDOW_RESIZED = WINDOW_EVENT + 2,
    CONSOLE_CLOSED = WINDOW_EVENT + 3,
    WINDOW_CLOSING = WINDOW_EVENT + 4,
    WINDOW_MINIMIZED = WINDOW_EVENT + 5,
    WINDOW_RESTORED = WINDOW_EVENT + 6,
    WINDOW_MAXIMIZED = WINDOW_EVENT + 7,

    MOUSE_CLICKED = MOUSE_EVENT + 1,
    MOUSE_PRESSED = MOUSE_EVENT + 2,
    MOUSE_RELEASED = MOUSE_EVENT + 3,
    MOUSE_MOVED = MOUSE_EVENT + 4,
    MOUSE_DRAGGED = MOUSE_EVENT + 5,
    MOUSE_ENTERED = MOUSE_EVENT + 6,
    MOUSE_EXITED = MOUSE_EVENT + 7,
    MOUSE_WHEEL_DOWN = MOUSE_EVENT + 8,
    MOUSE_WHEEL_UP = MOUSE_EVENT + 9,
    MOUSE_DOUBLE_CLICKED = MOUSE_EVENT + 10,

    TABLE_UPDATED = TABLE_EVENT + 1,
    TABLE_SELECTED = TABLE_EVENT + 2,
    TABLE_EDIT_BEGIN = TABLE_EVENT + 3,
    TABLE_REPLACE_BEGIN = TABLE_EVENT + 4,
    TABLE_EDIT_CANCEL = TABLE_EVENT + 5,
    TABLE_CUT = TABLE_EVENT + 6,
    TABLE_COPY = TABLE_EVENT + 7,
    TABLE_PASTE = TABLE_EVENT + 8,

    SERVER_REQUEST = SERVER_EVENT + 1,
    STATE_CHANGED = CHANGE_EVENT + 1,
    HYPERLINK_CLICKED = HYPERLINK_EVENT + 1,
    SCROLL_SCROLLED = SCROLL_EVENT + 1,
};

class GEvent {
  public:
    // An event stamped with the current time of day in milliseconds.
    GEvent();
    GEvent(int eventClass, int eventType, const std::string& name = "",
           GObservable* source = nullptr);

    // "ACTION_EVENT", "KEY_EVENT" ...; "UNKNOWN" for a code outside the table.
    static std::string classToString(int eventClass);
    // "MOUSE_CLICKED", "WINDOW_CLOSING" ...; "UNKNOWN" for a code outside the table.
    static std::string typeToString(int eventType);
    // "Enter", "F5", "PgUp" ...; any other code gives the character of its low byte.
    static std::string keyCodeToString(int keyCode);

    const std::string& getActionCommand() const { return actionCommand_; }
    int getButton() const { return button_; }
    int getEventClass() const { return eventClass_; }
    int getClass() const { return eventClass_; }
    int getEventType() const { return eventType_; }
    int getType() const { return eventType_; }
    GInteractor* getInteractor() const { return interactor_; }
    int getKeyChar() const { return keyChar_; }
    int getKeyCode() const { return keyCode_; }
    int getModifiers() const { return modifiers_; }
    const std::string& getName() const { return name_; }
    int getRow() const { return row_; }
    int getColumn() const { return column_; }
    const std::string& getSecondText() const { return secondText_; }
    GObservable* getSource() const { return source_; }
    // Milliseconds of the time of day at construction (seconds * 1000 plus
    // microseconds / 1000); 64 bits, since the seconds alone overflow an int.
    long long getTime() const { return time_; }
    double getX() const { return x_; }
    double getY() const { return y_; }

    bool isShiftKeyDown() const;
    bool isCtrlKeyDown() const;
    bool isAltKeyDown() const;
    bool isLeftClick() const;
    bool isRightClick() const;
    bool isMiddleClick() const;

    void setActionCommand(const std::string& actionCommand) { actionCommand_ = actionCommand; }
    void setButton(int button) { button_ = button; }
    void setEventClass(int eventClass) { eventClass_ = eventClass; }
    void setEventType(int eventType) { eventType_ = eventType; }
    void setInteractor(GInteractor* interactor) { interactor_ = interactor; }
    // A carriage return is stored as a line feed.
    void setKeyChar(int keyChar);
    void setKeyCode(int keyCode) { keyCode_ = keyCode; }
    void setModifiers(int modifiers) { modifiers_ = modifiers; }
    void setName(const std::string& name) { name_ = name; }
    void setRowAndColumn(int row, int column) {
        row_ = row;
        column_ = column;
    }
    void setSecondText(const std::string& text) { secondText_ = text; }
    void setSource(GObservable* source) { source_ = source; }
    void setTime(long long time) { time_ = time; }
    void setX(double x) { x_ = x; }
    void setY(double y) { y_ = y; }

    // "GEvent(class=...,type=...,name=...,time=...", then the source, the action
    // command and the class's own fields when present, then ")".
    std::string toString() const;

    static long long currentTimeMillis();

  private:
    std::string actionCommand_;
    int button_ = 0;
    int eventClass_ = NULL_EVENT;
    int modifiers_ = 0;
    int keyCode_ = 0;
    int keyChar_ = 0;
    std::string name_;
    std::string secondText_;
    GObservable* source_ = nullptr;
    long long time_ = 0;
    int eventType_ = NULL_TYPE;
    double x_ = 0;
    double y_ = 0;
    int row_ = 0;
    int column_ = 0;
    GInteractor* interactor_ = nullptr;
};

// Writes toString().
std::ostream& operator<<(std::ostream& out, const GEvent& event);
