/*
 * Runs each check in a forked child and makes a CaseOutcome of what comes back: the solver's
 * printing on one pipe, a letter and a text on the other, and the exit status. runCases keeps
 * several RunningCase objects going, waits on all their descriptors with one poll and calls step()
 * on each until it is done. finish() then weighs the letter against the exit status to name the
 * kind of end.
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>

#include "answer/solverthread.h"
#include "solverchild.h"

namespace testsupport {
#ifdef CVL_SANITIZED
// A build with sanitizers runs many times slower than the students' own: a case
// that returns in time there is given as many times longer here.
const double kBuildSlowness = 10;
#else
const double kBuildSlowness = 1;
#endif

namespace {

using Clock = std::chrono::steady_clock;

// What the child writes on its report pipe: one letter, then the text.
constexpr char kReturned = 'R';
constexpr char kThrew = 'X';
constexpr char kOverflowed = 'S';

// Set in the child after the fork, so the parent's copy stays -1. It is a global so that runCheck
// can reach it from the solver's thread.
int reportFd = -1;

// One write may take only part of the text, so the loop carries on from where the last one
// stopped.
void writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

// On the solver's thread (answer/solverthread.h): the check's report, or its exception's.
void runCheck(const CaseCheck& check) {
    try {
        // Nothing is written until check() has returned, so a check that is cut short leaves no
        // 'R' on the pipe.
        writeAll(reportFd, kReturned + check());
    } catch (const std::exception& ex) {
        writeAll(reportFd, kThrew + std::string(ex.what()));
    } catch (...) {
        writeAll(reportFd, kThrew + std::string("(not a std::exception, so it has no message)"));
    }
    // runChild ends in _exit, which does not flush: without these calls, text still in a buffer
    // would be lost.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
}

// Never returns, as the child would otherwise carry on with its copy of the parent's test run.
// _exit also skips the exit handlers inherited from the parent.
[[noreturn]] void runChild(const CaseCheck& check, int outFd, int reportWriteFd) {
    // With /dev/null as its input, a solver that reads gets end of file at once instead of waiting
    // for someone to type.
    const int nothing = ::open("/dev/null", O_RDONLY);
    if (nothing >= 0) {
        ::dup2(nothing, STDIN_FILENO);
        ::close(nothing);
    }
    ::dup2(outFd, STDOUT_FILENO);
    ::dup2(outFd, STDERR_FILENO);
    ::close(outFd);
    // Line by line, as on a terminal: what was printed before a hang is counted.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    reportFd = reportWriteFd;
    // The descriptor and the letter go along for the overflow report, which runCheck never writes
    // itself.
    if (!runOnSolverThread([&] { runCheck(check); }, reportFd, std::string(1, kOverflowed))) {
        writeAll(reportFd, kThrew + std::string("cannot start the solver's thread"));
    }
    ::_exit(0);
}

// One child from fork to its outcome.
class RunningCase {
  public:
    RunningCase(const CaseCheck& check, const CaseLimits& limits) : limits_(limits) {
        int out[2];
        int report[2];
        if (::pipe(out) != 0 || ::pipe(report) != 0) {
            fail("cannot make the pipes to a child process");
            return;
        }
        // Text still buffered at the fork would be copied into the child, flushed there into the
        // pipe and counted as the solver's output.
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(out[0]);
            ::close(report[0]);
            runChild(check, out[1], report[1]);
        }
        ::close(out[1]);
        ::close(report[1]);
        // The parent keeps only the read ends. A write end left open here would hold back the end
        // of file that drain() waits for.
        outFd_ = out[0];
        reportFd_ = report[0];
        if (pid_ < 0) {
            fail("cannot start a child process");
            return;
        }
        // The descriptor turns readable when the child ends, which wakes the poll in runCases. If
        // the call fails it is -1, and step() relies on waitpid and on the pipes closing.
        pidFd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
        deadline_ =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(limits.seconds * kBuildSlowness));
    }

    // Kills and reaps a child that is still running, so that no process is left behind. A finished
    // one has been reaped already, and its number may belong to another process by now.
    ~RunningCase() {
        if (pid_ > 0 && !done_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        for (const int fd : {outFd_, reportFd_, pidFd_}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }

    // A copy would close the same descriptors and kill the same child a second time.
    RunningCase(const RunningCase&) = delete;
    RunningCase& operator=(const RunningCase&) = delete;

    bool done() const { return done_; }
    const CaseOutcome& outcome() const { return outcome_; }
    Clock::time_point deadline() const { return deadline_; }

    // The descriptors worth waiting on: output, report and the process itself.
    void addPolls(std::vector<pollfd>& polls) const {
        for (const int fd : {outFd_, reportFd_, pidFd_}) {
            // A pipe read to its end is -1 and stays out of the poll, which would otherwise return
            // at once every time.
            if (fd >= 0) {
                polls.push_back(pollfd{fd, POLLIN, 0});
            }
        }
    }

    // Reads what is there; ends the case when the child has ended or its time is up.
    void step() {
        if (done_) {
            return;
        }
        // Emptying both pipes at each step keeps a child that prints a lot from blocking on a full
        // one.
        drain(outFd_, true);
        drain(reportFd_, true);
        int status = 0;
        const pid_t ended = ::waitpid(pid_, &status, WNOHANG);
        // Checked before the deadline, so a child that has already ended is judged by its result
        // even if the time ran out meanwhile.
        if (ended == pid_) {
            finish(status);
        } else if (Clock::now() >= deadline_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            // Collects what was still in the pipe when the child was killed. The report pipe is
            // left unread, as the case counts as timed out either way.
            drain(outFd_, false);
            done_ = true;
            outcome_.end = CaseEnd::TimedOut;
        } else if (pidFd_ < 0 && outFd_ < 0 && reportFd_ < 0) {
            // Without a process descriptor, both pipes closed means the child is going.
            ::waitpid(pid_, &status, 0);
            finish(status);
        }
    }

  private:
    // For a case that never started. Its deadline_ is still the clock's epoch, so the poll in
    // runCases does not wait and the case is collected in the same round.
    void fail(const std::string& why) {
        done_ = true;
        outcome_.end = CaseEnd::Exception;
        outcome_.exception = why;
    }

    // Reads `fd` until it would block (or, when !nonBlocking, until end of file).
    void drain(int& fd, bool nonBlocking) {
        if (fd < 0) {
            return;
        }
        char buffer[65536];
        for (;;) {
            if (nonBlocking) {
                // A timeout of 0 asks without waiting. A closed pipe counts as ready too, so the
                // read below gets to see the end of file.
                pollfd one{fd, POLLIN, 0};
                if (::poll(&one, 1, 0) <= 0) {
                    return;
                }
            }
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) {
                ::close(fd);
                // `fd` is the member itself, so this also keeps later steps and the destructor
                // from using the closed number.
                fd = -1;
                return;
            }
            take(fd == outFd_, buffer, static_cast<std::size_t>(n));
        }
    }

    void take(bool isOutput, const char* data, std::size_t size) {
        if (!isOutput) {
            report_.append(data, size);
            return;
        }
        outcome_.outputBytes += size;
        outcome_.outputLines += static_cast<std::size_t>(std::count(data, data + size, '\n'));
        // The counts take in the whole block, the text only what fits: with 4000 of 4096 bytes
        // kept, a block of 500 adds 96 to the text and 500 to outputBytes.
        if (outcome_.output.size() < limits_.outputKept) {
            outcome_.output.append(data,
                                   std::min(size, limits_.outputKept - outcome_.output.size()));
        }
    }

    void finish(int status) {
        // The child may have written more between the last read and its end, so both pipes are
        // read out before the report is judged.
        drain(outFd_, false);
        drain(reportFd_, false);
        done_ = true;
        const char kind = report_.empty() ? '\0' : report_[0];
        const std::string text = report_.empty() ? "" : report_.substr(1);
        // The order matters: an overflow letter outranks the signal, and a signal outranks 'R' and
        // 'X', so a crash after the report was written still counts as a crash.
        if (kind == kOverflowed) {
            outcome_.end = CaseEnd::StackOverflow;
        } else if (WIFSIGNALED(status)) {
            outcome_.end = CaseEnd::Signal;
            outcome_.signal = WTERMSIG(status);
        } else if (kind == kReturned) {
            outcome_.end = CaseEnd::Returned;
            outcome_.report = text;
        } else if (kind == kThrew) {
            outcome_.end = CaseEnd::Exception;
            outcome_.exception = text;
        } else {
            // No letter and no signal: the process ended before runCheck could report, as when the
            // solver calls exit.
            outcome_.end = CaseEnd::Exited;
            outcome_.status = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
        }
    }

    CaseLimits limits_;
    pid_t pid_ = -1;
    int outFd_ = -1;
    int reportFd_ = -1;
    int pidFd_ = -1;
    Clock::time_point deadline_;
    bool done_ = false;
    std::string report_;
    CaseOutcome outcome_;
};

}  // namespace

std::vector<CaseOutcome> runCases(const std::vector<CaseCheck>& checks, const CaseLimits& limits) {
    std::vector<CaseOutcome> outcomes(checks.size());
    std::vector<std::pair<std::size_t, std::unique_ptr<RunningCase>>> running;
    std::size_t next = 0;
    // At least one at a time, since with 0 no case would ever start and the loop below would not
    // end.
    const std::size_t parallel = static_cast<std::size_t>(std::max(1, limits.parallel));
    while (next < checks.size() || !running.empty()) {
        while (next < checks.size() && running.size() < parallel) {
            // The index travels with the case, so outcomes keep the order of `checks` whichever
            // case ends first.
            running.emplace_back(next, std::make_unique<RunningCase>(checks[next], limits));
            ++next;
        }
        std::vector<pollfd> polls;
        Clock::time_point soonest = Clock::time_point::max();
        for (const auto& entry : running) {
            entry.second->addPolls(polls);
            soonest = std::min(soonest, entry.second->deadline());
        }
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(soonest - Clock::now());
        // The cast rounds down, so 1 ms is added to avoid waking just before the deadline: 2.7 ms
        // left gives 3. A deadline already past gives 0, and no wait is longer than a second.
        const int timeout = static_cast<int>(std::clamp<long long>(wait.count() + 1, 0, 1000));
        ::poll(polls.data(), polls.size(), timeout);
        for (auto& entry : running) {
            entry.second->step();
        }
        for (auto it = running.begin(); it != running.end();) {
            if (it->second->done()) {
                // Copied out first, because erase destroys the RunningCase that holds it.
                outcomes[it->first] = it->second->outcome();
                it = running.erase(it);
            } else {
                ++it;
            }
        }
    }
    return outcomes;
}

CaseOutcome runCase(const CaseCheck& check, const CaseLimits& limits) {
    return runCases({check}, limits).front();
}

}  // namespace testsupport
