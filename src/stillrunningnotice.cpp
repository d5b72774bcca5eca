#include "stillrunningnotice.h"

#include <ostream>
#include <utility>

StillRunningNotice::StillRunningNotice(std::string text, std::ostream& out, Clock::duration after)
    : text_(std::move(text)), out_(out), deadline_(Clock::now() + after) {}

// A look at the clock costs some tens of nanoseconds, a step of a search
// microseconds at least, so every step looks.
void StillRunningNotice::step() {
    if (!printed_ && Clock::now() >= deadline_) {
        out_ << text_ << std::endl;
        printed_ = true;
    }
}
