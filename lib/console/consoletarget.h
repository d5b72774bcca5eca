// ConsoleTarget: what the console stream buffers need of the console window. The
// window (GConsoleWindow) is the one real target; tests of the buffers use a fake.
// All calls come from the thread that uses the standard streams (the program thread).
#pragma once

#include <string>

namespace corvanecpplib {

class ConsoleTarget {
  public:
    virtual ~ConsoleTarget() = default;

    // Shows text (standard error text when isStderr); "\r\n" and "\r" end lines.
    virtual void print(const std::string& text, bool isStderr) = 0;

    // Shows a line break.
    virtual void println(bool isStderr) = 0;

    // Blocks until the user enters a line and returns it without its newline. Returns
    // "" at once after shutdown, and when end of input has been signalled.
    virtual std::string readLine() = 0;

    // True once the user has signalled end of input (Ctrl+D on an empty line); it
    // stays true, so every later read reports end of input.
    virtual bool isEndOfInput() const = 0;
};

}  // namespace corvanecpplib
