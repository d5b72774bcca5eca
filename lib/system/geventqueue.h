// GEventQueue: the GUI thread's queue of work from other threads, and the queue of
// events that no listener took, from which the program thread waits for events.
// Functions run first in, first out, one per eventReady() emission; an entry
// leaves the queue only after it has run. Events are queued only when their class
// shares a bit with the current mask.
#pragma once

#include <QObject>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include "graphics/gevent.h"

class GEventQueue : public QObject {
    Q_OBJECT

  public:
    // Created on first use; the first use is QtGui's constructor on the GUI thread.
    static GEventQueue* instance();

    // Queues func and returns once it and every function queued before it have
    // run. The caller sleeps on a condition variable; the GUI thread wakes it.
    void runOnQtGuiThreadSync(std::function<void()> func);

    // Queues func and returns at once.
    void runOnQtGuiThreadAsync(std::function<void()> func);

    // Runs the oldest queued function and then removes it; does nothing when the
    // queue is empty. Called on the GUI thread once per emission.
    void runNextFunction();

    bool isEmpty() const;
    int size() const;

    // Queues a copy of event when its class is accepted by the mask.
    void enqueueEvent(const GEvent& event);

    // Sets the mask, then removes events from the front until one of a class in
    // mask is found and returns it; an empty event when none is.
    GEvent getNextEvent(int mask);

    // Like getNextEvent, but blocks until a matching event arrives.
    GEvent waitForEvent(int mask);

    bool isAcceptingEvent(int eventClass) const;
    int getEventMask() const;

  signals:
    void eventReady();

  private:
    GEventQueue() = default;
    // Discards events of other classes on the way; eventLock_ must be held.
    std::optional<GEvent> takeMatchingLocked(int mask);

    mutable std::mutex functionLock_;
    std::condition_variable functionDone_;
    std::deque<std::function<void()>> functions_;
    std::uint64_t enqueued_ = 0;   // functions ever queued
    std::uint64_t completed_ = 0;  // functions that have run and left the queue

    mutable std::mutex eventLock_;
    std::condition_variable eventArrived_;
    std::deque<GEvent> events_;
    int eventMask_ = 0;
};
