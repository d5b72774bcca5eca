#include "system/gstudentthread.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <utility>

#include "system/consolestate.h"
#include "system/qtgui.h"
#include "system/signalhooks.h"

namespace {

// The program thread's stack: 256 MB instead of the usual 8 MB, so that recursion
// one level per data item (a patient, a city) stays within it for files up to the
// loaders' limits, about a thousand bytes per level for 200,000 levels. Only the
// pages a recursion reaches are ever backed by memory. Unbounded recursion still
// ends in the guard page below it and is reported as a stack overflow: the signal
// handler runs on its own signal stack, whatever this size.
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer does not clean up after a stack over 64 MB when a function does not
// return (a fault's report), and says so in the middle of the report.
constexpr unsigned kProgramThreadStackSize = 64u * 1024 * 1024 - 64u * 1024;
#else
constexpr unsigned kProgramThreadStackSize = 256u * 1024 * 1024;
#endif

}  // namespace

GStudentThread::GStudentThread(std::function<void()> mainFunc) : voidFunc_(std::move(mainFunc)) {
    setObjectName(QStringLiteral("Main (student)"));
}

GStudentThread::GStudentThread(std::function<int()> mainFunc) : intFunc_(std::move(mainFunc)) {
    setObjectName(QStringLiteral("Main (student)"));
}

int GStudentThread::getResult() const {
    return result_;
}

bool GStudentThread::endsProcess() const {
    return endsProcess_;
}

void GStudentThread::run() {
    corvanecpplib::installSignalStackForThisThread();
    GThread::yield();
    if (intFunc_) {
        result_ = intFunc_();
    } else if (voidFunc_) {
        voidFunc_();
    } else {
        throw std::bad_function_call();
    }
    GThread::yield();
    GThread::sleep(1);
    // A console window stays open after main and ends the process when closed.
    // Without one nothing would ever end the event loop, so the process ends with
    // main's status once this thread has finished (see start below).
    if (!corvanecpplib::isConsoleEnabled() || !corvanecpplib::shutdownConsole()) {
        endsProcess_ = true;
    }
}

void GStudentThread::startProgramThread(std::function<void()> mainFunc) {
    if (!GThread::programThreadExists()) {
        start(new GStudentThread(std::move(mainFunc)));
    }
}

void GStudentThread::startProgramThread(std::function<int()> mainFunc) {
    if (!GThread::programThreadExists()) {
        start(new GStudentThread(std::move(mainFunc)));
    }
}

void GStudentThread::start(GStudentThread* thread) {
    // The thread object lives until the process ends, like the record that holds it.
    GThread::setProgramThread(thread);
    // finished is emitted on the program thread; the queued slot runs on the GUI
    // thread once the event loop turns, after which the thread is waited for so the
    // process never ends while it is still unwinding.
    QObject::connect(
        thread, &QThread::finished, QtGui::instance(),
        [thread]() {
            thread->QThread::wait();
            if (thread->endsProcess()) {
                QCoreApplication::exit(thread->getResult());
            }
        },
        Qt::QueuedConnection);
    thread->setStackSize(kProgramThreadStackSize);
    thread->QThread::start(QThread::InheritPriority);
}
