/*
 * Turns the steps of a coverage search into chances for the notice to speak: every callback steps
 * the notice first, then forwards its arguments unchanged to the wrapped observer, if there is
 * one.
 */
#include "disaster/slowsearchnotice.h"

namespace {

const std::string kStillRunning = "  The search is still running; some counts take minutes...";

}  // namespace

SlowSearchNotice::SlowSearchNotice(CoverageObserver* inner, std::ostream& out,
                                   Clock::duration after)
    : inner_(inner), notice_(kStillRunning, out, after) {}

void SlowSearchNotice::cityPushed(const std::string& city, int depth, int stockpilesLeft) {
    notice_.step();
    // Stepping before forwarding matters when the wrapped observer ends the search by throwing:
    // this step has already counted.
    if (inner_ != nullptr) {
        inner_->cityPushed(city, depth, stockpilesLeft);
    }
}

void SlowSearchNotice::stockpilePlaced(const std::string& city) {
    notice_.step();
    if (inner_ != nullptr) {
        inner_->stockpilePlaced(city);
    }
}

void SlowSearchNotice::stockpileTakenBack(const std::string& city) {
    notice_.step();
    if (inner_ != nullptr) {
        inner_->stockpileTakenBack(city);
    }
}

void SlowSearchNotice::cityPopped(const std::string& city) {
    notice_.step();
    if (inner_ != nullptr) {
        inner_->cityPopped(city);
    }
}

void SlowSearchNotice::branchCut(int needed, int left) {
    // Cuts count as steps too, so long runs of them still reach the notice.
    notice_.step();
    if (inner_ != nullptr) {
        inner_->branchCut(needed, left);
    }
}
