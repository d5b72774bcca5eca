// ConsoleStreambufQt: the stream buffer that joins std::cout and std::cin (one
// buffer) or std::cerr (another) to the console window. Output collects in a
// 4096-byte area and reaches the window, cut at each "\n" ("\r\n" counting as one
// line end, also when a flush falls between them), when the area fills or the
// stream is flushed; input is a whole line at a time from the window.
//
//     qtgui::ConsoleStreambufQt out(window, false), err(window, true);
//     std::cout.rdbuf(&out);  std::cin.rdbuf(&out);  std::cerr.rdbuf(&err);
//     std::cout << "abc";      // nothing shown yet
//     std::cout << std::flush; // "abc" shown
//
// Meant for one thread (the program thread); the window serialises its own work.
#pragma once

#include <atomic>
#include <string>

#include "console/consolestreambuf.h"
#include "console/consoletarget.h"

namespace corvanecpplib {
namespace qtgui {

class ConsoleStreambufQt : public ConsoleStreambuf {
  public:
    ConsoleStreambufQt(ConsoleTarget& target, bool isStderr);

    // The hints are ignored: a buffer always speaks for its own stream.
    void endLine(bool isStderr) override;
    std::string readLine() override;
    void putText(const std::string& text, bool isStderr) override;
    bool isBlocked() override;
    bool flushOutput(int_type ch, bool isStderr) override;
    void flushAs(bool isStderr) override;

  protected:
    int sync() override;
    int_type overflow(int_type ch) override;
    bool isEndOfInput() const override;

  private:
    ConsoleTarget& target;
    char outputArea[kBufferSize];
    std::atomic<int> blockedCount{0};
    const bool isStderr;
    // Whether the text passed on last ended in "\r", whose "\n" may open the next flush.
    bool afterCarriageReturn = false;
};

}  // namespace qtgui
}  // namespace corvanecpplib
