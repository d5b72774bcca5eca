// GFunctionThread: a thread that runs one function object. A non-empty name
// becomes the thread's object name (and the system's name for the thread).
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "system/gthread.h"

class GFunctionThread : public GThread {
  public:
    GFunctionThread(std::function<void()> func, const std::string& threadName = "");

    // Whether the function has returned. Read after QThread::wait, it also makes
    // the function's effects visible to tools that cannot see Qt's own locks.
    bool functionReturned() const;

  protected:
    // Calls the function; an empty one raises std::bad_function_call.
    void run() override;

  private:
    std::function<void()> func_;
    std::atomic<bool> returned_{false};
};
