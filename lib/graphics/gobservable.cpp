/*
 * Builds a GEvent from each toolkit event and delivers it. Each fireGEvent overload checks its
 * pointer, fills a local GEvent and hands it to fireEvent, which calls the listener found under
 * the event's name or else passes the event to GEventQueue. The listener map is shared between
 * threads, so every access to it holds listenerLock_, but no listener is called while that lock is
 * held. isAcceptingEvent consults the same map first and the queue second.
 */
#include "graphics/gobservable.h"

#include <QCloseEvent>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTimerEvent>
#include <QWheelEvent>
#include <QWindowStateChangeEvent>
#include <cmath>
#include <exception>
#include <sstream>
#include <utility>

#include "system/argcheck.h"
#include "system/geventqueue.h"
#include "system/qtgui.h"

namespace {

// The fireGEvent overloads all report a null event under this one name.
const char* const kFireGEvent = "GObservable::fireGEvent";

// A half rounds toward positive infinity: 10.5 gives 11, -2.5 gives -2.
double roundToPixel(double value) {
    // std::round would take halves away from zero and give -3 for -2.5, so positions left of or
    // above the origin would round in the other direction from the rest.
    return std::floor(value + 0.5);
}

// Ties the start of an event name to the class that the queue is asked about.
struct NamePrefix {
    const char* prefix;
    EventClass eventClass;
};

// No prefix here begins another one, so a name matches at most one entry and the order of the
// entries does not affect the result.
const NamePrefix kQueuedNamePrefixes[] = {
    {"action", ACTION_EVENT}, {"change", CHANGE_EVENT}, {"key", KEY_EVENT},
    {"mouse", MOUSE_EVENT},   {"server", SERVER_EVENT}, {"table", TABLE_EVENT},
    {"timer", TIMER_EVENT},   {"window", WINDOW_EVENT},
};

}  // namespace

GObservable::~GObservable() = default;

bool GObservable::eventsEnabled() const {
    return eventsEnabled_;
}

void GObservable::setEventsEnabled(bool eventsEnabled) {
    eventsEnabled_ = eventsEnabled;
}

std::string GObservable::toString() const {
    std::ostringstream out;
    out << getType() << "@" << static_cast<const void*>(this);
    return out.str();
}

void GObservable::fireEvent(GEvent& event) {
    // Asked through the virtual getter, so a subclass that overrides it also decides delivery. A
    // dropped event is not kept for later.
    if (!eventsEnabled()) {
        return;
    }
    // Replaces any source the caller had set, so the listener and the queue both see this object.
    event.setSource(this);
    Listener listener;
    // Kept apart from the listener itself, because a name registered with an empty function still
    // counts as found and must not fall through to the queue.
    bool found = false;
    {
        // The lock covers only the lookup. The mutex is not recursive, so a listener that called
        // setEventListener or removeEventListener while it was held could never acquire it.
        std::lock_guard<std::mutex> lock(listenerLock_);
        if (const Listener* registered = listeners_.find(event.getName())) {
            // A copy, so the listener may replace or remove itself while it runs.
            listener = *registered;
            found = true;
        }
    }
    if (!found) {
        GEventQueue::instance()->enqueueEvent(event);
        return;
    }
    // Listeners run inside the toolkit's event handlers, which must not see an
    // exception: one that escapes a listener ends the program through the library's
    // failure report, as it would on the program thread.
    try {
        if (listener.takesEvent) {
            // An empty function is treated as a failure of the listener: the throw lands in the
            // catch below and ends the program.
            if (!listener.eventListener) {
                throw std::bad_function_call();
            }
            // The listener takes the event by value, so changes it makes do not reach the caller's
            // event.
            listener.eventListener(event);
        } else {
            if (!listener.voidListener) {
                throw std::bad_function_call();
            }
            listener.voidListener();
        }
    } catch (...) {
        // Called inside the handler, so the exception is still current and a terminate handler can
        // read it through std::current_exception.
        std::terminate();
    }
}

void GObservable::fireGEvent(QCloseEvent* event, EventType eventType,
                             const std::string& eventName) {
    checkNonNull(kFireGEvent, event, "event");
    GEvent generated(WINDOW_EVENT, eventType, eventName, this);
    fireEvent(generated);
}

void GObservable::fireGEvent(QKeyEvent* event, EventType eventType, const std::string& eventName) {
    checkNonNull(kFireGEvent, event, "event");
    GEvent generated(KEY_EVENT, eventType, eventName, this);
    generated.setKeyCode(event->key());
    const QString text = event->text();
    // Keys such as Shift produce no text, and at(0) needs at least one character. Otherwise only
    // the first UTF-16 unit is kept, even when the key press yields several.
    if (!text.isEmpty()) {
        generated.setKeyChar(text.at(0).unicode());
    }
    generated.setModifiers(static_cast<int>(event->modifiers()));
    fireEvent(generated);
}

void GObservable::fireGEvent(QMouseEvent* event, EventType eventType, const std::string& eventName,
                             const std::string& actionCommand) {
    checkNonNull(kFireGEvent, event, "event");
    GEvent generated(MOUSE_EVENT, eventType, eventName, this);
    // This is the one button that caused the event; for a plain move Qt reports no button here,
    // even while one is held down.
    generated.setButton(static_cast<int>(event->button()));
    generated.setX(roundToPixel(event->localPos().x()));
    generated.setY(roundToPixel(event->localPos().y()));
    generated.setModifiers(static_cast<int>(event->modifiers()));
    // An empty command, the default argument, leaves the event's action command as the GEvent
    // constructor set it.
    if (!actionCommand.empty()) {
        generated.setActionCommand(actionCommand);
    }
    fireEvent(generated);
}

