#include "system/failurehold.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>

#include "system/gthread.h"

namespace corvanecpplib {

namespace {

// A holding thread writes to the first pipe; the GUI thread, told by a socket
// notifier, runs the failure hook. Closing the window writes to the second pipe,
// which the holding thread is blocked reading.
int failedPipe[2] = {-1, -1};
int releasePipe[2] = {-1, -1};
std::atomic<bool> armed{false};
std::atomic<bool> held{false};
pthread_t guiThread;

bool makePipe(int fds[2]) {
    if (::pipe(fds) != 0) {
        return false;
    }
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(fds[1], F_SETFD, FD_CLOEXEC);
    return true;
}

}  // namespace

void armFailureHold(std::function<void()> onFailure) {
    if (armed || !makePipe(failedPipe) || !makePipe(releasePipe)) {
        return;
    }
    GThread::runOnQtGuiThread([&onFailure] {
        guiThread = ::pthread_self();
        // Owned by the application object; it lives as long as the event loop.
        auto* notifier =
            new QSocketNotifier(failedPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated,
                         [notifier, hook = std::move(onFailure)] {
                             notifier->setEnabled(false);
                             char byte = 0;
                             (void)::read(failedPipe[0], &byte, 1);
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
    if (!armed || ::pthread_equal(::pthread_self(), guiThread)) {
        return;
    }
    held = true;
    const char byte = 1;
    while (::write(failedPipe[1], &byte, 1) < 0 && errno == EINTR) {
    }
    char answer = 0;
    while (::read(releasePipe[0], &answer, 1) < 0 && errno == EINTR) {
    }
}

void releaseFailureHold() {
    if (!held) {
        return;
    }
    const char byte = 1;
    while (::write(releasePipe[1], &byte, 1) < 0 && errno == EINTR) {
    }
}

}  // namespace corvanecpplib
