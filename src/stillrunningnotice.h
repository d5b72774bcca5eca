// Telling the user, once, that a search is still running when it has run for more
// than a few seconds, so that a long search is never silent. The search's observer
// calls step() as its steps come, on the search's own thread: nothing is printed
// while the search is quick, and nothing is printed from another thread. Each
// problem's observer wraps one (SlowSearchNotice, SlowScheduleNotice).
//
//   StillRunningNotice notice("  The search is still running...", std::cout);
//   ... notice.step(); ...   // at every step of the search
#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

class StillRunningNotice {
  public:
    using Clock = std::chrono::steady_clock;
    // How long a search runs before the notice is printed.
    static constexpr Clock::duration kAfter = std::chrono::seconds(5);

    // The clock starts now; `text` is printed on `out` as one line.
    StillRunningNotice(std::string text, std::ostream& out, Clock::duration after = kAfter);

    // Prints the notice once the time has passed, and never again.
    void step();

    // Whether the notice has been printed.
    bool printed() const { return printed_; }

  private:
    std::string text_;
    std::ostream& out_;
    Clock::time_point deadline_;
    bool printed_ = false;
};
