// The symbol tool run on Windows: CreateProcessA with its output read from a pipe.
#include <windows.h>

#include <ostream>

#include "system/addr2line.h"
#include "system/commandline_win.h"
#include "system/winhandle_win.h"

namespace {

using Handle = corvanecpplib::WinHandle;

void reportStartFailure(std::ostream& diagnostics, DWORD code, const std::string& command) {
    diagnostics << "CREATE PROCESS FAIL: " << corvanecpplib::windowsErrorText(code) << "\n"
                << command << "\n";
}

}  // namespace

int runAndCapture(const std::vector<std::string>& command, std::string& output,
                  std::ostream& diagnostics) {
    output.clear();
    if (command.empty()) {
        return 1;
    }
    std::string commandLine = corvanecpplib::windowsCommandLine(command);
    // The child inherits only the pipe's writing end and the empty input.
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    Handle readEnd;
    Handle writeEnd;
    if (!::CreatePipe(readEnd.out(), writeEnd.out(), &inheritable, 0) ||
        !::SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0)) {
        reportStartFailure(diagnostics, ::GetLastError(), commandLine);
        return 1;
    }
    Handle input(::CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               &inheritable, OPEN_EXISTING, 0, nullptr));
    Handle discard(::CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 &inheritable, OPEN_EXISTING, 0, nullptr));

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.get();
    startup.hStdOutput = writeEnd.get();
    startup.hStdError = discard.get();
    PROCESS_INFORMATION started{};
    // lpApplicationName stays null so that a bare name is looked up on the PATH.
    if (!::CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                          nullptr, nullptr, &startup, &started)) {
        reportStartFailure(diagnostics, ::GetLastError(), commandLine);
        return 1;
    }
    Handle process(started.hProcess);
    Handle thread(started.hThread);
    // Only the child holds the writing end now, so the read ends when the child does.
    writeEnd.reset();
    // Read to the end before waiting: a child whose output fills the pipe would
    // otherwise never end.
    char buffer[4096];
    DWORD n = 0;
    while (::ReadFile(readEnd.get(), buffer, sizeof buffer, &n, nullptr) && n > 0) {
        output.append(buffer, n);
    }
    ::WaitForSingleObject(process.get(), INFINITE);
    return output.empty() ? 1 : 0;
}
