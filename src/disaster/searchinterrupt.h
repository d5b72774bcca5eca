// Ends a coverage search from one of its own steps, by throwing SearchInterrupted,
// once a condition holds: another way to the answer finished first. The condition is
// looked at every 64 steps, so it may read an atomic flag or the clock, but should do
// no more. The search leaves nothing behind when thrown out of (it owns its state),
// so the caller only has to catch.
//
//   SearchInterrupt interrupt([&program] { return program.done(); });
//   try { ready = canBeMadeDisasterReady(network, count, found, &interrupt); }
//   catch (const SearchInterrupted&) { /* the program answered first */ }
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "disaster/coverageobserver.h"

struct SearchInterrupted {};

class SearchInterrupt : public CoverageObserver {
  public:
    explicit SearchInterrupt(std::function<bool()> when) : when_(std::move(when)) {}

    void cityPushed(const std::string&, int, int) override { step(); }
    void branchCut(int, int) override { step(); }

  private:
    void step() {
        if ((++steps_ & 63u) == 0 && when_()) {
            throw SearchInterrupted{};
        }
    }

    std::function<bool()> when_;
    unsigned steps_ = 0;
};
