// Where a replay of a recorded search stands: the step shown, whether it plays, and
// how fast. Pure bookkeeping; the window feeds it commands and ticks and draws the
// step it names.
//
//   ReplayCursor cursor(trace.size());
//   cursor.apply(ReplayCommand::PlayPause);
//   cursor.tick();   // one step on while playing
#pragma once

#include <cstddef>

enum class ReplayCommand { PlayPause, Forward, Back, First, Last, Faster, Slower, Finish };

// The command a key stands for (a Qt key code), or false when it stands for none:
// Space, Right or N, Left or B, Home, End, + (or =), -, Escape or Enter.
bool replayCommandForKey(int key, ReplayCommand& command);

class ReplayCursor {
  public:
    explicit ReplayCursor(std::size_t steps) : steps_(steps) {}

    // Stepping by hand pauses; Finish shows the last step and ends the replay.
    void apply(ReplayCommand command);
    // One step on while playing; playing stops at the last step.
    void tick();

    std::size_t step() const { return step_; }  // steps done: 0 .. steps()
    std::size_t steps() const { return steps_; }
    bool playing() const { return playing_; }
    bool finished() const { return finished_; }
    int stepsPerSecond() const;
    int tickMilliseconds() const { return 1000 / stepsPerSecond(); }

  private:
    std::size_t steps_;
    std::size_t step_ = 0;
    bool playing_ = false;
    bool finished_ = false;
    int speed_ = 2;  // index into the speeds, slowest first
};
