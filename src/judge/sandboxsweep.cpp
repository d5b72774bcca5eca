#include "judge/sandboxsweep.h"

#include <dirent.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Two seconds of looking, for a parent that never reaps what was killed.
const int kTries = 2000;
const useconds_t kPause = 1000;

// One kill(-1) as `uid`, from a child that becomes it.
void killAllAs(uid_t uid) {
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

// Whether a process with the real uid `uid` is still in /proc (a zombie included:
// it still counts against the uid's process limit).
bool anyProcessOf(uid_t uid) {
    DIR* const proc = ::opendir("/proc");
    if (proc == nullptr) {
        return false;
    }
    bool found = false;
    while (const dirent* entry = ::readdir(proc)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9') {
            continue;
        }
        std::ifstream status(std::string("/proc/") + entry->d_name + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("Uid:", 0) == 0) {
                found = std::strtoul(line.c_str() + 4, nullptr, 10) == uid;
                break;
            }
        }
        if (found) {
            break;
        }
    }
    ::closedir(proc);
    return found;
}

}  // namespace

void killEveryProcessOf(uid_t uid) {
    for (int tries = 0; tries < kTries; ++tries) {
        killAllAs(uid);
        if (!anyProcessOf(uid)) {
            return;
        }
        ::usleep(kPause);
    }
}

void killProcessGroup(pid_t group) {
    if (group <= 0) {
        return;
    }
    for (int tries = 0; tries < kTries && ::kill(-group, SIGKILL) == 0; ++tries) {
        ::usleep(kPause);
    }
}
