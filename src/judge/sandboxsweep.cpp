#include "judge/sandboxsweep.h"

#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

void killEveryProcessOf(uid_t uid) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) {
            ::_exit(1);
        }
        ::kill(-1, SIGKILL);
        ::_exit(0);
    }
    if (pid > 0) {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

void killProcessGroup(pid_t group) {
    if (group > 0) {
        ::kill(-group, SIGKILL);
    }
}
