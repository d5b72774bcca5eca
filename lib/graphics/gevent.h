// GEvent: the library's event record, as far as the event queue needs it: a class
// (a bit such as KEY_EVENT), a type, the source that fired it and the listener name.
// A default-constructed event is the empty event: class and type 0, no source.
#pragma once

#include <string>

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
};

class GEvent {
  public:
    GEvent() = default;
    GEvent(int eventClass, int eventType, const std::string& name = "",
           GObservable* source = nullptr)
        : eventClass_(eventClass), eventType_(eventType), name_(name), source_(source) {}

    int getEventClass() const { return eventClass_; }
    int getEventType() const { return eventType_; }
    const std::string& getName() const { return name_; }
    GObservable* getSource() const { return source_; }
    void setSource(GObservable* source) { source_ = source; }

  private:
    int eventClass_ = NULL_EVENT;
    int eventType_ = 0;
    std::string name_;
    GObservable* source_ = nullptr;
};
