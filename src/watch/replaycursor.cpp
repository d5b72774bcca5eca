/*
 * Tracks a position in a recorded search as commands and clock ticks arrive. Keys become commands,
 * apply() turns these into changes of step, speed or play state, and tick() moves playback on.
 * Both work on the same step and hold count: reaching the last step by playing starts a countdown
 * in ticks, and its end marks the replay finished. Nothing here clears that mark again.
 */
#include "watch/replaycursor.h"

#include <Qt>
#include <iterator>

namespace {

// From two steps a second, for following each step, to replaying thousands quickly.
const int kSpeeds[] = {2, 4, 8, 16, 32, 64, 125, 250, 500};
// A new speed must keep the list ascending, since Faster and Slower just move the index, and stay
// at or below 1000, or 1000 / speed becomes 0 and holdTicks() divides by zero.
const int kSpeedCount = static_cast<int>(std::size(kSpeeds));

int clampedSpeed(int index) {
    return index < 0 ? 0 : index < kSpeedCount ? index : kSpeedCount - 1;
}

// Ticks of the hold at the given speed, at least one.
int holdTicks(int tickMilliseconds) {
    // At 8 steps a second a tick is 1000 / 8 = 125 ms, so the hold takes 2000 / 125 = 16 ticks.
    const int ticks = kHoldMilliseconds / tickMilliseconds;
    return ticks > 0 ? ticks : 1;
}

}  // namespace

int speedIndexOf(int stepsPerSecond) {
    for (int i = 0; i < kSpeedCount; ++i) {
        if (kSpeeds[i] == stepsPerSecond) {
            return i;
        }
    }
    return kDefaultSpeedIndex;
}

ReplayCursor::ReplayCursor(std::size_t steps, int speedIndex, bool playing)
    : steps_(steps), playing_(playing), speed_(clampedSpeed(speedIndex)) {
    // Set here as well as on arrival in tick(), because a replay of 0 steps starts at its end and
    // its first tick already counts down.
    holdTicksLeft_ = holdTicks(tickMilliseconds());
}

// Leaves `command` untouched when it returns false.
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

void ReplayCursor::jumpTo(std::size_t step) {
    playing_ = false;
    step_ = step < steps_ ? step : steps_;
}

void ReplayCursor::apply(ReplayCommand command) {
    switch (command) {
        case ReplayCommand::PlayPause:
            playing_ = !playing_;
            if (playing_) {
                // Starts a full hold again, whatever an earlier one had left; before the last step
                // this has no effect, as tick() refills the count on arrival.
                holdTicksLeft_ = holdTicks(tickMilliseconds());
            }
            break;
        case ReplayCommand::Forward:
            playing_ = false;
            step_ = step_ < steps_ ? step_ + 1 : steps_;
            break;
        case ReplayCommand::Back:
            playing_ = false;
            // The step is unsigned, so going below 0 would wrap to a huge number.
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
        // The tick that arrives only fills the count; the countdown begins with the next one.
        if (step_ == steps_) {
            holdTicksLeft_ = holdTicks(tickMilliseconds());
        }
        return;
    }
    if (--holdTicksLeft_ <= 0) {
        playing_ = false;
        finished_ = true;
    }
}

int ReplayCursor::stepsPerSecond() const {
    return kSpeeds[speed_];
}
