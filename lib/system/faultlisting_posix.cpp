#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <sstream>
#include <string>

#include "system/faultlisting.h"
#include "system/stacktrace.h"

namespace stacktrace {
namespace {

// Room for the listing text; the handler reads into it without allocating.
constexpr std::size_t kListingCapacity = 65536;
char listingText[kListingCapacity];

long long nowMs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Runs in the copy of the process: one thread, its own heap copy, free to
// allocate. Whatever goes wrong here cannot reach the faulting process.
[[noreturn]] void listInCopy(int writeFd, const FrameAddresses& frames) {
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    std::ostringstream text;
    printStackTrace(text, frames, text);
    const std::string listing = text.str();
    std::size_t written = 0;
    while (written < listing.size()) {
        const ssize_t n = ::write(writeFd, listing.data() + written, listing.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    ::_exit(0);
}

// Reads what the copy sends until it closes the pipe, the buffer is full or the
// time is up. Returns the number of bytes read.
std::size_t readListing(int readFd) {
    std::size_t filled = 0;
    const long long deadline = nowMs() + kFaultListingTimeoutMs;
    while (filled < kListingCapacity) {
        const long long left = deadline - nowMs();
        if (left <= 0) {
            break;
        }
        pollfd wait{readFd, POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            break;
        }
        const ssize_t n = ::read(readFd, listingText + filled, kListingCapacity - filled);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        filled += static_cast<std::size_t>(n);
    }
    return filled;
}

}  // namespace

void printFaultStackTrace(std::ostream& out, const FrameAddresses& frames) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return;
    }
    // _Fork, unlike fork, runs no fork handlers and takes no allocator lock.
    const pid_t copy = ::_Fork();
    if (copy == 0) {
        ::close(ends[0]);
        listInCopy(ends[1], frames);
    }
    ::close(ends[1]);
    std::size_t length = 0;
    if (copy > 0) {
        length = readListing(ends[0]);
        // A copy that hangs (on an allocator lock it inherited held) is stopped.
        ::kill(copy, SIGKILL);
        int status = 0;
        while (::waitpid(copy, &status, 0) < 0 && errno == EINTR) {
        }
    }
    ::close(ends[0]);
    out.write(listingText, static_cast<std::streamsize>(length));
    out.flush();
}

}  // namespace stacktrace
