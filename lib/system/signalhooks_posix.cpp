#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <memory>

#include "system/failurehandlers.h"
#include "system/failurereport.h"
#include "system/signalhooks.h"
#include "system/stackcapture.h"

namespace corvanecpplib {
namespace {

// Large enough for the report's stream output and the call-stack listing.
constexpr std::size_t kSignalStackSize = 256 * 1024;
// Accesses this far below the lowest stack page still count as running into the
// guard: a large frame can skip past the guard pages themselves.
constexpr std::uintptr_t kGuardSlack = 64 * 1024;

class ThreadSignalStack;

// What the handler reads: a trivially destructible thread-local, so touching it in
// a signal handler never runs thread-local initialisation.
thread_local const ThreadSignalStack* threadStack = nullptr;

// Owns one thread's alternate signal stack and its stack bounds.
class ThreadSignalStack {
  public:
    ThreadSignalStack() : memory_(new char[kSignalStackSize]) {
        stack_t alt{};
        alt.ss_sp = memory_.get();
        alt.ss_size = kSignalStackSize;
        alt.ss_flags = 0;
        installed_ = sigaltstack(&alt, nullptr) == 0;
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) == 0) {
            void* addr = nullptr;
            std::size_t size = 0;
            std::size_t guard = 0;
            if (pthread_attr_getstack(&attr, &addr, &size) == 0) {
                stackLow_ = reinterpret_cast<std::uintptr_t>(addr);
            }
            if (pthread_attr_getguardsize(&attr, &guard) == 0) {
                guardSize_ = std::max<std::uintptr_t>(guard, sysconf(_SC_PAGESIZE));
            }
            pthread_attr_destroy(&attr);
        }
    }

    ~ThreadSignalStack() {
        threadStack = nullptr;
        if (installed_) {
            stack_t alt{};
            alt.ss_flags = SS_DISABLE;
            sigaltstack(&alt, nullptr);
        }
    }

    ThreadSignalStack(const ThreadSignalStack&) = delete;
    ThreadSignalStack& operator=(const ThreadSignalStack&) = delete;

    // The guard lies just below the lowest usable stack address; depending on the
    // C library the reported stack may include the guard pages, so both sides of
    // the boundary are checked.
    bool isGuardAddress(std::uintptr_t address) const {
        if (stackLow_ == 0) {
            return false;
        }
        const std::uintptr_t below = guardSize_ + kGuardSlack;
        const std::uintptr_t from = stackLow_ > below ? stackLow_ - below : 0;
        return address >= from && address < stackLow_ + guardSize_;
    }

  private:
    std::unique_ptr<char[]> memory_;
    bool installed_ = false;
    std::uintptr_t stackLow_ = 0;
    std::uintptr_t guardSize_ = 0;
};

thread_local std::unique_ptr<ThreadSignalStack> ownedStack;

}  // namespace

const std::vector<int>& hookedSignals() {
    static const std::vector<int> signals{SIGSEGV, SIGILL, SIGFPE, SIGABRT};
    return signals;
}

void installSignalStackForThisThread() {
    if (!ownedStack) {
        ownedStack = std::make_unique<ThreadSignalStack>();
        threadStack = ownedStack.get();
    }
}

}  // namespace corvanecpplib

// Plays the part of the unhandled-fault filter: decides whether a fault is a stack
// overflow (an access in the current thread's stack guard region), records the
// fault's frames for the call-stack listing, and hands over to the report.
// Allocates nothing: the heap may be what failed.
void topLevelExceptionFilter(int signum, siginfo_t* info, void* context) {
    int code = signum;
    const corvanecpplib::ThreadSignalStack* stack = corvanecpplib::threadStack;
    if (signum == SIGSEGV && info != nullptr && stack != nullptr &&
        stack->isGuardAddress(reinterpret_cast<std::uintptr_t>(info->si_addr))) {
        code = kStackOverflowSignal;
    }
    if (context != nullptr) {
        stacktrace::FrameAddresses frames;
        stacktrace::captureFaultStack(context, code == kStackOverflowSignal, frames);
        if (frames.count > 0) {
            stacktrace::recordFault(frames);
        }
    }
    corvaneCppLibSignalHandler(code);
}

namespace corvanecpplib {

void hookFatalSignals() {
    stacktrace::prepareCapture();
    struct sigaction action {};
    action.sa_sigaction = &topLevelExceptionFilter;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signum : hookedSignals()) {
        sigaction(signum, &action, nullptr);
    }
}

void raiseOutputLimitSignal() {
    std::raise(kOutputLimitSignal);
}

void resetFatalSignals() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signum : hookedSignals()) {
        sigaction(signum, &action, nullptr);
    }
}

}  // namespace corvanecpplib
