/*
 * Keeps the guard's interface usable while leaving every signal action untouched.
 */
#include "system/interruptguard.h"

#include <csignal>

namespace corvanecpplib {

InterruptGuard::InterruptGuard() = default;

InterruptGuard::~InterruptGuard() = default;

int InterruptGuard::pendingSignal() {
    return 0;
}

void InterruptGuard::resendInterrupt(int signal) {
    // Not reached by a caller that resends only a nonzero pendingSignal.
    std::raise(signal);
}

}  // namespace corvanecpplib
