#include "watch/replaycursor.h"

#include <Qt>
#include <iterator>

namespace {

// From two steps a second, for following each step, to replaying thousands quickly.
const int kSpeeds[] = {2, 4, 8, 16, 32, 64, 125, 250, 500};
const int kSpeedCount = static_cast<int>(std::size(kSpeeds));

}  // namespace

bool replayCommandForKey(int key, ReplayCommand& command) {
    switch (key) {
        case Qt::Key_Space:
            command = ReplayCommand::PlayPause;
            return true;
        case Qt::Key_Right:
        case Qt::Key_N:
            command = ReplayCommand::Forward;
            return true;
        case Qt::Key_Left:
        case Qt::Key_B:
            command = ReplayCommand::Back;
            return true;
        case Qt::Key_Home:
            command = ReplayCommand::First;
            return true;
        case Qt::Key_End:
            command = ReplayCommand::Last;
            return true;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            command = ReplayCommand::Faster;
            return true;
        case Qt::Key_Minus:
            command = ReplayCommand::Slower;
            return true;
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            command = ReplayCommand::Finish;
            return true;
        default:
            return false;
    }
}

void ReplayCursor::apply(ReplayCommand command) {
    switch (command) {
        case ReplayCommand::PlayPause:
            playing_ = !playing_ && step_ < steps_;
            break;
        case ReplayCommand::Forward:
            playing_ = false;
            step_ = step_ < steps_ ? step_ + 1 : steps_;
            break;
        case ReplayCommand::Back:
            playing_ = false;
            step_ = step_ > 0 ? step_ - 1 : 0;
            break;
        case ReplayCommand::First:
            playing_ = false;
            step_ = 0;
            break;
        case ReplayCommand::Last:
            playing_ = false;
            step_ = steps_;
            break;
        case ReplayCommand::Faster:
            speed_ = speed_ + 1 < kSpeedCount ? speed_ + 1 : speed_;
            break;
        case ReplayCommand::Slower:
            speed_ = speed_ > 0 ? speed_ - 1 : 0;
            break;
        case ReplayCommand::Finish:
            playing_ = false;
            step_ = steps_;
            finished_ = true;
            break;
    }
}

void ReplayCursor::tick() {
    if (!playing_) {
        return;
    }
    if (step_ < steps_) {
        ++step_;
    }
    playing_ = step_ < steps_;
}

int ReplayCursor::stepsPerSecond() const {
    return kSpeeds[speed_];
}
