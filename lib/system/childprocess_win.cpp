// Running a child program on Windows: CreateProcessA from a quoted word vector, its
// standard streams on files, inside a job object so that ending it after the time
// limit also ends every process it started.
#include "system/childprocess.h"

#include <windows.h>

#include <chrono>
#include <csignal>

#include "system/commandline_win.h"
#include "system/winhandle_win.h"

namespace corvanecpplib {
namespace {

using Handle = WinHandle;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A process that ended through an unhandled fault exits with the fault's code; it
// is reported as the signal the failure report names for that code.
void recordEnd(DWORD code, ChildOutcome& outcome) {
    switch (code) {
        case 0xC0000005:  // access violation
        case 0xC0000006:  // in-page error
            outcome.signal = SIGSEGV;
            return;
        case 0xC000001D:  // illegal instruction
        case 0xC0000096:  // privileged instruction
            outcome.signal = SIGILL;
            return;
        default:
            break;
    }
    if ((code >= 0xC000008D && code <= 0xC0000091) || (code >= 0xC0000093 && code <= 0xC0000095)) {
        outcome.signal = SIGFPE;
    } else if (code == 0xC0000092 || code == 0xC00000FD || code == 0xC0000409) {
        outcome.signal = SIGABRT;  // stack overflow, stack check, fail-fast
    } else {
        outcome.exited = true;
        outcome.exitStatus = static_cast<int>(code);
    }
}

// The caller's environment with the request's settings put over it, as the block
// of zero-ended "NAME=value" texts that CreateProcessA takes.
std::string environmentBlock(const std::vector<std::string>& settings) {
    std::string block;
    char* strings = ::GetEnvironmentStringsA();
    for (const char* entry = strings; entry != nullptr && *entry != '\0';
         entry += std::char_traits<char>::length(entry) + 1) {
        const std::string variable = entry;
        const std::string name = variable.substr(0, variable.find('=', 1) + 1);
        bool replaced = false;
        for (const std::string& setting : settings) {
            replaced = replaced || setting.compare(0, name.size(), name) == 0;
        }
        if (!replaced) {
            block += variable;
            block += '\0';
        }
    }
    if (strings != nullptr) {
        ::FreeEnvironmentStringsA(strings);
    }
    for (const std::string& setting : settings) {
        block += setting;
        block += '\0';
    }
    block += '\0';
    return block;
}

}  // namespace

ChildOutcome runChildProcess(const ChildRequest& request) {
    ChildOutcome outcome;
    if (request.arguments.empty()) {
        outcome.startError = "no program to run";
        return outcome;
    }
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const std::string inputName = request.inputFile.empty() ? "NUL" : request.inputFile;
    const std::string outputName = request.outputFile.empty() ? "NUL" : request.outputFile;
    const Handle input(::CreateFileA(inputName.c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    const Handle output(::CreateFileA(outputName.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!input.valid() || !output.valid()) {
        outcome.startError = windowsErrorText(::GetLastError());
        return outcome;
    }
    const Handle job(::CreateJobObjectA(nullptr, nullptr));
    if (job.valid()) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        ::SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits,
                                  sizeof limits);
    }

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.get();
    startup.hStdOutput = output.get();
    startup.hStdError = output.get();
    std::string commandLine = windowsCommandLine(request.arguments);
    std::string environment = environmentBlock(request.environment);
    PROCESS_INFORMATION started{};
    const auto start = std::chrono::steady_clock::now();
    // Suspended until it is in the job, so nothing it starts escapes the job.
    if (!::CreateProcessA(request.arguments[0].c_str(), &commandLine[0], nullptr, nullptr, TRUE,
                          CREATE_NO_WINDOW | CREATE_SUSPENDED, &environment[0],
                          request.workingFolder.empty() ? nullptr : request.workingFolder.c_str(),
                          &startup, &started)) {
        outcome.startError = windowsErrorText(::GetLastError());
        return outcome;
    }
    const Handle process(started.hProcess);
    const Handle thread(started.hThread);
    if (job.valid()) {
        ::AssignProcessToJobObject(job.get(), process.get());
    }
    ::ResumeThread(thread.get());
    outcome.started = true;

    const double limitMs = request.timeoutSeconds * 1000.0;
    const DWORD wait = limitMs >= static_cast<double>(INFINITE - 1)
                           ? INFINITE - 1
                           : static_cast<DWORD>(limitMs < 0 ? 0 : limitMs);
    if (::WaitForSingleObject(process.get(), wait) == WAIT_TIMEOUT) {
        if (job.valid()) {
            ::TerminateJobObject(job.get(), 1);
        }
        ::TerminateProcess(process.get(), 1);
        ::WaitForSingleObject(process.get(), INFINITE);
        outcome.timedOut = true;
    } else {
        DWORD code = 0;
        ::GetExitCodeProcess(process.get(), &code);
        recordEnd(code, outcome);
    }
    // Whatever the child left running in its job goes with it.
    if (job.valid()) {
        ::TerminateJobObject(job.get(), 1);
    }
    outcome.seconds = secondsSince(start);
    return outcome;
}

}  // namespace corvanecpplib
