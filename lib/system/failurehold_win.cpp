// The failure hold on Windows: two event objects in place of the POSIX pipes. The
// GUI thread learns of a failure through a QWinEventNotifier on the first; the
// holding thread waits on the second until the window is closed.
#include "system/failurehold.h"

#include <windows.h>

#include <QCoreApplication>
#include <QWinEventNotifier>
#include <atomic>

#include "system/gthread.h"

namespace corvanecpplib {

namespace {

HANDLE failedEvent = nullptr;   // auto-reset: set once by the failing thread
HANDLE releaseEvent = nullptr;  // manual reset: stays set once the window is closed
std::atomic<bool> armed{false};
std::atomic<bool> held{false};
std::atomic<DWORD> guiThreadId{0};

}  // namespace

void armFailureHold(std::function<void()> onFailure) {
    if (armed) {
        return;
    }
    // Process-lifetime events, closed by the system when the process ends.
    failedEvent = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);
    releaseEvent = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (failedEvent == nullptr || releaseEvent == nullptr) {
        return;
    }
    GThread::runOnQtGuiThread([&onFailure] {
        guiThreadId = ::GetCurrentThreadId();
        // Owned by the application object; it lives as long as the event loop.
        auto* notifier = new QWinEventNotifier(failedEvent, QCoreApplication::instance());
        QObject::connect(notifier, &QWinEventNotifier::activated,
                         [notifier, hook = std::move(onFailure)] {
                             notifier->setEnabled(false);
                             if (hook) {
                                 hook();
                             }
                         });
    });
    armed = true;
}

bool failureIsHeld() {
    return held;
}

void holdAfterFailure() {
    if (!armed || ::GetCurrentThreadId() == guiThreadId) {
        return;
    }
    held = true;
    ::SetEvent(failedEvent);
    ::WaitForSingleObject(releaseEvent, INFINITE);
}

void releaseFailureHold() {
    if (!held) {
        return;
    }
    ::SetEvent(releaseEvent);
}

}  // namespace corvanecpplib
