/*
 * Runs one child in its own process group and polls it until it ends by itself or is stopped by an
 * interrupt, the output limit or the time limit. Streams, folder, group and signal state are set
 * up before the spawn, and the outcome is filled in as the loop leaves. Each way of stopping goes
 * through endGroup, which kills the group and collects the child.
 */
#include "system/childprocess.h"
#include "system/interruptguard.h"
#include "system/spawnsetup_posix.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;  // the caller's environment, handed on to the child

namespace corvanecpplib {
namespace {

// How often a running child is looked at: short against the time a script takes,
// long enough to cost nothing measurable.
constexpr std::chrono::milliseconds kPollInterval(5);

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void recordEnd(int waitStatus, ChildOutcome& outcome) {
    // An exit with status 3 gives exited = true and exitStatus = 3; a death by SIGSEGV leaves
    // exited false and sets signal.
    if (WIFEXITED(waitStatus)) {
        outcome.exited = true;
        outcome.exitStatus = WEXITSTATUS(waitStatus);
    } else if (WIFSIGNALED(waitStatus)) {
        outcome.signal = WTERMSIG(waitStatus);
    }
}

// The caller's environment with the request's settings put over it.
std::vector<std::string> childEnvironment(const std::vector<std::string>& settings) {
    std::vector<std::string> variables;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // The name keeps its "=", so "PATH=/bin" is compared as "PATH=": the setting "PATH=/opt"
        // replaces it, while "PATHS=/opt" does not.
        const std::string name = variable.substr(0, variable.find('=') + 1);
        bool replaced = false;
        for (const std::string& setting : settings) {
            replaced = replaced || setting.compare(0, name.size(), name) == 0;
        }
        if (!replaced) {
            variables.push_back(variable);
        }
    }
    variables.insert(variables.end(), settings.begin(), settings.end());
    return variables;
}

// The pointers borrow the words' own storage, so the vector must outlive them and stay unchanged.
// The closing null marks the end of the list for posix_spawn.
std::vector<char*> pointersTo(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) {
        pointers.push_back(word.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Whether the file has grown past limit bytes (never, for no limit).
bool grownPast(const std::string& path, std::uintmax_t limit) {
    struct stat status = {};
    // A file that can't be examined counts as within the limit. The limit itself is allowed: with
    // 100, a size of 100 goes on and 101 ends the child. The size is only seen once per poll, so
    // the file can pass the limit by whatever is written in between.
    return limit > 0 && ::stat(path.c_str(), &status) == 0 &&
           static_cast<std::uintmax_t>(status.st_size) > limit;
}

// Ends the child with its whole group and collects it.
void endGroup(pid_t child, int& waitStatus) {
    ::kill(-child, SIGKILL);
    // Blocks until the killed child is collected, so no zombie remains. Callers don't pass this
    // status to recordEnd, which leaves exited false and signal 0 for a child that was stopped.
    while (::waitpid(child, &waitStatus, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

ChildOutcome runChildProcess(const ChildRequest& request) {
    ChildOutcome outcome;
    if (request.arguments.empty()) {
        outcome.startError = "no program to run";
        return outcome;
    }
    SpawnSetup setup;
    const std::string input = request.inputFile.empty() ? "/dev/null" : request.inputFile;
    const std::string output = request.outputFile.empty() ? "/dev/null" : request.outputFile;
    posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&setup.actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Comes after standard output is opened, since the actions run in order. Sharing one open file
    // gives both streams one write position, so neither overwrites the other.
    posix_spawn_file_actions_adddup2(&setup.actions, STDOUT_FILENO, STDERR_FILENO);
    // Added after the opens, so relative input and output paths are resolved from the caller's
    // folder, the same one grownPast uses.
    if (!request.workingFolder.empty()) {
        posix_spawn_file_actions_addchdir_np(&setup.actions, request.workingFolder.c_str());
    }
    // A group of its own (so that its children can be ended with it), a clean signal
    // mask and default signal actions.
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    // Group 0 means a new group numbered by the child's own pid, which is what makes kill(-child)
    // reach it.
    posix_spawnattr_setpgroup(&setup.attributes, 0);
    posix_spawnattr_setsigmask(&setup.attributes, &none);
    posix_spawnattr_setsigdefault(&setup.attributes, &all);
    posix_spawnattr_setflags(
        &setup.attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> words = request.arguments;
    const std::vector<char*> argv = pointersTo(words);
    std::vector<std::string> variables = childEnvironment(request.environment);
    const std::vector<char*> envp = pointersTo(variables);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    // Unlike posix_spawnp, this does no PATH lookup. The error comes back as the return value, not
    // in errno.
    const int failure =
        ::posix_spawn(&child, argv[0], &setup.actions, &setup.attributes, argv.data(), envp.data());
    if (failure != 0) {
        outcome.startError = std::strerror(failure);
        return outcome;
    }
    outcome.started = true;
    int waitStatus = 0;
    while (true) {
        // WNOHANG gives 0 while the child runs. Asking this first means a child that has already
        // ended is recorded as ended, even if a limit has passed meanwhile.
        const pid_t ended = ::waitpid(child, &waitStatus, WNOHANG);
        if (ended == child) {
            recordEnd(waitStatus, outcome);
            break;
        }
        // The child can't be waited for, so its ending stays unknown: exited is false and signal
        // is 0.
        if (ended < 0 && errno != EINTR) {
            break;
        }
        if (InterruptGuard::pendingSignal() != 0) {
            endGroup(child, waitStatus);
            outcome.interrupted = InterruptGuard::pendingSignal();
            break;
        }
        if (grownPast(output, request.outputLimitBytes)) {
            endGroup(child, waitStatus);
            outcome.outputTooLarge = true;
            break;
        }
        // Tested last, so an interrupt or an oversized output found in the same round is reported
        // instead. A timeout of 0 stops a child still running in the first round.
        if (secondsSince(start) >= request.timeoutSeconds) {
            endGroup(child, waitStatus);
            outcome.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    // Whatever the child left running in its group goes with it.
    ::kill(-child, SIGKILL);
    outcome.seconds = secondsSince(start);
    return outcome;
}

}  // namespace corvanecpplib
