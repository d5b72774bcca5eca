// An open POSIX file descriptor with one owner, closed when the owner goes: the
// platform layer's *_posix.cpp files and the judge's sandbox hold their pipes and
// files through it.
//
//     FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
//     if (!file.open()) { ... }
#pragma once

#include <unistd.h>

#include <utility>

namespace corvanecpplib {

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { close(); }

    int get() const { return fd_; }
    bool open() const { return fd_ >= 0; }
    // Closes it now; false when close failed (a write that only now reports its error).
    bool close() {
        const int old = std::exchange(fd_, -1);
        return old < 0 || ::close(old) == 0;
    }
    void reset() { close(); }

  private:
    int fd_;
};

}  // namespace corvanecpplib
