// The GUI-thread bridge and the thread records, exercised from the program thread
// while the main thread runs the event loop (see support/qttestmain.cpp).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <string>
#include <vector>

#include "graphics/gevent.h"
#include "system/error.h"
#include "system/geventqueue.h"
#include "system/gthread.h"
#include "system/qtgui.h"

namespace {

// Turns an expected error into its text, so that a test can compare whole messages. Exceptions of
// other types are not caught here and reach the test framework.
std::string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ErrorException& ex) {
        return ex.what();
    }
    return "(nothing raised)";
}

TEST(Bridge, TestsRunOnTheProgramThreadBesideTheGuiThread) {
    EXPECT_TRUE(GThread::isProgramThread());
    EXPECT_FALSE(GThread::isGuiThread());
    EXPECT_EQ("Main (student)", QThread::currentThread()->objectName().toStdString());
    EXPECT_EQ("Qt GUI Thread", GThread::getGuiThread()->objectName().toStdString());
    QThread* seen = nullptr;
    // The plain pointer can be read straight afterwards because the call returns only once the
    // function has run.
    GThread::runOnQtGuiThread([&seen] { seen = QThread::currentThread(); });
    EXPECT_EQ(GThread::getGuiThread(), seen);
}

TEST(Bridge, SynchronousCallsCompleteInOrderEachAfterItsOwnWork) {
    std::vector<int> ran;
    GThread::runOnQtGuiThread([&ran] {
        // Without the wait, the check after this call would find the list still empty.
        QThread::msleep(20);  // slow work must still be finished on return
        ran.push_back(1);
    });
    EXPECT_EQ(std::vector<int>{1}, ran);
    GThread::runOnQtGuiThread([&ran] { ran.push_back(2); });
    EXPECT_EQ((std::vector<int>{1, 2}), ran);
}

TEST(Bridge, AsyncReturnsFirstAndALaterSyncCallWaitsForBoth) {
    std::atomic<bool> asyncReturned{false};
    std::atomic<bool> asyncSawReturn{false};
    std::vector<int> ran;
    // An async call that waited would hang the test here, as the flag ending the loop is set only
    // after the call returns.
    GThread::runOnQtGuiThreadAsync([&] {
        // Holds the GUI thread until the caller is past its async call, which
        // proves the call did not wait for this function.
        while (!asyncReturned.load()) {
            QThread::yieldCurrentThread();
        }
        asyncSawReturn = true;
        ran.push_back(1);
    });
    asyncReturned = true;
    // Also serves as the barrier for the checks below: when it returns, both functions have run
    // and the unguarded list can be read.
    GThread::runOnQtGuiThread([&ran] { ran.push_back(2); });
    EXPECT_TRUE(asyncSawReturn.load());
    EXPECT_EQ((std::vector<int>{1, 2}), ran);
}

TEST(Bridge, CallsMadeOnTheGuiThreadRunInline) {
    std::vector<std::string> steps;
    int queuedDuringInlineCall = -1;
    // The outer call puts the test on the GUI thread. A synchronous call queued from there would
    // wait for the very thread that is waiting, so it has to run in place; the recorded order
    // shows that the async one does too.
    GThread::runOnQtGuiThread([&] {
        // Compared as a difference, so events already in the queue do not count.
        const int before = GEventQueue::instance()->size();
        GThread::runOnQtGuiThread([&] { steps.push_back("sync inline"); });
        GThread::runOnQtGuiThreadAsync([&] { steps.push_back("async inline"); });
        steps.push_back("after both");
        queuedDuringInlineCall = GEventQueue::instance()->size() - before;
    });
    EXPECT_EQ((std::vector<std::string>{"sync inline", "async inline", "after both"}), steps);
    EXPECT_EQ(0, queuedDuringInlineCall);
}

TEST(Bridge, StartUpOperationsRefuseTheProgramThread) {
    const std::string sentence =
        "Qt GUI system must be initialized from the application's main thread.";
    EXPECT_EQ("QtGui::startEventLoop: " + sentence,
              messageOf([] { QtGui::instance()->startEventLoop(false); }));
    EXPECT_EQ("QtGui::startBackgroundEventLoop: " + sentence, messageOf([] {
                  QtGui::instance()->startBackgroundEventLoop(std::function<void()>([] {}), false);
              }));
    // An empty name leaves out the "name: " prefix and gives the bare sentence.
    EXPECT_EQ(sentence, messageOf([] { QtGui::checkGuiThread(""); }));
    EXPECT_EQ("(nothing raised)", messageOf([] {
                  GThread::runOnQtGuiThread([] { QtGui::checkGuiThread("on the GUI thread"); });
              }));
}