void GObservable::fireGEvent(QResizeEvent* event, EventType eventType,
                             const std::string& eventName) {
    checkNonNull(kFireGEvent, event, "event");
    GEvent generated(WINDOW_EVENT, eventType, eventName, this);
    fireEvent(generated);
}

void GObservable::fireGEvent(QTimerEvent* event, EventType eventType,
                             const std::string& eventName) {
    checkNonNull(kFireGEvent, event, "event");
    GEvent generated(TIMER_EVENT, eventType, eventName, this);
    fireEvent(generated);
}

void GObservable::fireGEvent(QWheelEvent* event, EventType eventType,
                             const std::string& eventName) {
    checkNonNull(kFireGEvent, event, "event");
    GEvent generated(MOUSE_EVENT, eventType, eventName, this);
    // A wheel turn is not caused by a button, so this stores the buttons held down at the time,
    // combined as bits, where the mouse overload stores a single button.
    generated.setButton(static_cast<int>(event->buttons()));
    generated.setX(roundToPixel(event->position().x()));
    generated.setY(roundToPixel(event->position().y()));
    generated.setModifiers(static_cast<int>(event->modifiers()));
    fireEvent(generated);
}

void GObservable::fireGEvent(QWindowStateChangeEvent* event, EventType eventType,
                             const std::string& eventName) {
    checkNonNull(kFireGEvent, event, "event");
    GEvent generated(WINDOW_EVENT, eventType, eventName, this);
    fireEvent(generated);
}

void GObservable::fireGEvent(QEvent* event, EventType eventType, const std::string& eventName) {
    checkNonNull(kFireGEvent, event, "event");
    // Every type is its class plus a number below 16, so the class is the type with
    // its four low bits cleared (MOUSE_ENTERED gives MOUSE_EVENT).
    GEvent generated(eventType & ~0xF, eventType, eventName, this);
    // The type is tested before the downcast, because an event of another kind, such as Leave, is
    // not a QEnterEvent and has no position to read. Those events keep the coordinates the GEvent
    // was built with.
    if (event->type() == QEvent::Enter) {
        const auto* enter = static_cast<QEnterEvent*>(event);
        generated.setX(roundToPixel(enter->localPos().x()));
        generated.setY(roundToPixel(enter->localPos().y()));
    }
    fireEvent(generated);
}

bool GObservable::hasEventListener(const std::string& eventName) const {
    std::lock_guard<std::mutex> lock(listenerLock_);
    return listeners_.containsKey(eventName);
}

bool GObservable::isAcceptingEvent(int eventClass) const {
    return GEventQueue::instance()->isAcceptingEvent(eventClass);
}

bool GObservable::isAcceptingEvent(const GEvent& event) const {
    return isAcceptingEvent(event.getName());
}

bool GObservable::isAcceptingEvent(const std::string& eventName) const {
    // hasEventListener releases the lock before it returns, so the queue below is asked with no
    // lock held.
    if (hasEventListener(eventName)) {
        return true;
    }
    for (const NamePrefix& entry : kQueuedNamePrefixes) {
        // Searching backwards from position 0 can match only at the start of the name, so the rest
        // is never scanned. The comparison is case-sensitive: "mousepress" matches "mouse",
        // "Mousepress" does not.
        if (eventName.rfind(entry.prefix, 0) == 0) {
            return isAcceptingEvent(static_cast<int>(entry.eventClass));
        }
    }
    return false;
}

// Later events of this name go to the queue. A call already in progress runs on its own copy of
// the listener and finishes normally.
void GObservable::removeEventListener(const std::string& eventName) {
    std::lock_guard<std::mutex> lock(listenerLock_);
    listeners_.remove(eventName);
}

void GObservable::removeEventListeners(std::initializer_list<std::string> eventNames) {
    // The lock is taken anew for each name, so an event fired meanwhile may find some of the
    // listeners gone and others still in place.
    for (const std::string& eventName : eventNames) {
        removeEventListener(eventName);
    }
}

// Both kinds of listener share one entry per name, so registering this kind also replaces a
// listener of the other kind.
void GObservable::setEventListener(const std::string& eventName, GEventListener func) {
    Listener listener;
    listener.takesEvent = true;
    listener.eventListener = std::move(func);
    std::lock_guard<std::mutex> lock(listenerLock_);
    listeners_.put(eventName, listener);
}

void GObservable::setEventListener(const std::string& eventName, GEventListenerVoid func) {
    Listener listener;
    listener.takesEvent = false;
    listener.voidListener = std::move(func);
    std::lock_guard<std::mutex> lock(listenerLock_);
    listeners_.put(eventName, listener);
}

void GObservable::setEventListeners(std::initializer_list<std::string> eventNames,
                                    GEventListener func) {
    // Each name gets its own copy of the function, so state a lambda captured by value is not
    // shared between the names.
    for (const std::string& eventName : eventNames) {
        setEventListener(eventName, func);
    }
}

void GObservable::setEventListeners(std::initializer_list<std::string> eventNames,
                                    GEventListenerVoid func) {
    for (const std::string& eventName : eventNames) {
        setEventListener(eventName, func);
    }
}

void GObservable::clearEventListeners() {
    std::lock_guard<std::mutex> lock(listenerLock_);
    listeners_.clear();
}

void GObservable::ensureThreadSafety(const std::string& memberName) {
    QtGui::checkGuiThread(memberName);
}
