// The replay's position under the commands of its keys and menu, and the keys
// that stand for them.
#include <gtest/gtest.h>

#include <Qt>
#include <vector>

#include "watch/replaycursor.h"

namespace {

using C = ReplayCommand;

TEST(ReplayCursor, CommandsMoveThroughTheSteps) {
    struct Case {
        const char* name;
        std::vector<C> commands;
        int ticks;
        std::size_t step;
        bool playing;
        bool finished;
    };
    const Case cases[] = {
        {"nothing yet", {}, 0, 0, false, false},
        {"forward twice, back once", {C::Forward, C::Forward, C::Back}, 0, 1, false, false},
        {"back at the first step stays", {C::Back, C::Back}, 0, 0, false, false},
        {"forward past the last stays", {C::Last, C::Forward}, 0, 4, false, false},
        {"play moves one step a tick", {C::PlayPause}, 3, 3, true, false},
        {"play stops at the last step", {C::PlayPause}, 9, 4, false, false},
        {"pause holds the step", {C::PlayPause, C::PlayPause}, 3, 0, false, false},
        {"a step by hand pauses", {C::PlayPause, C::Forward}, 2, 1, false, false},
        {"home after end", {C::Last, C::First}, 0, 0, false, false},
        {"finish shows the last step", {C::Forward, C::Finish}, 0, 4, false, true},
        {"play at the end does nothing", {C::Last, C::PlayPause}, 1, 4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplayCursor cursor(4);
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

TEST(ReplayCursor, SpeedRunsFromTwoToFiveHundredStepsASecond) {
    ReplayCursor cursor(10);
    for (int i = 0; i < 20; ++i) {
        cursor.apply(C::Slower);
    }
    EXPECT_EQ(cursor.stepsPerSecond(), 2);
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
        EXPECT_EQ(replayCommandForKey(c.key, command), c.known);
        if (c.known) {
            EXPECT_EQ(command, c.command);
        }
    }
}

}  // namespace
