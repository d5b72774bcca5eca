// The failure report's platform layer on Windows. Processor faults that nothing
// handled reach the process's unhandled-exception filter, which maps the exception
// code to the signal the report names; the C runtime's signals (abort's SIGABRT, a
// raised SIGSEGV...) reach the report through the C `signal` hooks.
#include <windows.h>

#include <csignal>
#include <cstdlib>

#include "system/failurehandlers.h"
#include "system/failurereport.h"
#include "system/signalhooks.h"
#include "system/stackcapture.h"

namespace corvanecpplib {
namespace {

// Stack kept back on every thread for the filter to run on after a stack overflow.
constexpr ULONG kOverflowReserve = 64 * 1024;
// Fault codes without a signal of their own: the report's default name.
constexpr int kUnknownFaultCode = static_cast<int>(0xCAFEBABEu);
// The status of a process ended as abort ends it.
constexpr int kAbortStatus = 3;

int signalForException(DWORD code) {
    switch (code) {
        case EXCEPTION_ACCESS_VIOLATION:  // 0xC0000005
        case EXCEPTION_IN_PAGE_ERROR:     // 0xC0000006
            return SIGSEGV;
        case EXCEPTION_ILLEGAL_INSTRUCTION:  // 0xC000001D
        case EXCEPTION_PRIV_INSTRUCTION:     // 0xC0000096
            return SIGILL;
        case EXCEPTION_FLT_STACK_CHECK:  // 0xC0000092
        case EXCEPTION_STACK_OVERFLOW:   // 0xC00000FD
            return kStackOverflowSignal;
        default:
            break;
    }
    // 0xC000008D to 0xC0000091 and 0xC0000093 to 0xC0000095: floating-point and
    // integer arithmetic.
    if ((code >= 0xC000008D && code <= 0xC0000091) || (code >= 0xC0000093 && code <= 0xC0000095)) {
        return SIGFPE;
    }
    return kUnknownFaultCode;
}

DWORD WINAPI reportOnFreshStack(LPVOID parameter) {
    corvaneCppLibSignalHandler(static_cast<int>(reinterpret_cast<std::intptr_t>(parameter)));
    return 0;
}

}  // namespace

const std::vector<int>& hookedSignals() {
    static const std::vector<int> signals{SIGSEGV, SIGILL, SIGFPE, SIGABRT};
    return signals;
}

void installSignalStackForThisThread() {
    thread_local bool reserved = false;
    if (!reserved) {
        ULONG size = kOverflowReserve;
        reserved = ::SetThreadStackGuarantee(&size) != FALSE;
    }
}

}  // namespace corvanecpplib

// The process's unhandled-exception filter: records the fault's frames for the
// call-stack listing and hands over to the report, then lets the system end the
// process.
LONG WINAPI topLevelExceptionFilter(EXCEPTION_POINTERS* pointers) {
    const DWORD exceptionCode = pointers != nullptr && pointers->ExceptionRecord != nullptr
                                    ? pointers->ExceptionRecord->ExceptionCode
                                    : 0;
    const int code = corvanecpplib::signalForException(exceptionCode);
    if (pointers != nullptr && pointers->ContextRecord != nullptr) {
        stacktrace::FrameAddresses frames;
        stacktrace::captureFaultStack(pointers->ContextRecord, code == kStackOverflowSignal,
                                      frames);
        if (frames.count > 0) {
            stacktrace::recordFault(frames);
        }
    }
    if (code == kStackOverflowSignal) {
        // What is left of an exhausted stack is too little for the report.
        const HANDLE thread =
            ::CreateThread(nullptr, 0, &corvanecpplib::reportOnFreshStack,
                           reinterpret_cast<LPVOID>(static_cast<std::intptr_t>(code)), 0, nullptr);
        if (thread != nullptr) {
            ::WaitForSingleObject(thread, INFINITE);
            ::CloseHandle(thread);
        }
    } else {
        corvaneCppLibSignalHandler(code);
    }
    return EXCEPTION_EXECUTE_HANDLER;
}

namespace corvanecpplib {

void hookFatalSignals() {
    stacktrace::prepareCapture();
    // No system dialog for a missing disk or a failed critical call.
    ::SetErrorMode(SEM_FAILCRITICALERRORS);
    ::SetUnhandledExceptionFilter(&topLevelExceptionFilter);
    for (int signum : hookedSignals()) {
        std::signal(signum, &corvaneCppLibSignalHandler);
    }
}

void resetFatalSignals() {
    for (int signum : hookedSignals()) {
        std::signal(signum, SIG_DFL);
    }
}

void raiseOutputLimitSignal() {
    // The C runtime raises only its own signals, and 10 is not one of them. Signal
    // 10 is not among the hooked signals, so its default action ends the process
    // at once, unreported; ending here the way abort does is the same outcome.
    std::_Exit(kAbortStatus);
}

}  // namespace corvanecpplib
