// Owns a Windows handle (a pipe end, a file, a process or a thread) and closes it
// when it goes. An empty or invalid handle is never closed.
#pragma once

#include <windows.h>

namespace corvanecpplib {

class WinHandle {
  public:
    explicit WinHandle(HANDLE handle = nullptr) : handle_(handle) {}
    ~WinHandle() { reset(); }
    WinHandle(const WinHandle&) = delete;
    WinHandle& operator=(const WinHandle&) = delete;

    HANDLE get() const { return handle_; }
    // For a call that fills in the handle of an empty owner.
    HANDLE* out() { return &handle_; }
    bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
    void reset() {
        if (valid()) {
            ::CloseHandle(handle_);
        }
        handle_ = nullptr;
    }

  private:
    HANDLE handle_;
};

}  // namespace corvanecpplib
