#include "disaster/slowsearchnotice.h"

#include <ostream>

namespace {

const std::string kStillRunning = "  The search is still running; some counts take minutes...";

}  // namespace

SlowSearchNotice::SlowSearchNotice(CoverageObserver* inner, std::ostream& out,
                                   Clock::duration after)
    : inner_(inner), out_(out), deadline_(Clock::now() + after) {}

// A look at the clock costs some tens of nanoseconds, a step of the search
// microseconds at least, so every step looks.
void SlowSearchNotice::step() {
    if (!printed_ && Clock::now() >= deadline_) {
        out_ << kStillRunning << std::endl;
        printed_ = true;
    }
}

void SlowSearchNotice::cityPushed(const std::string& city, int depth, int stockpilesLeft) {
    step();
    if (inner_ != nullptr) {
        inner_->cityPushed(city, depth, stockpilesLeft);
    }
}

void SlowSearchNotice::stockpilePlaced(const std::string& city) {
    step();
    if (inner_ != nullptr) {
        inner_->stockpilePlaced(city);
    }
}

void SlowSearchNotice::stockpileTakenBack(const std::string& city) {
    step();
    if (inner_ != nullptr) {
        inner_->stockpileTakenBack(city);
    }
}

void SlowSearchNotice::cityPopped(const std::string& city) {
    step();
    if (inner_ != nullptr) {
        inner_->cityPopped(city);
    }
}

void SlowSearchNotice::branchCut(int needed, int left) {
    step();
    if (inner_ != nullptr) {
        inner_->branchCut(needed, left);
    }
}
