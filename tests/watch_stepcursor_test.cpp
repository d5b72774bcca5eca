// The library's step cursor between a first and a last step (the "Calls" window runs
// from step 1), under the commands its keys stand for.
#include <gtest/gtest.h>

#include <Qt>
#include <vector>

#include "watch/stepcursor.h"

namespace {

using corvanecpplib::StepCommand;
using corvanecpplib::StepCursor;
using C = StepCommand;

// A fresh cursor gets the commands of a case first and its ticks afterwards, so a row can't
// express a tick between two commands. Step, playing and finished are checked only at the end.
TEST(StepCursor, CommandsKeepTheStepBetweenTheFirstAndTheLast) {
    // Steps 3 .. 7: five steps, starting at 3.
    struct Case {
        const char* name;
        std::vector<C> commands;
        int ticks;
        std::size_t step;
        bool playing;
        bool finished;
    };
    // From step 3, four ticks reach 7, so the nine of "play stops at the last step" also show that
    // the surplus ticks neither pass 7 nor leave it playing. In "a step by hand pauses" Back can't
    // move below 3 but still ends the play, or the two ticks would lead to 5.
    const Case cases[] = {
        {"starts at the first step", {}, 0, 3, false, false},
        {"forward twice, back once", {C::Forward, C::Forward, C::Back}, 0, 4, false, false},
        {"back at the first step stays", {C::Back, C::Back}, 0, 3, false, false},
        {"back from the second step reaches the first", {C::Forward, C::Back}, 0, 3, false, false},
        {"forward past the last stays", {C::Last, C::Forward}, 0, 7, false, false},
        {"end then home", {C::Last, C::First}, 0, 3, false, false},
        {"play moves one step a tick", {C::PlayPause}, 2, 5, true, false},
        {"play stops at the last step", {C::PlayPause}, 9, 7, false, false},
        {"pause holds the step", {C::PlayPause, C::PlayPause}, 3, 3, false, false},
        {"a step by hand pauses", {C::PlayPause, C::Back}, 2, 3, false, false},
        {"play at the last step does nothing", {C::Last, C::PlayPause}, 1, 7, false, false},
        {"finish shows the last step and ends", {C::Forward, C::Finish}, 0, 7, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepCursor cursor(3, 7);
        for (const C command : c.commands) {
            cursor.apply(command);
        }
        for (int i = 0; i < c.ticks; ++i) {
            cursor.tick();
        }
        EXPECT_EQ(cursor.step(), c.step);
        EXPECT_EQ(cursor.playing(), c.playing);
        EXPECT_EQ(cursor.finished(), c.finished);
    }
}

// A jump (a click on the call tree) shows the step within the bounds and pauses.
TEST(StepCursor, AJumpShowsItsStepWithinTheBoundsAndPauses) {
    // Targets outside 3 .. 7 go to the nearer bound: 0 and 1 give 3, 99 gives 7.
    const struct {
        std::size_t to;
        std::size_t step;
    } cases[] = {{5, 5}, {3, 3}, {7, 7}, {1, 3}, {0, 3}, {99, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        StepCursor cursor(3, 7);
        // Playing has to be on before the jump, since a new cursor doesn't play and the pause
        // would go untested.
        cursor.apply(C::PlayPause);
        cursor.jumpTo(c.to);
        EXPECT_EQ(cursor.step(), c.step);
        EXPECT_FALSE(cursor.playing());
        // Even a jump to 7 leaves the cursor unfinished: reaching the last step is not the same as
        // Finish.
        EXPECT_FALSE(cursor.finished());
    }
}

// With first and last equal, the cursor already stands at its last step, where PlayPause has no
// effect.
TEST(StepCursor, ASingleStepNeitherMovesNorPlays) {
    StepCursor cursor(1, 1);
    cursor.apply(C::PlayPause);
    EXPECT_FALSE(cursor.playing());
    cursor.apply(C::Forward);
    cursor.apply(C::Back);
    EXPECT_EQ(cursor.step(), 1u);
    // A last step below the first is taken as the first.
    StepCursor backwards(4, 2);
    // Bounds 4 and 2 act as 4 and 4, so Forward has nowhere to go.
    EXPECT_EQ(backwards.last(), 4u);
    backwards.apply(C::Forward);
    EXPECT_EQ(backwards.step(), 4u);
}

TEST(StepCursor, SpeedRunsFromTwoToFiveHundredStepsASecond) {
    StepCursor cursor(1, 10);
    EXPECT_EQ(cursor.stepsPerSecond(), 8);
    cursor.apply(C::Slower);
    cursor.apply(C::Slower);
    cursor.apply(C::Slower);
    EXPECT_EQ(cursor.stepsPerSecond(), 2);
    // A tick lasts 1000 / stepsPerSecond milliseconds: 1000 / 2 = 500 here, 1000 / 500 = 2 at the
    // top speed.
    EXPECT_EQ(cursor.tickMilliseconds(), 500);
    for (int i = 0; i < 20; ++i) {
        cursor.apply(C::Faster);
    }
    EXPECT_EQ(cursor.stepsPerSecond(), 500);
    EXPECT_EQ(cursor.tickMilliseconds(), 2);
    EXPECT_EQ(cursor.step(), 1u);  // speed leaves the step alone
}

TEST(StepCursor, KeysStandForTheirCommands) {
    const struct {
        int key;
        C command;
    } keys[] = {
        {Qt::Key_Space, C::PlayPause}, {Qt::Key_Right, C::Forward}, {Qt::Key_N, C::Forward},
        {Qt::Key_Left, C::Back},       {Qt::Key_B, C::Back},        {Qt::Key_Home, C::First},
        {Qt::Key_End, C::Last},        {Qt::Key_Plus, C::Faster},   {Qt::Key_Equal, C::Faster},
        {Qt::Key_Minus, C::Slower},    {Qt::Key_Escape, C::Finish}, {Qt::Key_Return, C::Finish},
        {Qt::Key_Enter, C::Finish},
    };
    for (const auto& entry : keys) {
        // The command starts as one the key must not give, so a call that returns true without
        // setting it fails the comparison.
        C command = C::Finish == entry.command ? C::PlayPause : C::Finish;
        EXPECT_TRUE(corvanecpplib::stepCommandForKey(entry.key, command)) << entry.key;
        EXPECT_EQ(command, entry.command) << entry.key;
    }
    for (const int key : {int(Qt::Key_A), int(Qt::Key_Up), int(Qt::Key_Tab)}) {
        C command = C::Forward;
        // For a key without a command only the false return is checked, not what command holds
        // afterwards.
        EXPECT_FALSE(corvanecpplib::stepCommandForKey(key, command)) << key;
    }
}

}  // namespace
