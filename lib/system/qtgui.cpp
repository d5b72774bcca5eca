#include "system/qtgui.h"

#include <QtGlobal>
#include <cstdlib>
#include <utility>

#include "system/consolestate.h"
#include "system/displayplatform.h"
#include "system/error.h"
#include "system/geventqueue.h"
#include "system/gstudentthread.h"
#include "system/gthread.h"
#include "system/libraryexit.h"
#include "system/qcvlapplication.h"

namespace {

const char* const kQtMessagePattern =
    "Qt internal warning: %{message}\n  - pid: %{pid}\n  - thread: %{threadid}\n";

// The application object outlives exitGraphics, which forgets it: exit() may still
// run Qt's own clean-up, which expects the object to exist.
QCVLApplication* retiredApplication = nullptr;

}  // namespace

QtGui* QtGui::instance() {
    static QtGui* const gui = new QtGui();
    return gui;
}

QtGui::QtGui() {
    // Both objects live on the GUI thread: an emission from another thread is
    // delivered by the event loop, one on the GUI thread calls the slot at once.
    connect(GEventQueue::instance(), &GEventQueue::eventReady, this, &QtGui::processEventFromQueue,
            Qt::AutoConnection);
}

void QtGui::checkGuiThread(const std::string& member) {
    if (!GThread::isGuiThread()) {
        const std::string sentence =
            "Qt GUI system must be initialized from the application's main thread.";
        error(member.empty() ? sentence : member + ": " + sentence);
    }
}

void QtGui::setArgs(int argc, char** argv) {
    argc_ = argc;
    argv_ = argv;
}

int QtGui::getArgc() const {
    return argc_;
}

char** QtGui::getArgv() const {
    return argv_;
}

QCVLApplication* QtGui::initializeQt() {
    if (app_ == nullptr) {
        GThread::runOnQtGuiThread([this]() {
            qSetMessagePattern(QString::fromLatin1(kQtMessagePattern));
            // The console-less build must also run where there is no display at all.
            if (!corvanecpplib::isConsoleEnabled()) {
                corvanecpplib::useOffscreenPlatformWithoutDisplay();
            }
            corvanecpplib::provideRuntimeDirectory();
            app_ = new QCVLApplication(argc_, argv_);
            // Without a console the process lives until main returns: closing a
            // graphics window or a dialog must not end the event loop under it.
            app_->setQuitOnLastWindowClosed(corvanecpplib::isConsoleEnabled());
            initialized_ = true;
        });
    }
    return app_;
}

QCVLApplication* QtGui::getApplication() const {
    return app_;
}

bool QtGui::isInitialized() const {
    return initialized_;
}

void QtGui::startBackgroundEventLoop(std::function<void()> func, bool exitAfter) {
    checkGuiThread("QtGui::startBackgroundEventLoop");
    if (GThread::programThreadExists()) {
        return;
    }
    GStudentThread::startProgramThread(std::move(func));
    startEventLoop(exitAfter);
}

void QtGui::startBackgroundEventLoop(std::function<int()> func, bool exitAfter) {
    checkGuiThread("QtGui::startBackgroundEventLoop");
    if (GThread::programThreadExists()) {
        return;
    }
    GStudentThread::startProgramThread(std::move(func));
    startEventLoop(exitAfter);
}

void QtGui::startEventLoop(bool exitAfter) {
    checkGuiThread("QtGui::startEventLoop");
    if (app_ == nullptr) {
        error("QtGui::startEventLoop: need to initialize Qt first");
    }
    const int status = QApplication::exec();
    if (exitAfter) {
        exitGraphics(status);
    }
}

void QtGui::exitGraphics(int status) {
    if (app_ == nullptr) {
        libraryExit(status);
        // libraryExit returns only by raising when exit is disabled.
    }
    QApplication::quit();
    retiredApplication = app_;
    app_ = nullptr;
    std::exit(status);
}

void QtGui::processEventFromQueue() {
    // An exception from the work leaves through QCVLApplication::notify, which
    // ends the process with the failure report.
    GEventQueue::instance()->runNextFunction();
}
