// Where a replay of a recorded search stands: the step shown, whether it plays, and
// how fast. Pure bookkeeping; the window feeds it commands and ticks and draws the
// step it names.
//
// A replay plays from its first step at once. Played to its last step, it holds
// that step (the search's answer) for kHoldMilliseconds and then ends by itself;
// paused, or stepped by hand, it stays until Finish.
//
//   ReplayCursor cursor(trace.size(), speedIndexOf(remembered));
//   cursor.tick();   // one step on while playing; at the end, part of the hold
#pragma once

#include <cstddef>

enum class ReplayCommand { PlayPause, Forward, Back, First, Last, Faster, Slower, Finish };

// The command a key stands for (a Qt key code), or false when it stands for none:
// Space, Right or N, Left or B, Home, End, + (or =), -, Escape or Enter.
bool replayCommandForKey(int key, ReplayCommand& command);

// How long a replay that played to its end shows the answer before it ends.
constexpr int kHoldMilliseconds = 2000;

// The speed a replay starts at when none was chosen before: 8 steps a second.
constexpr int kDefaultSpeedIndex = 2;

// The index of the speed of `stepsPerSecond` steps a second, or kDefaultSpeedIndex
// when no speed is that fast (a garbled or hand-edited setting).
int speedIndexOf(int stepsPerSecond);

class ReplayCursor {
  public:
    explicit ReplayCursor(std::size_t steps, int speedIndex = kDefaultSpeedIndex,
                          bool playing = true);

    // Stepping by hand pauses; Finish shows the last step and ends the replay.
    // Play at the last step holds it again and then ends.
    void apply(ReplayCommand command);
    // Shows `step` (at most steps()) and pauses, as stepping by hand does: a click
    // on the call tree.
    void jumpTo(std::size_t step);
    // One step on while playing; at the last step one tick of the hold, the last
    // of which ends the replay.
    void tick();

    std::size_t step() const { return step_; }  // steps done: 0 .. steps()
    std::size_t steps() const { return steps_; }
    bool playing() const { return playing_; }
    bool finished() const { return finished_; }
    int speedIndex() const { return speed_; }
    int stepsPerSecond() const;
    int tickMilliseconds() const { return 1000 / stepsPerSecond(); }

  private:
    std::size_t steps_;
    std::size_t step_ = 0;
    bool playing_;
    bool finished_ = false;
    int speed_;              // index into the speeds, slowest first
    int holdTicksLeft_ = 0;  // counted down at the last step while playing
};
