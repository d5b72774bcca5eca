// The helpers that start processes and make directories, on POSIX systems.
#include "testsupport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>

extern char** environ;

namespace testsupport {
namespace {

// In each pair index 0 is the read end and index 1 the write end; the child reads from in and
// writes to out and err.
struct Pipes {
    int in[2];
    int out[2];
    int err[2];
};

Pipes makePipes() {
    Pipes p{};
    if (pipe(p.in) != 0 || pipe(p.out) != 0 || pipe(p.err) != 0) {
        throw std::runtime_error("pipe failed");
    }
    return p;
}

// Runs in the child. dup2 makes the copies first, then all six originals are closed: a child still
// holding in[1] would keep its own standard input from ever reaching the end.
void wireChild(const Pipes& p) {
    dup2(p.in[0], STDIN_FILENO);
    dup2(p.out[1], STDOUT_FILENO);
    dup2(p.err[1], STDERR_FILENO);
    for (int fd : {p.in[0], p.in[1], p.out[0], p.out[1], p.err[0], p.err[1]}) {
        close(fd);
    }
}

// Feeds the input and drains both outputs without deadlocking on full pipes.
ChildResult collect(pid_t pid, Pipes& p, const std::string& input) {
    // The parent gives up the child's ends. If it kept a write end of out or err, read would never
    // return 0 and the loop below would not finish.
    close(p.in[0]);
    close(p.out[1]);
    close(p.err[1]);
    // A blocking write of input larger than the pipe's free room could wait on a child that is
    // itself stuck writing output nobody reads.
    fcntl(p.in[1], F_SETFL, O_NONBLOCK);
    std::size_t written = 0;
    if (input.empty()) {
        close(p.in[1]);
        p.in[1] = -1;
    }
    ChildResult result;
    bool outOpen = true;
    bool errOpen = true;
    while (outOpen || errOpen) {
        // poll skips entries with a negative descriptor and leaves their revents 0, so closed
        // streams drop out without changing the indexes.
        pollfd fds[3] = {{outOpen ? p.out[0] : -1, POLLIN, 0},
                         {errOpen ? p.err[0] : -1, POLLIN, 0},
                         {p.in[1], POLLOUT, 0}};
        if (poll(fds, 3, -1) < 0) {
            continue;
        }
        char buf[4096];
        if (fds[0].revents) {
            const ssize_t n = read(p.out[0], buf, sizeof buf);
            if (n > 0) {
                result.out.append(buf, n);
            } else {
                outOpen = false;
            }
        }
        if (fds[1].revents) {
            const ssize_t n = read(p.err[0], buf, sizeof buf);
            if (n > 0) {
                result.err.append(buf, n);
            } else {
                errOpen = false;
            }
        }
        if (p.in[1] >= 0 && fds[2].revents) {
            const ssize_t n = write(p.in[1], input.data() + written, input.size() - written);
            if (n > 0) {
                written += n;
            }
            if (n < 0 || written == input.size()) {
                close(p.in[1]);
                p.in[1] = -1;
            }
        }
    }
    if (p.in[1] >= 0) {
        close(p.in[1]);
    }
    close(p.out[0]);
    close(p.err[0]);
    int status = 0;
    // Waiting comes after draining, since a child blocked on a full pipe could not end.
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) {
        result.exited = true;
        result.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.status = WTERMSIG(status);
    }
    return result;
}

}  // namespace

ChildResult runInChild(const std::function<void()>& body, const std::string& input) {
    // Text still buffered here would be copied by fork and flushed a second time by the child,
    // into the captured output.
    std::cout.flush();
    std::cerr.flush();
    Pipes p = makePipes();
    const pid_t pid = fork();
    if (pid == 0) {
        wireChild(p);
        body();
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        // _exit skips exit handlers and static destructors, which belong to the parent, and stream
        // flushing with them, hence the flushes above.
        _exit(0);
    }
    return collect(pid, p, input);
}

ChildResult runProgram(const std::string& path, const std::vector<std::string>& args,
                       const std::string& input, const std::vector<std::string>& extraEnv) {
    std::vector<std::string> argStore{path};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv and envp hold pointers into argStore and envStore, so neither store may grow once its
    // pointers are taken.
    for (auto& a : argStore) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
        envStore.emplace_back(*e);
    }
    envStore.insert(envStore.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (auto& e : envStore) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    // Everything that allocates is done before fork; the child then makes only system calls up to
    // execve, which matters if the parent has other threads.
    Pipes p = makePipes();
    const pid_t pid = fork();
    if (pid == 0) {
        wireChild(p);
        execve(path.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    return collect(pid, p, input);
}

ScratchDir::ScratchDir(const std::string& stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + ".XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch directory for " + stem);
    }
    path_ = pattern;
}

namespace {
const char* const kRelocatedMarker = "CVL_TEST_RELOCATED";
}  // namespace

bool inRelocatedCopy() {
    // The call below sets the marker for the copy, which stops the copy from starting copies of
    // its own.
    if (std::getenv(kRelocatedMarker) != nullptr) {
        return true;
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test->test_suite_name()) + "." + test->name();
    const ScratchDir dir("relocated-test");
    const std::string copy = dir.path() + "/" + test->test_suite_name();
    std::filesystem::copy_file("/proc/self/exe", copy);
    std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
    const ChildResult result =
        runProgram(copy, {"--gtest_filter=" + name}, "",
                   {std::string(kRelocatedMarker) + "=1", "TMPDIR=" + dir.path()});
    EXPECT_TRUE(result.exited && result.status == 0) << name << " failed in its relocated copy:\n"
                                                     << result.out << result.err;
    // GoogleTest also exits with 0 when the filter matches no test, so the status alone does not
    // show that the test ran.
    EXPECT_NE(std::string::npos, result.out.find("[  PASSED  ] 1 test."))
        << name << " did not run in its relocated copy:\n"
        << result.out;
    return false;
}

ChildResult runInChildWithPrivateTmp(const std::string& tmpRoot,
                                     const std::function<void()>& body) {
    return runInChild([&tmpRoot, &body] {
        // The new namespace belongs to the child alone. Mounts are made private before the bind so
        // that it does not propagate back to the parent's /tmp.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(tmpRoot.c_str(), "/tmp", nullptr, MS_BIND, nullptr) != 0) {
            std::cout.flush();
            _exit(kNoPrivateTmp);
        }
        body();
    });
}

}  // namespace testsupport
