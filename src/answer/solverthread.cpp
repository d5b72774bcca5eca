#include "answer/solverthread.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// The program thread's stack size (lib/system/gstudentthread.cpp).
constexpr std::size_t kSolverStack = 256u * 1024 * 1024;
constexpr std::size_t kSignalStack = 64 * 1024;
// Accesses this far below the lowest stack page still count as running into the
// guard: a large frame can skip past the guard pages themselves.
constexpr std::uintptr_t kGuardSlack = 1024 * 1024;

// Read by the fault handler, which may touch nothing that needs initialising.
std::uintptr_t solverStackLow = 0;
std::uintptr_t solverGuardSize = 0;
int noteFd = -1;
char note[64];
std::size_t noteLength = 0;

void onFault(int signum, siginfo_t* info, void*) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    const std::uintptr_t below = solverGuardSize + kGuardSlack;
    if (solverStackLow != 0 && address + below >= solverStackLow &&
        address < solverStackLow + solverGuardSize) {
        if (::write(noteFd, note, noteLength) < 0) {
            // The one watching still sees the signal.
        }
    }
    ::signal(signum, SIG_DFL);
    ::raise(signum);
}

struct Job {
    const std::function<void()>* solve;
};

void* solverThread(void* argument) {
    const std::function<void()>& solve = *static_cast<Job*>(argument)->solve;
    // The signal stack is this thread's own: the handler must run when this
    // thread's stack is the one used up.
    const std::unique_ptr<char[]> altMemory(new char[kSignalStack]);
    stack_t alt{};
    alt.ss_sp = altMemory.get();
    alt.ss_size = kSignalStack;
    ::sigaltstack(&alt, nullptr);
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        void* low = nullptr;
        std::size_t size = 0;
        std::size_t guard = 0;
        pthread_attr_getstack(&attributes, &low, &size);
        pthread_attr_getguardsize(&attributes, &guard);
        solverStackLow = reinterpret_cast<std::uintptr_t>(low);
        solverGuardSize = std::max<std::uintptr_t>(guard, ::sysconf(_SC_PAGESIZE));
        pthread_attr_destroy(&attributes);
    }
    struct sigaction action {};
    action.sa_sigaction = onFault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGSEGV, &action, nullptr);
    ::sigaction(SIGBUS, &action, nullptr);
    solve();
    return nullptr;
}

}  // namespace

bool runOnSolverThread(const std::function<void()>& solve, int fd,
                       const std::string& overflowNote) {
    noteFd = fd;
    noteLength = std::min(overflowNote.size(), sizeof note);
    std::memcpy(note, overflowNote.data(), noteLength);
    Job job{&solve};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kSolverStack);
    pthread_t thread;
    const bool started = pthread_create(&thread, &attributes, solverThread, &job) == 0;
    pthread_attr_destroy(&attributes);
    if (started) {
        pthread_join(thread, nullptr);
    }
    return started;
}
