/*
 * Keeps the position, play state and speed of a replay, moved by commands and timer ticks. Keys
 * are first translated to a StepCommand, which apply() carries out; tick() advances only while
 * playing. Each change of step stays between the first and last step, and the speed is held as an
 * index into a table that stepsPerSecond() reads.
 */
#include "watch/stepcursor.h"

#include <Qt>
#include <algorithm>
#include <iterator>

namespace corvanecpplib {

namespace {

// Two steps a second to follow each one, up to hundreds to run through thousands.
const int kSpeeds[] = {2, 4, 8, 16, 32, 64, 125, 250, 500};
const int kSlowest = 0;
const int kFastest = static_cast<int>(std::size(kSpeeds)) - 1;

}  // namespace

bool stepCommandForKey(int key, StepCommand& command) {
    switch (key) {
        case Qt::Key_Space:
            command = StepCommand::PlayPause;
            return true;
        case Qt::Key_Right:
        case Qt::Key_N:
            command = StepCommand::Forward;
            return true;
        case Qt::Key_Left:
        case Qt::Key_B:
            command = StepCommand::Back;
            return true;
        case Qt::Key_Home:
            command = StepCommand::First;
            return true;
        case Qt::Key_End:
            command = StepCommand::Last;
            return true;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            command = StepCommand::Faster;
            return true;
        case Qt::Key_Minus:
            command = StepCommand::Slower;
            return true;
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            command = StepCommand::Finish;
            return true;
        default:
            // The caller's command is left untouched for a key with no meaning here.
            return false;
    }
}

StepCursor::StepCursor(std::size_t first, std::size_t last)
    : first_(first), last_(last < first ? first : last), step_(first) {}

void StepCursor::jumpTo(std::size_t step) {
    // std::clamp needs its lower bound no greater than its upper one, which the constructor
    // ensures by raising last.
    step_ = std::clamp(step, first_, last_);
    playing_ = false;
}

void StepCursor::apply(StepCommand command) {
    switch (command) {
        case StepCommand::PlayPause:
            // Play has no effect on the last step, since there is nothing left to run through.
            playing_ = !playing_ && step_ < last_;
            break;
        case StepCommand::Forward:
            playing_ = false;
            if (step_ < last_) {
                ++step_;
            }
            break;
        case StepCommand::Back:
            playing_ = false;
            if (step_ > first_) {
                --step_;
            }
            break;
        case StepCommand::First:
            playing_ = false;
            step_ = first_;
            break;
        case StepCommand::Last:
            playing_ = false;
            step_ = last_;
            break;
        case StepCommand::Faster:
            // Speed changes leave playing as it is and stop at the ends of the table, which keeps
            // the index valid.
            speed_ = speed_ < kFastest ? speed_ + 1 : kFastest;
            break;
        case StepCommand::Slower:
            speed_ = speed_ > kSlowest ? speed_ - 1 : kSlowest;
            break;
        case StepCommand::Finish:
            playing_ = false;
            step_ = last_;
            finished_ = true;
            break;
    }
}

void StepCursor::tick() {
    if (!playing_) {
        return;
    }
    if (step_ < last_) {
        ++step_;
    }
    // Playing ends in the same tick that reaches the last step: with last = 3, a tick at step 2
    // shows 3 and stops.
    playing_ = step_ < last_;
}

int StepCursor::stepsPerSecond() const {
    // The starting index 2 gives 8 steps a second, a tick of 125 ms; the fastest, 500, still gives
    // 2 ms.
    return kSpeeds[speed_];
}

}  // namespace corvanecpplib
