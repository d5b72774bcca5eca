/*
 * Runs one command in a child process under time and output limits and reports how it ended.
 * runSandboxedAs() checks the request, makes the pipes and starts a keeper process, which reports
 * the worker's pid and later its wait status; RunWatch polls the pipes until they close or a limit
 * is hit. The ending is then worked out from the keeper's report, the child's errno and, under
 * bubblewrap, its JSON status. runSandboxed() wraps this in a lock on the run's uid, since a run
 * is cleaned up by killing everything that uid owns.
 */
#include "judge/sandbox.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <utility>

#include "judge/bubblewrapargs.h"
#include "judge/sandboxchild.h"
#include "judge/sandboxrun.h"
#include "judge/sandboxsweep.h"
#include "system/filedescriptor.h"

namespace {

using Clock = std::chrono::steady_clock;

const int kStatusFd = 4;  // bwrap's JSON status, in the child
const std::size_t kChunk = 64 * 1024;
const std::size_t kStatusCap = 64 * 1024;

using Fd = corvanecpplib::FileDescriptor;

struct Pipe {
    Fd read;
    Fd write;
};

bool makePipe(Pipe& pipe) {
    int ends[2];
    // Close-on-exec keeps these descriptors from leaking into a program that another thread or a
    // later run starts; a leaked write end would hold off end of file.
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return false;
    }
    pipe.read = Fd(ends[0]);
    pipe.write = Fd(ends[1]);
    return true;
}

// Returns "" for a request that can be run. The tests go from left to right, so command[0][0] is
// read only once it is known to exist.
std::string requestProblem(const SandboxRequest& request) {
    if (request.command.empty() || request.command[0].empty() || request.command[0][0] != '/') {
        return "the command must start with an absolute path";
    }
    struct stat info {};
    if (request.workFolder.empty() || request.workFolder[0] != '/' ||
        ::stat(request.workFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return "the work folder must be an existing folder given by an absolute path: " +
               request.workFolder;
    }
    return "";
}

// The last line bubblewrap printed of its own, e.g. "bwrap: Can't find source path ...".
std::string bubblewrapMessage(const std::string& output) {
    std::string message;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos) {
            end = output.size();
        }
        const std::string line = output.substr(start, end - start);
        if (line.rfind("bwrap: ", 0) == 0) {
            // Later matches overwrite earlier ones, so the last one wins; "" means bubblewrap said
            // nothing of its own.
            message = line;
        }
        start = end + 1;
    }
    return message;
}

// The number after "name": in bwrap's JSON lines, or -1.
long long jsonNumber(const std::string& status, const std::string& name) {
    const std::size_t at = status.find("\"" + name + "\":");
    if (at == std::string::npos) {
        return -1;
    }
    // The 3 covers the two quotes and the colon: for "exit-code" parsing starts 12 characters
    // after the match, and strtoll skips a blank before the number.
    return std::strtoll(status.c_str() + at + name.size() + 3, nullptr, 10);
}

