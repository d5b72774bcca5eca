/*
 * Runs a command with its standard output on a pipe and collects the text until the pipe closes.
 * The pipe is made first, then the child's streams and signal state are described, then the child
 * is started, read to its end and waited for. Success is judged by whether text arrived, not by
 * the exit status.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

#include "system/addr2line.h"
#include "system/filedescriptor.h"
#include "system/spawnsetup_posix.h"

extern char** environ;

namespace {

// Owns one end of a pipe.
using Descriptor = corvanecpplib::FileDescriptor;

// For messages only: words are joined by blanks without quoting, so {"a b", "c"} reads "a b c".
std::string commandText(const std::vector<std::string>& command) {
    std::string text;
    for (const std::string& word : command) {
        if (!text.empty()) {
            text += ' ';
        }
        text += word;
    }
    return text;
}

}  // namespace

int runAndCapture(const std::vector<std::string>& command, std::string& output,
                  std::ostream& diagnostics) {
    output.clear();
    if (command.empty()) {
        return 1;
    }
    int ends[2];
    // Close-on-exec keeps both original ends out of the started program; the copy that adddup2
    // puts on standard output lacks the flag and stays open.
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        diagnostics << "CREATE PROCESS FAIL: " << std::strerror(errno) << "\n"
                    << commandText(command) << "\n";
        return 1;
    }
    Descriptor readEnd(ends[0]);
    Descriptor writeEnd(ends[1]);

    corvanecpplib::SpawnSetup setup;
    posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&setup.actions, writeEnd.get(), STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&setup.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The caller may be a signal handler with signals blocked or reset; the tool
    // starts with a clean mask and default actions.
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&setup.attributes, &none);
    posix_spawnattr_setsigdefault(&setup.attributes, &all);
    // The mask and the default set take effect only when these flags name them.
    posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv;
    // A copy, because argv needs writable char pointers; it must stay unchanged until the spawn
    // returns.
    std::vector<std::string> words = command;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    pid_t child = 0;
    const int failure =
        ::posix_spawnp(&child, argv[0], &setup.actions, &setup.attributes, argv.data(), environ);
    // The parent's copy has to go before reading, or the read would never see the end of the pipe.
    writeEnd.reset();
    if (failure != 0) {
        diagnostics << "CREATE PROCESS FAIL: " << std::strerror(failure) << "\n"
                    << commandText(command) << "\n";
        return 1;
    }
    // Read to the end before waiting: a child whose output fills the pipe would
    // otherwise never end.
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(readEnd.get(), buffer, sizeof buffer);
        if (n > 0) {
            // An interrupted read is retried; end of file or another error ends the loop with the
            // text gathered so far.
            output.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return output.empty() ? 1 : 0;
}
