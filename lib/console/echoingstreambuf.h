// EchoingStreambuf: an input buffer for programs without the console window that
// writes every line it hands to the reader, with its "\n", to an echo target, so
// that a transcript of redirected input reads like a typed session. Its output
// side writes nothing; it only counts characters against an optional limit.
//
//     plainconsole::EchoingStreambuf echo(std::cin.rdbuf(), std::cout);
//     std::cin.rdbuf(&echo);
//     int n;
//     std::cin >> n;   // the line "42" is read and "42\n" appears on std::cout
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <streambuf>

namespace plainconsole {

class EchoingStreambuf : public std::streambuf {
  public:
    static constexpr std::size_t kBufferSize = 4096;
    static constexpr std::size_t kMaxLineLength = kBufferSize - 2;

    // Reads lines from source; an output limit of 0 means none.
    EchoingStreambuf(std::streambuf* source, std::ostream& echoTarget, int outputLimit = 0);
    EchoingStreambuf(const EchoingStreambuf&) = delete;
    EchoingStreambuf& operator=(const EchoingStreambuf&) = delete;

    int getOutputCount() const { return outputCount; }

  protected:
    // Raises ErrorException "EchoingStreambuf::underflow: String too long" for a
    // line longer than kMaxLineLength.
    int_type underflow() override;
    // Raise ErrorException "excessive output printed" once the count passes the limit.
    int_type overflow(int_type ch) override;
    int sync() override;

  private:
    void countPendingOutput();
    void addToCount(std::size_t length);

    std::istream input;
    std::ostream& echoTarget;
    char inputArea[kBufferSize];
    char outputArea[kBufferSize];
    const int outputLimit;
    int outputCount = 0;
};

}  // namespace plainconsole
