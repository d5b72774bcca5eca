#include "system/interruptguard.h"

#include <signal.h>

#include <array>
#include <csignal>

namespace corvanecpplib {
namespace {

constexpr std::array<int, 3> kInterrupts = {SIGINT, SIGTERM, SIGHUP};

// Written by the handler, read by the thread that runs the children; a
// sig_atomic_t is all a handler may touch.
volatile std::sig_atomic_t noted = 0;

// One guard at a time: the actions the guard replaced.
std::array<struct sigaction, kInterrupts.size()> savedActions;

extern "C" void noteInterrupt(int signal) {
    noted = signal;
}

}  // namespace

InterruptGuard::InterruptGuard() {
    noted = 0;
    struct sigaction action = {};
    action.sa_handler = &noteInterrupt;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kInterrupts.size(); ++i) {
        ::sigaction(kInterrupts[i], &action, &savedActions[i]);
    }
}

InterruptGuard::~InterruptGuard() {
    for (std::size_t i = 0; i < kInterrupts.size(); ++i) {
        ::sigaction(kInterrupts[i], &savedActions[i], nullptr);
    }
}

int InterruptGuard::pendingSignal() {
    return noted;
}

void InterruptGuard::resendInterrupt(int signal) {
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace corvanecpplib