// The exception has to be raised before the function is handed over: thrown later on the GUI
// thread, it would not reach these checks.
TEST(Bridge, EmptyFunctionsAreRefusedOnTheCallersThread) {
    const std::function<void()> empty;
    EXPECT_THROW(GThread::runOnQtGuiThread(empty), std::bad_function_call);
    EXPECT_THROW(GThread::runOnQtGuiThreadAsync(empty), std::bad_function_call);
}

TEST(Threads, SleepAndWaitChecks) {
    // The text is matched exactly, with two spaces after the colon and the delay written as a
    // floating-point number.
    EXPECT_EQ("GThread::sleep:  delay (ms) must be non-negative but was -1.000000",
              messageOf([] { GThread::sleep(-1); }));
    // A limit of 0 means waiting until the thread ends, which a thread waiting for itself would
    // never see.
    EXPECT_EQ("GThread::wait: a thread cannot wait for itself",
              messageOf([] { GThread::wait(QThread::currentThread(), 0); }));
}

// The worker loops until it is released, so it is certain to outlast the 25 ms limit. The result
// of wait is true while the thread still runs and false once it has ended.
TEST(Threads, WaitWithLimitReturnsWhileTheThreadStillRuns) {
    std::atomic<bool> release{false};
    GThread* worker = GThread::runInNewThreadAsync(
        [&release] {
            while (!release.load()) {
                QThread::msleep(1);
            }
        },
        "worker");
    EXPECT_EQ("worker", worker->objectName().toStdString());
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(GThread::wait(worker, 25));
    // One millisecond less than the limit leaves room for a timer that counts in whole
    // milliseconds.
    EXPECT_GE(timer.elapsed(), 24);
    // Must come before the unlimited wait below, or the worker would never end and the test would
    // hang.
    release = true;
    EXPECT_FALSE(GThread::wait(worker, 0));  // 0: until it ends
    // Deleted only after the wait has seen it end, since destroying a running QThread brings the
    // program down.
    delete worker;
}

TEST(Threads, RunInNewThreadWaitsForTheFunction) {
    QThread* ranOn = nullptr;
    std::string name;
    GThread::runInNewThread(
        [&] {
            // Makes a call that returns too early show up, as both variables would then still be
            // unset at the checks.
            QThread::msleep(10);
            ranOn = QThread::currentThread();
            // The name is copied while the thread is running; afterwards only the pointer's value
            // is compared.
            name = ranOn->objectName().toStdString();
        },
        "helper");
    EXPECT_NE(nullptr, ranOn);
    EXPECT_NE(QThread::currentThread(), ranOn);
    EXPECT_EQ("helper", name);
}

TEST(EventQueue, MaskSelectsWhichEventsAreQueuedAndTaken) {
    GEventQueue* queue = GEventQueue::instance();
    // Taking an event also sets which classes the queue accepts from then on, so this call opens
    // it to key and mouse events even though it finds nothing.
    const GEvent none = queue->getNextEvent(KEY_EVENT | MOUSE_EVENT);
    EXPECT_EQ(0, none.getEventType());
    EXPECT_EQ(NULL_EVENT, none.getEventClass());
    EXPECT_TRUE(queue->isAcceptingEvent(KEY_EVENT));
    EXPECT_FALSE(queue->isAcceptingEvent(WINDOW_EVENT));

    queue->enqueueEvent(GEvent(WINDOW_EVENT, 1, "dropped: class not in mask"));
    queue->enqueueEvent(GEvent(MOUSE_EVENT, 2, "mouse"));
    queue->enqueueEvent(GEvent(KEY_EVENT, 3, "key"));
    // A narrower mask discards the mouse event on its way to the key event.
    const GEvent key = queue->getNextEvent(KEY_EVENT);
    EXPECT_EQ("key", key.getName());
    // The mask includes mouse events again, yet none comes back: the narrower call threw it away
    // for good.
    EXPECT_EQ(0, queue->getNextEvent(KEY_EVENT | MOUSE_EVENT).getEventType());
}

TEST(EventQueue, WaitForEventBlocksUntilAMatchingEventArrives) {
    GEventQueue* queue = GEventQueue::instance();
    queue->getNextEvent(TIMER_EVENT | ACTION_EVENT);  // sets the mask, empties the queue
    // Asynchronous, so this thread can go on to the wait while the GUI thread sleeps. After a
    // synchronous call both events would have been sent before the wait began.
    GThread::runOnQtGuiThreadAsync([queue] {
        QThread::msleep(20);
        // Arrives first but must not end the wait, which asks for timer events alone.
        queue->enqueueEvent(GEvent(ACTION_EVENT, 7, "ignored"));
        queue->enqueueEvent(GEvent(TIMER_EVENT, 8, "tick"));
    });
    const GEvent event = queue->waitForEvent(TIMER_EVENT);
    EXPECT_EQ("tick", event.getName());
    EXPECT_EQ(8, event.getEventType());
}

}  // namespace
