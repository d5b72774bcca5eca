#include "judge/sandboxchild.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

namespace {

// Above every descriptor the child sets up, so moving one never overwrites another.
const int kHighFd = 16;

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) {
        result.push_back(s.data());
    }
    result.push_back(nullptr);
    return result;
}

[[noreturn]] void fail(int failureFd) {
    const int error = errno;
    if (::write(failureFd, &error, sizeof error) < 0) {
        // The parent sees the exit status alone.
    }
    ::_exit(127);
}

bool setLimit(int resource, rlim_t soft, rlim_t hard) {
    const struct rlimit limit { soft, hard };
    return ::setrlimit(resource, &limit) == 0;
}

// Only system calls from here on (see the header).
[[noreturn]] void becomeChild(const ChildPlan& plan, const ChildFds& fds, char* const* argv,
                              char* const* envp, const rlim_t* limits) {
    // Fresh copies first, so that setting up 0 to 5 overwrites no source.
    const int sources[] = {fds.input, fds.output, fds.output, fds.answer, fds.status, fds.failure};
    int fresh[6];
    for (int i = 0; i < 6; ++i) {
        fresh[i] = sources[i] < 0 ? -1 : ::fcntl(sources[i], F_DUPFD, kHighFd);
    }
    const int failure = 5;
    if (::dup3(fresh[5], failure, O_CLOEXEC) < 0) {
        ::_exit(127);
    }
    for (int fd = 0; fd < 5; ++fd) {
        if (fresh[fd] < 0) {
            ::close(fd);
        } else if (::dup2(fresh[fd], fd) < 0) {
            fail(failure);
        }
    }
    ::syscall(SYS_close_range, failure + 1, ~0U, 0);

    // The judge's blocked or ignored signals would otherwise outlive exec.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int signum = 1; signum < NSIG; ++signum) {
        ::signal(signum, SIG_DFL);
    }
    ::setsid();

    if (!setLimit(RLIMIT_AS, limits[0], limits[0]) ||
        !setLimit(RLIMIT_FSIZE, limits[1], limits[1]) ||
        !setLimit(RLIMIT_NPROC, limits[2], limits[2]) || !setLimit(RLIMIT_CORE, 0, 0) ||
        !setLimit(RLIMIT_CPU, limits[3], limits[3] + 1)) {
        fail(failure);
    }
    if (plan.uid >= 0) {
        const auto id = static_cast<uid_t>(plan.uid);
        if (::setgroups(0, nullptr) != 0 || ::setgid(id) != 0 || ::setuid(id) != 0) {
            fail(failure);
        }
    }
    if (!plan.folder.empty() && ::chdir(plan.folder.c_str()) != 0) {
        fail(failure);
    }
    ::execve(argv[0], argv, envp);
    fail(failure);
}

void writeInt(int fd, int value) {
    if (::write(fd, &value, sizeof value) != sizeof value) {
        // The parent reads a short report as the keeper's end.
    }
}

// The keeper: reaps the worker and then everything the run orphaned (bubblewrap's
// init outlives its monitor by a moment), so no zombie of the run is left to count
// against its uid's process limit where the machine's init does not reap.
[[noreturn]] void keep(const ChildPlan& plan, const ChildFds& fds, char* const* argv,
                       char* const* envp, const rlim_t* limits) {
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    const pid_t worker = ::fork();
    if (worker == 0) {
        becomeChild(plan, fds, argv, envp, limits);
    }
    const int report = fds.report;
    for (int fd = 0; fd < report; ++fd) {
        ::close(fd);
    }
    ::syscall(SYS_close_range, report + 1, ~0U, 0);
    writeInt(report, worker);
    if (worker < 0) {
        ::_exit(1);
    }
    int status = 0;
    while (::waitpid(worker, &status, 0) < 0 && errno == EINTR) {
    }
    writeInt(report, status);
    while (::wait(nullptr) > 0 || errno == EINTR) {
    }
    ::_exit(0);
}

}  // namespace

pid_t startChild(const ChildPlan& plan, const ChildFds& fds) {
    std::vector<std::string> argvStrings = plan.argv;
    std::vector<std::string> envStrings = plan.environment;
    const std::vector<char*> argv = pointers(argvStrings);
    const std::vector<char*> envp = pointers(envStrings);
    // A second of CPU past the wall-clock limit: the parent's kill comes first, this
    // is for a parent that cannot deliver it.
    const rlim_t limits[] = {static_cast<rlim_t>(plan.limits.memoryBytes),
                             static_cast<rlim_t>(plan.limits.fileBytes),
                             static_cast<rlim_t>(plan.limits.processes),
                             static_cast<rlim_t>(std::ceil(plan.limits.seconds)) + 1};
    const pid_t pid = ::fork();
    if (pid == 0) {
        keep(plan, fds, argv.data(), envp.data(), limits);
    }
    return pid;
}
