// GFunctionThread: a thread that runs one function object. A non-empty name
// becomes the thread's object name (and the system's name for the thread).
#pragma once

#include <functional>
#include <string>

#include "system/gthread.h"

class GFunctionThread : public GThread {
  public:
    GFunctionThread(std::function<void()> func, const std::string& threadName = "");

  protected:
    // Calls the function; an empty one raises std::bad_function_call.
    void run() override;

  private:
    std::function<void()> func_;
};
