// LimitedStreambuf: passes every character on to another stream buffer until a
// limit is reached; the character beyond the limit is not written and raises
// signal 10 instead, which stops a program caught printing without end.
//
//     plainconsole::LimitedStreambuf limited(std::cout.rdbuf(), 10);
//     std::cout.rdbuf(&limited);
//     std::cout << "0123456789";   // written
//     std::cout << "!";            // raises signal 10
#pragma once

#include <ostream>
#include <streambuf>

namespace plainconsole {

class LimitedStreambuf : public std::streambuf {
  public:
    // A limit of 0 or less means no limit.
    LimitedStreambuf(std::streambuf* target, int limit);

    int getCount() const { return count; }

  protected:
    // Every character arrives here: the buffer keeps no put area of its own.
    int_type overflow(int_type ch) override;
    int sync() override;

  private:
    std::ostream out;
    const int limit;
    int count = 0;
};

}  // namespace plainconsole
