// The replay's position under the commands of its keys and menu, and the keys
// that stand for them.
#include <gtest/gtest.h>

#include <Qt>
#include <vector>

#include "watch/replaycursor.h"

namespace {

using C = ReplayCommand;

// Passing false as the third constructor argument starts the cursor paused, so the first PlayPause
// in a row starts it playing. Each row applies its commands before its ticks, so ticks move the
// cursor only when the commands leave it playing.
TEST(ReplayCursor, CommandsMoveThroughTheStepsOfAPausedReplay) {
    struct Case {
        const char* name;
        std::vector<C> commands;
        int ticks;
        std::size_t step;
        bool playing;
        bool finished;
    };
    // With 4 steps the positions run from 0 to 4, and Back and Forward stop at those ends. Nine
    // ticks of play use 4 to reach step 4 and 5 of the hold, so the cursor still counts as playing
    // and not finished. Forward during play moves to step 1 and pauses, so the 2 ticks after it
    // change nothing.
    const Case cases[] = {
        {"nothing yet", {}, 0, 0, false, false},
        {"forward twice, back once", {C::Forward, C::Forward, C::Back}, 0, 1, false, false},
        {"back at the first step stays", {C::Back, C::Back}, 0, 0, false, false},
        {"forward past the last stays", {C::Last, C::Forward}, 0, 4, false, false},
        {"play moves one step a tick", {C::PlayPause}, 3, 3, true, false},
        {"play holds the last step", {C::PlayPause}, 9, 4, true, false},
        {"pause holds the step", {C::PlayPause, C::PlayPause}, 3, 0, false, false},
        {"a step by hand pauses", {C::PlayPause, C::Forward}, 2, 1, false, false},
        {"home after end", {C::Last, C::First}, 0, 0, false, false},
        {"finish shows the last step", {C::Forward, C::Finish}, 0, 4, false, true},
        {"play at the end holds it", {C::Last, C::PlayPause}, 1, 4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplayCursor cursor(4, kDefaultSpeedIndex, false);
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

// Four steps at the default 8 steps a second (125 ms a tick): the hold of 2 s is
// 16 ticks, so the replay ends on the 4 + 16th tick and not before.
TEST(ReplayCursor, PlaysAtOnceHoldsTheAnswerAndEndsByItself) {
    struct Case {
        const char* name;
        // An index into the list of speeds, not a rate: 0 is the slowest, 2 steps a second.
        int speedIndex;
        std::vector<C> commands;  // before the ticks
        int ticks;
        std::size_t step;
        bool playing;
        bool finished;
    };
    // The rows sit on both sides of the end: 19 ticks are 4 steps and 15 of the hold, the 20th
    // completes it; at the slowest speed the same edge lies between 7 and 8. Last leaves the
    // replay paused, so 40 ticks do not end it. PlayPause after Last starts a hold with no steps
    // left to play, so 16 ticks are enough.
    const Case cases[] = {
        {"plays from the start", kDefaultSpeedIndex, {}, 3, 3, true, false},
        {"reaches the answer and holds it", kDefaultSpeedIndex, {}, 4, 4, true, false},
        {"one tick short of the end of the hold", kDefaultSpeedIndex, {}, 19, 4, true, false},
        {"ends after the hold", kDefaultSpeedIndex, {}, 20, 4, false, true},
        // 2 steps a second: 500 ms a tick, a hold of 4 ticks.
        {"the hold lasts as long at the slowest speed", 0, {}, 7, 4, true, false},
        {"and ends after 4 ticks there", 0, {}, 8, 4, false, true},
        {"paused at once, it stays", kDefaultSpeedIndex, {C::PlayPause}, 40, 0, false, false},
        {"stepped to the end by hand, it stays",
         kDefaultSpeedIndex,
         {C::Last},
         40,
         4,
         false,
         false},
        {"played again at the end, it ends after a hold",
         kDefaultSpeedIndex,
         {C::Last, C::PlayPause},
         16,
         4,
         false,
         true},
        {"escape ends at once", kDefaultSpeedIndex, {C::Finish}, 0, 4, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the third argument the cursor starts playing, so here a first PlayPause pauses
        // it.
        ReplayCursor cursor(4, c.speedIndex);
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

TEST(ReplayCursor, PausedInTheHoldItWaitsForEscape) {
    ReplayCursor cursor(2);
    // Two ticks reach step 2 and three go into the 16-tick hold, so the pause comes with 13 still
    // to run.
    for (int i = 0; i < 5; ++i) {
        cursor.tick();
    }
    cursor.apply(C::PlayPause);
    // Far more than the 13 ticks left: a hold that kept counting while paused would end the replay
    // here.
    for (int i = 0; i < 100; ++i) {
        cursor.tick();
    }
    EXPECT_FALSE(cursor.finished());
    EXPECT_EQ(cursor.step(), 2u);
    cursor.apply(C::Finish);
    EXPECT_TRUE(cursor.finished());
}

TEST(ReplayCursor, ASearchWithNoStepsShowsItsAnswerAndEnds) {
    ReplayCursor cursor(0);
    // Step 0 is already the last step, so every tick counts towards the hold: 15 leave it one
    // short and the next ends it.
    for (int i = 0; i < 15; ++i) {
        cursor.tick();
    }
    EXPECT_FALSE(cursor.finished());
    cursor.tick();
    EXPECT_TRUE(cursor.finished());
}

// A jump (a click on the call tree) shows its step, at most the last, and pauses, so
// the replay waits there instead of holding the answer and ending.
TEST(ReplayCursor, AJumpShowsItsStepAndPauses) {
    const struct {
        std::size_t to;
        std::size_t step;
    } cases[] = {{0, 0}, {4, 4}, {9, 9}, {50, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        ReplayCursor cursor(9);
        // One tick puts the playing cursor on step 1, so the jump to 0 goes backwards and each
        // jump interrupts play.
        cursor.tick();
        cursor.jumpTo(c.to);
        EXPECT_EQ(cursor.step(), c.step);
        EXPECT_FALSE(cursor.playing());
        // From step 0 a playing cursor would need 9 + 16 = 25 ticks to end, so 40 would show up a
        // jump that did not pause.
        for (int i = 0; i < 40; ++i) {
            cursor.tick();
        }
        EXPECT_EQ(cursor.step(), c.step);
        EXPECT_FALSE(cursor.finished());
    }
}

TEST(ReplayCursor, StartsAtTheSpeedRemembered) {
    const struct {
        int stepsPerSecond;
        int expected;
    } cases[] = {{2, 2}, {125, 125}, {500, 500}, {3, 8}, {0, 8}, {-4, 8}, {1000, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stepsPerSecond);
        EXPECT_EQ(ReplayCursor(5, speedIndexOf(c.stepsPerSecond)).stepsPerSecond(), c.expected);
    }
    ReplayCursor cursor(5, speedIndexOf(32));
    cursor.apply(C::Faster);
    EXPECT_EQ(cursor.stepsPerSecond(), 64);
    // The index alone carries a changed speed over to a new cursor.
    EXPECT_EQ(ReplayCursor(5, cursor.speedIndex()).stepsPerSecond(), 64);
}

TEST(ReplayCursor, SpeedRunsFromTwoToFiveHundredStepsASecond) {
    ReplayCursor cursor(10);
    // More presses than it takes to reach the slowest speed; the extra ones leave it there, as
    // they do at the fastest below.
    for (int i = 0; i < 20; ++i) {
        cursor.apply(C::Slower);
    }
    EXPECT_EQ(cursor.stepsPerSecond(), 2);
    // A tick lasts 1000 ms divided by the rate: 1000 / 2 = 500, and 1000 / 500 = 2 at the other
    // end.
    EXPECT_EQ(cursor.tickMilliseconds(), 500);
    for (int i = 0; i < 20; ++i) {
        cursor.apply(C::Faster);
    }
    EXPECT_EQ(cursor.stepsPerSecond(), 500);
    EXPECT_EQ(cursor.tickMilliseconds(), 2);
}

TEST(ReplayCursor, KeysStandForCommands) {
    struct Case {
        int key;
        bool known;
        // Compared only when the key is known; in the rows for other keys it is a filler.
        C command;
    };
    const Case cases[] = {
        {Qt::Key_Space, true, C::PlayPause}, {Qt::Key_Right, true, C::Forward},
        {Qt::Key_N, true, C::Forward},       {Qt::Key_Left, true, C::Back},
        {Qt::Key_B, true, C::Back},          {Qt::Key_Home, true, C::First},
        {Qt::Key_End, true, C::Last},        {Qt::Key_Plus, true, C::Faster},
        {Qt::Key_Minus, true, C::Slower},    {Qt::Key_Escape, true, C::Finish},
        {Qt::Key_Return, true, C::Finish},   {Qt::Key_Enter, true, C::Finish},
        {Qt::Key_A, false, C::PlayPause},    {Qt::Key_Up, false, C::PlayPause},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        C command = C::PlayPause;
        // The return value tells whether the key stands for a command; the command itself comes
        // back through the second argument.
        EXPECT_EQ(replayCommandForKey(c.key, command), c.known);
        if (c.known) {
            EXPECT_EQ(command, c.command);
        }
    }
}

}  // namespace
