#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "system/filedescriptor.h"
#include "util/ownedfile.h"

namespace corvanecpplib {
namespace {

bool writeAll(int fd, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        // write may take only part of the data, so each round continues at done.
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool readOwnedFile(const std::string& path, std::size_t maxBytes, std::string& out) {
    // O_NONBLOCK: a planted FIFO must not hang the open; only regular files are read.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) {
        return false;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
        static_cast<std::size_t>(info.st_size) > maxBytes) {
        return false;
    }
    std::string text;
    std::vector<char> chunk(4096);
    while (true) {
        const ssize_t n = ::read(file.get(), chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        text.append(chunk.data(), static_cast<std::size_t>(n));
        // The file may have grown since fstat, so the limit is checked again while reading.
        if (text.size() > maxBytes) {
            return false;
        }
    }
    out = std::move(text);
    return true;
}

bool writeFileAtomically(const std::string& path, const std::string& content) {
    // mkstemp replaces the six X in place. Staying in the same directory keeps both names on one
    // file system, as rename requires.
    std::string tempPath = path + ".XXXXXX";
    FileDescriptor file(::mkstemp(&tempPath[0]));
    if (file.get() < 0) {
        return false;
    }
    const bool written = writeAll(file.get(), content) && ::fsync(file.get()) == 0;
    // close comes first so that it runs even after a failed write.
    if (!file.close() || !written || ::rename(tempPath.c_str(), path.c_str()) != 0) {
        ::unlink(tempPath.c_str());
        return false;
    }
    return true;
}

}  // namespace corvanecpplib
