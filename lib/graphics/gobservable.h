// GObservable: the base of every event source (windows, canvases, widgets). It keeps
// one listener per event name, turns toolkit events into GEvents, and delivers each
// event on the GUI thread to its listener or, when nobody listens under its name, to
// the event queue from which the program thread can wait for events.
//
//     canvas->setEventListener("click", [](GEvent e) { std::cout << e.getX(); });
//     canvas->setEventListener("mousepress", []() { std::cout << "pressed"; });
//     canvas->removeEventListener("click");
//
// A listener runs on the GUI thread. An exception that escapes it is reported
// through the library's failure report, never thrown into the toolkit's event loop.
#pragma once

#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>

#include "collections/map.h"
#include "graphics/gevent.h"

class QCloseEvent;
class QEvent;
class QKeyEvent;
class QMouseEvent;
class QResizeEvent;
class QTimerEvent;
class QWheelEvent;
class QWindowStateChangeEvent;

// The two kinds of listener: one that takes the event, one that takes nothing.
using GEventListener = std::function<void(GEvent)>;
using GEventListenerVoid = std::function<void()>;

class GObservable {
  public:
    GObservable() = default;
    GObservable(const GObservable&) = delete;
    GObservable& operator=(const GObservable&) = delete;
    virtual ~GObservable();

    // Whether fired events are delivered; true until setEventsEnabled(false).
    virtual bool eventsEnabled() const;
    virtual std::string getType() const = 0;
    virtual void setEventsEnabled(bool eventsEnabled);
    // The type, "@", and this object's address.
    virtual std::string toString() const;

    // On the GUI thread: drops the event when events are disabled; otherwise sets
    // its source to this object and calls the listener registered under its name,
    // or, with none, offers it to the event queue.
    virtual void fireEvent(GEvent& event);

    // Each builds a GEvent of the variant's class with the given type and name from
    // the toolkit event (which must be non-null) and fires it. Mouse positions are
    // rounded to whole pixels, a half toward positive infinity.
    virtual void fireGEvent(QCloseEvent* event, EventType eventType, const std::string& eventName);
    virtual void fireGEvent(QKeyEvent* event, EventType eventType, const std::string& eventName);
    virtual void fireGEvent(QMouseEvent* event, EventType eventType, const std::string& eventName,
                            const std::string& actionCommand = "");
    virtual void fireGEvent(QResizeEvent* event, EventType eventType, const std::string& eventName);
    virtual void fireGEvent(QTimerEvent* event, EventType eventType, const std::string& eventName);
    virtual void fireGEvent(QWheelEvent* event, EventType eventType, const std::string& eventName);
    virtual void fireGEvent(QWindowStateChangeEvent* event, EventType eventType,
                            const std::string& eventName);
    virtual void fireGEvent(QEvent* event, EventType eventType, const std::string& eventName);

    virtual bool hasEventListener(const std::string& eventName) const;
    // Whether the event queue's mask includes the class.
    virtual bool isAcceptingEvent(int eventClass) const;
    // isAcceptingEvent of the event's name.
    virtual bool isAcceptingEvent(const GEvent& event) const;
    // True with a listener under the name; otherwise true when the name starts with
    // "action", "change", "key", "mouse", "server", "table", "timer" or "window" and
    // the event queue accepts that class. So "click" is accepted only with a listener.
    virtual bool isAcceptingEvent(const std::string& eventName) const;

    virtual void removeEventListener(const std::string& eventName);
    virtual void removeEventListeners(std::initializer_list<std::string> eventNames);
    // Replaces any listener registered under the name.
    virtual void setEventListener(const std::string& eventName, GEventListener func);
    virtual void setEventListener(const std::string& eventName, GEventListenerVoid func);
    virtual void setEventListeners(std::initializer_list<std::string> eventNames,
                                   GEventListener func);
    virtual void setEventListeners(std::initializer_list<std::string> eventNames,
                                   GEventListenerVoid func);

  protected:
    // Forgets every listener.
    virtual void clearEventListeners();
    // Raises ErrorException unless called on the GUI thread; the message starts with
    // memberName.
    virtual void ensureThreadSafety(const std::string& memberName = "");

  private:
    // One registered listener and which of the two kinds it is.
    struct Listener {
        bool takesEvent = false;
        GEventListener eventListener;
        GEventListenerVoid voidListener;
    };

    Map<std::string, Listener> listeners_;
    // Listeners are set on the program thread and read on the GUI thread.
    mutable std::mutex listenerLock_;
    bool eventsEnabled_ = true;
};