// What the parent watches while the run goes on: the run's pipes and the keeper's
// report (sandboxchild.h).
class RunWatch {
  public:
    RunWatch(pid_t keeper, const SandboxRequest& request, int uid)
        : keeper_(keeper), request_(request), uid_(uid) {}
    RunWatch(const RunWatch&) = delete;
    RunWatch& operator=(const RunWatch&) = delete;
    // Ends the keeper, should it still wait for what it cannot reap.
    ~RunWatch() {
        // An open report pipe means the keeper has not finished, and waiting for it without the
        // kill could block for good. The waitpid() below reaps it in either case, so no zombie is
        // left.
        if (report.open()) {
            ::kill(keeper_, SIGKILL);
        }
        while (::waitpid(keeper_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }

    // Read ends, handed over by runSandboxedAs() after construction. One that is not open is left
    // out of the poll, which is how a run goes without an answer or status pipe.
    Fd output, answer, status, failure, report;

    // Returns once the command ended and its pipes closed, or the run was ended.
    void watch(Clock::time_point deadline, SandboxResult& result);
    // False until the first int has arrived whole, and also when the keeper reports a pid that is
    // not positive.
    bool workerStarted() const { return reportBytes_.size() >= sizeof(int) && worker() > 0; }
    int waitStatus() const { return reportInt(1); }
    const std::string& statusText() const { return statusText_; }
    int childErrno() const { return childErrno_; }
    bool endedByUs() const { return endedByUs_; }

  private:
    // The report is two ints in a row, the worker's pid and then its wait status. The wanted one
    // must have arrived already; memcpy avoids reading an int from unaligned bytes.
    int reportInt(std::size_t index) const {
        int value = 0;
        std::memcpy(&value, reportBytes_.data() + index * sizeof value, sizeof value);
        return value;
    }
    pid_t worker() const { return reportInt(0); }
    bool exited() const { return reportBytes_.size() >= 2 * sizeof(int); }
    void endRun(SandboxEnd why, SandboxResult& result);
    void endLeftovers();
    // Reads what the keeper reported; once the worker ended, ends what it left.
    void readReport();
    void readInto(Fd& fd, std::string& text, long long& total, long long keep);

    pid_t keeper_;
    const SandboxRequest& request_;
    int uid_;
    bool endedByUs_ = false;
    int childErrno_ = 0;
    std::string reportBytes_;
    std::string statusText_;
    long long reportTotal_ = 0;
    long long answerTotal_ = 0;
    long long statusTotal_ = 0;
};

// Called when the keeper reports the worker's end and when the run is cut short. Killing what is
// left also closes the pipe ends it held, which lets watch() see end of file.
void RunWatch::endLeftovers() {
    // With a uid of its own, every process of the run is found by its uid. The
    // worker's group is the way only without one: once the worker is reaped its pid
    // may be another run's, and a group killed by that number could be that run's.
    if (uid_ >= 0) {
        killEveryProcessOf(static_cast<uid_t>(uid_));
    } else if (workerStarted()) {
        killProcessGroup(worker());
    }
}

void RunWatch::endRun(SandboxEnd why, SandboxResult& result) {
    result.end = why;
    // Tells runSandboxedAs() that `end` is settled here, so that the signal sent below is not
    // taken for the command's own ending.
    endedByUs_ = true;
    // Without a reported pid there is nothing to signal, and kill() with 0 would reach the judge's
    // own process group.
    if (workerStarted()) {
        ::kill(worker(), SIGKILL);
    }
    endLeftovers();
}

void RunWatch::readInto(Fd& fd, std::string& text, long long& total, long long keep) {
    char buffer[kChunk];
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    // Nothing was read but the pipe is still good, so it stays open for the next poll.
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
        return;
    }
    if (n <= 0) {
        fd.reset();
        return;
    }
    // `total` counts what was read and `text` keeps only what fits. With keep 100 and 90 bytes
    // held, a read of 20 makes the total 110 and appends 10, which is how the caller notices an
    // overrun.
    total += n;
    const long long room = std::max(0LL, keep - static_cast<long long>(text.size()));
    text.append(buffer, static_cast<std::size_t>(std::min<long long>(room, n)));
}

void RunWatch::readReport() {
    // The two ints may come in one read or in several. Comparing before and after makes the
    // cleanup run once, at the read that completes the second int.
    const bool wasExited = exited();
    readInto(report, reportBytes_, reportTotal_, 2 * sizeof(int));
    if (!wasExited && exited()) {
        endLeftovers();
    }
}

void RunWatch::watch(Clock::time_point deadline, SandboxResult& result) {
    // A negative cap counts as 0, so the first byte of output then ends the run.
    const long long outputCap = std::max(0LL, request_.limits.outputBytes);
    for (;;) {
        // The list is built anew each round, because descriptors close as their writers finish.
        // When none is left the run is over.
        Fd* const watched[] = {&output, &answer, &status, &failure, &report};
        pollfd polled[5];
        Fd* owner[5];
        nfds_t count = 0;
        for (Fd* fd : watched) {
            if (fd->open()) {
                polled[count] = {fd->get(), POLLIN, 0};
                owner[count++] = fd;
            }
        }
        if (count == 0) {
            return;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // The cast drops fractions, so 0.4 ms left would become a timeout of 0 and a busy loop;
        // adding 1 makes it 1 ms. Past the deadline the value is held at 0, as poll() takes a
        // negative timeout to mean no limit.
        const int timeout = static_cast<int>(std::max<long long>(0, left.count() + 1));
        const int ready = ::poll(polled, count, timeout);
        // An interrupted poll goes on to the deadline test below; another error would leave the
        // run unwatched, so it is ended here.
        if (ready < 0 && errno != EINTR) {
            endRun(SandboxEnd::TimedOut, result);
            return;
        }
        for (nfds_t i = 0; ready > 0 && i < count; ++i) {
            // A closed writer may show up as POLLHUP without POLLIN. It must still be read, since
            // only that read finds end of file and closes the descriptor; skipping it would make
            // the loop spin.
            if ((polled[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                continue;
            }
            Fd& fd = *owner[i];
            if (&fd == &report) {
                readReport();
            } else if (&fd == &output) {
                readInto(fd, result.output, result.outputTotal, outputCap);
                // Output of exactly the cap is allowed; one byte more ends the run, with the first
                // `outputCap` bytes kept.
                if (result.outputTotal > outputCap) {
                    endRun(SandboxEnd::OutputCapped, result);
                    return;
                }
            } else if (&fd == &answer) {
                readInto(fd, result.answer, answerTotal_, kAnswerCapBytes);
                if (answerTotal_ > kAnswerCapBytes) {
                    endRun(SandboxEnd::OutputCapped, result);
                    return;
                }
            } else if (&fd == &status) {
                // Text past the cap is dropped but still read, so a full pipe cannot block its
                // writer.
                readInto(fd, statusText_, statusTotal_, kStatusCap);
            } else {
                int error = 0;
                // The pipe carries one errno. End of file without it leaves childErrno_ at 0,
                // which runSandboxedAs() takes to mean that the start did not fail.
                if (::read(fd.get(), &error, sizeof error) == sizeof error) {
                    childErrno_ = error;
                }
                fd.reset();
            }
        }
        if (Clock::now() >= deadline) {
            // Tested after this round's reads, so a command whose end was reported just now keeps
            // its own ending instead of being called timed out.
            if (!exited()) {
                endRun(SandboxEnd::TimedOut, result);
            }
            // Else the command ended and something it left holds the pipes open (a
            // run without a uid of its own): stop reading.
            return;
        }
    }
}

// `status` is read through `end`: an exit code for Exited, a signal number for Signaled.
void setEnd(SandboxResult& result, SandboxEnd end, int status) {
    result.end = end;
    result.status = status;
}

// How the command ended, from bwrap's report: bwrap encodes a signal N as 128+N.
void readBubblewrapEnd(const RunWatch& watch, SandboxResult& result) {
    const int wait = watch.waitStatus();
    // Here bubblewrap itself died by a signal, so its JSON may be incomplete and is not consulted.
    if (WIFSIGNALED(wait)) {
        setEnd(result, SandboxEnd::Signaled, WTERMSIG(wait));
        return;
    }
    const long long code = jsonNumber(watch.statusText(), "exit-code");
    // Both numbers are needed to say that the command ran and ended; otherwise the fault lies with
    // bubblewrap, whose own message is looked for in the output.
    if (jsonNumber(watch.statusText(), "child-pid") < 0 || code < 0) {
        result.end = SandboxEnd::CouldNotStart;
        result.problem = bubblewrapMessage(result.output);
        if (result.problem.empty()) {
            result.problem = "bubblewrap ended with status " + std::to_string(WEXITSTATUS(wait)) +
                             " before the command ran";
        }
        return;
    }
    // Code 139 becomes signal 11, since 139 - 128 = 11. Codes 129 to 192 map to signals 1 to 64,
    // while 128 and 200 stay plain exit codes.
    if (code > 128 && code <= 128 + 64) {
        setEnd(result, SandboxEnd::Signaled, static_cast<int>(code - 128));
    } else {
        setEnd(result, SandboxEnd::Exited, static_cast<int>(code));
    }
}

}  // namespace

// Slot 3 gives 60003. Folder ownership, the run and the lock all take the uid from here, so they
// agree for a given slot.
int sandboxUid(int slot) {
    return 60000 + slot;
}

void prepareWorkFolder(const std::string& folder, int slot) {
    namespace fs = std::filesystem;
    // Clears what an earlier run left in the folder. What it held is lost, so input files must be
    // put in after this call.
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all);
    // Only root may give a folder away. For other callers it stays their own, matching
    // runSandboxedAs(), which then makes the run without a separate uid.
    if (::geteuid() == 0) {
        const auto id = static_cast<uid_t>(sandboxUid(slot));
        if (::chown(folder.c_str(), id, id) != 0) {
            throw fs::filesystem_error("cannot hand the work folder to its uid", folder,
                                       std::error_code(errno, std::generic_category()));
        }
    }
}

SandboxResult runSandboxedAs(const SandboxRequest& request, int slot, SandboxKind kind) {
    SandboxResult result;
    result.problem = requestProblem(request);
    if (!result.problem.empty()) {
        return result;
    }
    // -1 means no uid of its own; leftovers are then ended by process group instead of by uid.
    const int uid = ::geteuid() == 0 && !request.asCaller ? sandboxUid(slot) : -1;
    ChildPlan plan;
    plan.limits = request.limits;
    plan.uid = uid;
    if (kind == SandboxKind::Bubblewrap) {
        plan.argv = {bubblewrapPath()};
        const std::vector<std::string> args = bubblewrapArguments(request, kStatusFd);
        plan.argv.insert(plan.argv.end(), args.begin(), args.end());
        // This is the environment of bubblewrap itself; in the other branch the variables go
        // straight to the command.
        plan.environment = {"PATH=/usr/bin:/bin", "LANG=C.UTF-8"};
    } else {
        plan.argv = request.command;
        for (const auto& [name, value] : sandboxEnvironment(request)) {
            plan.environment.push_back(name + "=" + value);
        }
        plan.folder = request.workFolder;
    }

    // Without an input file the command finds end of file at once instead of reading the judge's
    // own input.
    const std::string inputPath = request.stdinFile.empty() ? "/dev/null" : request.stdinFile;
    const Fd input(::open(inputPath.c_str(), O_RDONLY | O_CLOEXEC));
    if (!input.open()) {
        result.problem = "cannot open " + inputPath + ": " + std::strerror(errno);
        return result;
    }
    Pipe output, answer, status, failure;
    // Evaluation stops at the first failure, so errno belongs to that pipe. The answer and status
    // pipes stay closed when the request or the kind has no use for them.
    if (!makePipe(output) || !makePipe(failure) || (request.answerPipe && !makePipe(answer)) ||
        (kind == SandboxKind::Bubblewrap && !makePipe(status))) {
        result.problem = std::string("cannot make a pipe: ") + std::strerror(errno);
        return result;
    }

    // Taken before the fork, so starting up counts towards both the deadline and the reported
    // seconds.
    const Clock::time_point start = Clock::now();
    Pipe report;
    if (!makePipe(report)) {
        result.problem = std::string("cannot make a pipe: ") + std::strerror(errno);
        return result;
    }
    const pid_t keeper =
        startChild(plan, {input.get(), output.write.get(), answer.write.get(), status.write.get(),
                          failure.write.get(), report.write.get()});
    if (keeper < 0) {
        result.problem = std::string("cannot fork: ") + std::strerror(errno);
        return result;
    }
    // Built right after the fork succeeded, so its destructor reaps the keeper on each return from
    // here on.
    RunWatch watch(keeper, request, uid);
    watch.output = std::move(output.read);
    watch.answer = std::move(answer.read);
    watch.status = std::move(status.read);
    watch.failure = std::move(failure.read);
    watch.report = std::move(report.read);
    // The parent has to drop its own write ends before watching. While it held one, that pipe
    // would never reach end of file and each run would last until its deadline.
    for (Pipe* pipe : {&output, &answer, &status, &failure, &report}) {
        pipe->write.reset();
    }

    const auto limit = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(std::max(0.0, request.limits.seconds)));
    watch.watch(start + limit, result);
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();

    if (watch.endedByUs()) {
        return result;
    }
    // The order matters: without a worker there is no wait status to read, and a child that failed
    // to start still ends with a status that would pass for the command's.
    if (!watch.workerStarted()) {
        result.end = SandboxEnd::CouldNotStart;
        result.problem = "cannot fork the run's process";
    } else if (watch.childErrno() != 0) {
        result.end = SandboxEnd::CouldNotStart;
        result.problem = "cannot start " + plan.argv[0] + ": " + std::strerror(watch.childErrno());
    } else if (kind == SandboxKind::Bubblewrap) {
        readBubblewrapEnd(watch, result);
    } else if (WIFSIGNALED(watch.waitStatus())) {
        setEnd(result, SandboxEnd::Signaled, WTERMSIG(watch.waitStatus()));
    } else {
        setEnd(result, SandboxEnd::Exited, WEXITSTATUS(watch.waitStatus()));
    }
    return result;
}

namespace {

// Holds the machine-wide lock of one run uid. Two grading runs (of other caches, or
// a test beside a grader) may use the same slot number; each run ends by killing
// every process of its uid, so two runs of one uid at once would kill each other.
// With the lock they take turns.
class UidLock {
  public:
    explicit UidLock(int uid) {
        if (uid < 0) {
            return;
        }
        // The name depends on the uid alone, so graders with different caches meet at the same
        // file. It is not deleted afterwards: a newcomer could then lock a new file of that name
        // while another run still held the old one.
        const std::string path = "/tmp/.recursion-lab-sandbox-uid-" + std::to_string(uid) + ".lock";
        // O_NOFOLLOW refuses a symbolic link at this name, since other users can create entries in
        // /tmp.
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        // LOCK_EX waits for its turn without a time limit; a signal merely restarts the wait.
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~UidLock() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // A copy would close the same descriptor twice and give up the lock early.
    UidLock(const UidLock&) = delete;
    UidLock& operator=(const UidLock&) = delete;

  private:
    int fd_ = -1;
};

}  // namespace

SandboxResult runSandboxed(const SandboxRequest& request, int slot) {
    const SandboxKind kind = request.bubblewrap ? detectSandboxMode().kind : fallbackSandboxKind();
    // Uses the same condition as the uid in runSandboxedAs(), so a run without its own uid takes
    // no lock. Being a named local, it is held until that call has returned and its keeper is
    // reaped.
    const UidLock lock(::geteuid() == 0 && !request.asCaller ? sandboxUid(slot) : -1);
    return runSandboxedAs(request, slot, kind);
}
