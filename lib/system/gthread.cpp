/*
 * Records the GUI and program threads in two atomic pointers and passes work between threads. Work
 * for the GUI thread runs in place when the caller is that thread and goes through GEventQueue
 * otherwise. setGuiThread has to come first, since both GUI calls raise an error while no GUI
 * thread is recorded. Work for a new thread is wrapped in a GFunctionThread, which is either
 * waited for here or handed to the caller.
 */
#include "system/gthread.h"

#include <QString>
#include <atomic>

#include "system/argcheck.h"
#include "system/error.h"
#include "system/geventqueue.h"
#include "system/gfunctionthread.h"

namespace {

std::atomic<QThread*> guiThread{nullptr};
std::atomic<QThread*> programThread{nullptr};

const char* const kNotInitialized =
    "Qt GUI thread has not been initialized properly. \n"
    "Make sure that the file containing your main() function #includes at least \n"
    "one .h header from the Corvane C++ library.";

void checkCallable(const std::function<void()>& func) {
    if (!func) {
        throw std::bad_function_call();
    }
}

}  // namespace

void GThread::runOnQtGuiThread(const std::function<void()>& func) {
    QThread* const gui = guiThread.load();
    if (gui == nullptr) {
        error(std::string("GThread::runOnQtGuiThread: ") + kNotInitialized);
    }
    // Queueing here and waiting would block the very thread that has to run the work, so the GUI
    // thread calls func directly.
    if (gui == QThread::currentThread()) {
        func();
        return;
    }
    // An empty function fails here, on the caller's thread, not inside the event loop.
    checkCallable(func);
    GEventQueue::instance()->runOnQtGuiThreadSync(func);
}

void GThread::runOnQtGuiThreadAsync(const std::function<void()>& func) {
    QThread* const gui = guiThread.load();
    if (gui == nullptr) {
        error(std::string("GThread::runOnQtGuiThreadAsync: ") + kNotInitialized);
    }
    if (gui == QThread::currentThread()) {
        func();
        return;
    }
    checkCallable(func);
    GEventQueue::instance()->runOnQtGuiThreadAsync(func);
}

void GThread::runInNewThread(const std::function<void()>& func, const std::string& threadName) {
    // The thread object is a local, so the wait must come before the return: destroying a QThread
    // that is still running aborts the program.
    GFunctionThread thread(func, threadName);
    thread.start(QThread::InheritPriority);
    thread.QThread::wait();
}

GThread* GThread::runInNewThreadAsync(const std::function<void()>& func,
                                      const std::string& threadName) {
    auto* thread = new GFunctionThread(func, threadName);
    thread->start(QThread::InheritPriority);
    return thread;
}

void GThread::sleep(double ms) {
    checkNonNegative("GThread::sleep", "delay (ms)", ms);
    // The cast drops the fraction, so 2.7 sleeps 2 ms and 0.9 sleeps 0.
    QThread::msleep(static_cast<unsigned long>(ms));
}

bool GThread::wait(QThread* thread, long ms) {
    if (thread == QThread::currentThread()) {
        error("GThread::wait: a thread cannot wait for itself");
    }
    // Blocks on the thread's own completion instead of polling.
    if (ms > 0) {
        thread->wait(static_cast<unsigned long>(ms));
    } else {
        // Zero and negative ms both wait without a time limit.
        thread->wait();
    }
    return thread->isRunning();
}

void GThread::yield() {
    QThread::yieldCurrentThread();
}

QThread* GThread::getCurrentThread() {
    return QThread::currentThread();
}

QThread* GThread::getGuiThread() {
    return guiThread.load();
}

QThread* GThread::getProgramThread() {
    return programThread.load();
}

bool GThread::guiThreadExists() {
    return guiThread.load() != nullptr;
}

bool GThread::programThreadExists() {
    return programThread.load() != nullptr;
}

bool GThread::isGuiThread() {
    QThread* const gui = guiThread.load();
    return gui != nullptr && gui == QThread::currentThread();
}

bool GThread::isProgramThread() {
    QThread* const program = programThread.load();
    return program != nullptr && program == QThread::currentThread();
}

void GThread::setGuiThread() {
    QThread* expected = nullptr;
    QThread* const current = QThread::currentThread();
    // The exchange succeeds only while the pointer is null, so the first caller wins even in a
    // race and a later caller's thread is not renamed.
    if (guiThread.compare_exchange_strong(expected, current)) {
        current->setObjectName(QStringLiteral("Qt GUI Thread"));
    }
}

void GThread::setProgramThread(QThread* thread) {
    QThread* expected = nullptr;
    // A later call finds a non-null pointer and is ignored without an error.
    programThread.compare_exchange_strong(expected, thread);
}
