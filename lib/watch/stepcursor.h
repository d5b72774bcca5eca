// Where a step-by-step replay stands: the step shown, whether it plays, and how fast,
// between a first and a last step. Pure bookkeeping with no window: a replay feeds
// it the commands its keys stand for and a tick per timer period, and shows the
// step it names. Any replay in the library or a program can drive one.
//
//     StepCursor cursor(1, calls.size());   // steps 1 .. n, starting at 1
//     StepCommand command;
//     if (stepCommandForKey(key, command)) cursor.apply(command);
//     cursor.tick();                        // one step on while playing
#pragma once

#include <cstddef>

namespace corvanecpplib {

enum class StepCommand { PlayPause, Forward, Back, First, Last, Faster, Slower, Finish };

// The command a key stands for (a Qt key code), or false when it stands for none:
// Space, Right or N, Left or B, Home, End, + (or =), -, Escape or Enter.
bool stepCommandForKey(int key, StepCommand& command);

class StepCursor {
  public:
    // Invariant: first <= step() <= last (last is raised to first when below it).
    StepCursor(std::size_t first, std::size_t last);

    // Stepping by hand pauses; Finish shows the last step and ends the replay.
    void apply(StepCommand command);
    // Shows `step` (kept within first .. last) and pauses, as stepping by hand does.
    void jumpTo(std::size_t step);
    // One step on while playing; playing stops at the last step.
    void tick();

    std::size_t step() const { return step_; }
    std::size_t first() const { return first_; }
    std::size_t last() const { return last_; }
    bool playing() const { return playing_; }
    bool finished() const { return finished_; }
    int stepsPerSecond() const;
    int tickMilliseconds() const { return 1000 / stepsPerSecond(); }

  private:
    std::size_t first_;
    std::size_t last_;
    std::size_t step_;
    bool playing_ = false;
    bool finished_ = false;
    int speed_ = 2;  // index into the speeds, slowest first
};

}  // namespace corvanecpplib
