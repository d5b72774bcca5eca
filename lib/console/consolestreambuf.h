// ConsoleStreambuf: the input half shared by the console stream buffers. std::cin
// asks underflow for characters; underflow takes one whole line from readLine,
// appends "\n" and serves it from a 4096-byte input area.
//
//     ConsoleStreambufQt buffer(window, false);   // a subclass supplies readLine
//     std::istream in(&buffer);
//     std::string line;
//     std::getline(in, line);                      // blocks until a line is entered
//
// A line longer than kMaxLineLength raises ErrorException
// "ConsoleStreambuf::underflow: String too long" and is lost. A std::istream
// swallows exceptions of its buffer unless its exception mask has badbit.
#pragma once

#include <cstddef>
#include <streambuf>
#include <string>

namespace corvanecpplib {

class ConsoleStreambuf : public std::streambuf {
  public:
    static constexpr std::size_t kBufferSize = 4096;
    // The line, its "\n" and a terminating zero fill the input area at most.
    static constexpr std::size_t kMaxLineLength = kBufferSize - 2;

    ConsoleStreambuf();
    ConsoleStreambuf(const ConsoleStreambuf&) = delete;
    ConsoleStreambuf& operator=(const ConsoleStreambuf&) = delete;
    ~ConsoleStreambuf() override = default;

    // Shows a line break.
    virtual void endLine(bool isStderr) = 0;
    // Blocks until a whole line is available; returns it without its newline.
    virtual std::string readLine() = 0;
    // Shows text as it is.
    virtual void putText(const std::string& text, bool isStderr) = 0;
    // Whether a read is in progress.
    virtual bool isBlocked() = 0;
    // Passes the pending output on, then stores ch (unless it is end-of-file) as
    // the first pending character. Returns whether ch was stored.
    virtual bool flushOutput(int_type ch, bool isStderr) = 0;
    // Passes the pending output on.
    virtual void flushAs(bool isStderr) = 0;

  protected:
    int_type underflow() override;

    // True when the reader signalled end of input; the line just read is then dropped.
    virtual bool isEndOfInput() const = 0;

  private:
    char inputArea[kBufferSize];
};

}  // namespace corvanecpplib
