// A coverage observer that tells the user, once, that a search is still running
// when it has run for more than a few seconds, and passes every step on to the
// observer it wraps (none, or a watch trace). It looks at the clock as the steps
// come, on the search's own thread, so nothing is printed while the search is
// quick and nothing is printed from another thread.
//
//   SlowSearchNotice notice(trace, std::cout);
//   canBeMadeDisasterReady(network, count, stockpiles, &notice);
#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

#include "disaster/coverageobserver.h"

class SlowSearchNotice : public CoverageObserver {
  public:
    using Clock = std::chrono::steady_clock;
    // How long a search runs before the notice is printed.
    static constexpr Clock::duration kAfter = std::chrono::seconds(5);

    // The clock starts now. `inner` may be null; it must outlive the search.
    SlowSearchNotice(CoverageObserver* inner, std::ostream& out, Clock::duration after = kAfter);

    // Whether the notice has been printed.
    bool printed() const { return printed_; }

    void cityPushed(const std::string& city, int depth, int stockpilesLeft) override;
    void stockpilePlaced(const std::string& city) override;
    void stockpileTakenBack(const std::string& city) override;
    void cityPopped(const std::string& city) override;
    void branchCut(int needed, int left) override;

  private:
    void step();

    CoverageObserver* inner_;
    std::ostream& out_;
    Clock::time_point deadline_;
    bool printed_ = false;
};
