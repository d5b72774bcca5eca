/*
 * Hands functions to the GUI thread and events to a waiting thread, using two queues with
 * independent locks. A function is appended, announced by eventReady and run by runNextFunction,
 * whose completion count releases synchronous callers. Events are filtered twice against a mask
 * chosen by the reader: on arrival, and again when taken, since the mask may have changed in
 * between.
 */
#include "system/geventqueue.h"

#include <utility>

GEventQueue* GEventQueue::instance() {
    // Lives until the process ends: queued work may still be waited for at exit.
    static GEventQueue* const queue = new GEventQueue();
    return queue;
}

void GEventQueue::runOnQtGuiThreadSync(std::function<void()> func) {
    std::unique_lock<std::mutex> lock(functionLock_);
    functions_.push_back(std::move(func));
    // With 3 functions completed and 2 pending, enqueued_ goes from 5 to 6, and this caller waits
    // until completed_ reaches 6.
    const std::uint64_t ticket = ++enqueued_;
    // The lock is released before the signal because a directly connected slot could call
    // runNextFunction on this thread, which locks the same mutex.
    lock.unlock();
    emit eventReady();
    lock.lock();
    // FIFO order: completed_ reaching our ticket means our function and every one
    // queued before it have run.
    functionDone_.wait(lock, [this, ticket] { return completed_ >= ticket; });
}

void GEventQueue::runOnQtGuiThreadAsync(std::function<void()> func) {
    {
        std::lock_guard<std::mutex> lock(functionLock_);
        functions_.push_back(std::move(func));
        ++enqueued_;
    }
    emit eventReady();
}

void GEventQueue::runNextFunction() {
    std::function<void()> func;
    {
        std::lock_guard<std::mutex> lock(functionLock_);
        if (functions_.empty()) {
            return;
        }
        // The entry stays queued (empty) until the function has run, so waiters
        // see their work as unfinished until then.
        func = std::move(functions_.front());
    }
    // Runs without the lock, so func may itself queue more work.
    func();
    {
        std::lock_guard<std::mutex> lock(functionLock_);
        // The front is still this entry because other threads only append at the back; this needs
        // calls of runNextFunction that neither overlap nor nest.
        functions_.pop_front();
        ++completed_;
    }
    // Wakes all waiters, since each one checks a different ticket.
    functionDone_.notify_all();
}

// Still false while the last function is running, as its entry is removed afterwards.
bool GEventQueue::isEmpty() const {
    std::lock_guard<std::mutex> lock(functionLock_);
    return functions_.empty();
}

int GEventQueue::size() const {
    std::lock_guard<std::mutex> lock(functionLock_);
    return static_cast<int>(functions_.size());
}

void GEventQueue::enqueueEvent(const GEvent& event) {
    {
        std::lock_guard<std::mutex> lock(eventLock_);
        // The mask starts at 0, so events are dropped until a reader has set one.
        if ((event.getEventClass() & eventMask_) == 0) {
            return;
        }
        events_.push_back(event);
    }
    eventArrived_.notify_all();
}

std::optional<GEvent> GEventQueue::takeMatchingLocked(int mask) {
    while (!events_.empty()) {
        GEvent event = std::move(events_.front());
        events_.pop_front();
        if ((event.getEventClass() & mask) != 0) {
            return event;
        }
    }
    return std::nullopt;
}

GEvent GEventQueue::getNextEvent(int mask) {
    std::lock_guard<std::mutex> lock(eventLock_);
    // The mask stays in force after the return and decides which later events are queued.
    eventMask_ = mask;
    return takeMatchingLocked(mask).value_or(GEvent());
}

GEvent GEventQueue::waitForEvent(int mask) {
    std::unique_lock<std::mutex> lock(eventLock_);
    eventMask_ = mask;
    while (true) {
        if (std::optional<GEvent> event = takeMatchingLocked(mask)) {
            return *event;
        }
        // Waiting releases eventLock_ so that enqueueEvent can add; the loop then looks again, as
        // a wakeup may be spurious or another reader may have taken the event.
        eventArrived_.wait(lock);
    }
}

bool GEventQueue::isAcceptingEvent(int eventClass) const {
    std::lock_guard<std::mutex> lock(eventLock_);
    return (eventClass & eventMask_) != 0;
}

int GEventQueue::getEventMask() const {
    std::lock_guard<std::mutex> lock(eventLock_);
    return eventMask_;
}
