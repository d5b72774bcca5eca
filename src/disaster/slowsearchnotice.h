// A coverage observer that tells the user, once, that a search is still running
// when it has run for more than a few seconds (see StillRunningNotice), and passes
// every step on to the observer it wraps (none, or a watch trace).
//
//   SlowSearchNotice notice(trace, std::cout);
//   canBeMadeDisasterReady(network, count, stockpiles, &notice);
#pragma once

#include <iosfwd>
#include <string>

#include "disaster/coverageobserver.h"
#include "stillrunningnotice.h"

class SlowSearchNotice : public CoverageObserver {
  public:
    using Clock = StillRunningNotice::Clock;
    static constexpr Clock::duration kAfter = StillRunningNotice::kAfter;

    // The clock starts now. `inner` may be null; it must outlive the search.
    SlowSearchNotice(CoverageObserver* inner, std::ostream& out, Clock::duration after = kAfter);

    // Whether the notice has been printed.
    bool printed() const { return notice_.printed(); }

    void cityPushed(const std::string& city, int depth, int stockpilesLeft) override;
    void stockpilePlaced(const std::string& city) override;
    void stockpileTakenBack(const std::string& city) override;
    void cityPopped(const std::string& city) override;
    void branchCut(int needed, int left) override;

  private:
    CoverageObserver* inner_;
    StillRunningNotice notice_;
};
