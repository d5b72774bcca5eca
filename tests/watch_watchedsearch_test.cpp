// When a search is recorded for watching, and how a replay that cannot be drawn ends:
// the one rule of the three watched searches.
#include <gtest/gtest.h>

#include <string>

#include "disaster/disastertest.h"
#include "mapwindow/mapwindow.h"
#include "system/error.h"
#include "testsupport.h"
#include "watch/coveragewatch.h"
#include "watch/recordedpictures.h"
#include "watch/watchcall.h"
#include "watch/watchedsearch.h"
#include "watch/watchmode.h"

namespace {

// Both switches as the test found them, given back when it ends.
class Switches : public ::testing::Test {
  protected:
    void TearDown() override {
        setWatchingEnabled(false);
        setMapDrawingEnabled(true);
    }
};

// A recursion of a student's own, recorded by its one line, under the name the
// disaster pictures follow.
int canCoverRemaining(int allowed) {
    WATCH_CALL(allowed);
    return allowed == 0 ? WATCH_RESULT(0) : WATCH_RESULT(canCoverRemaining(allowed - 1));
}

}  // namespace

// The replay follows a student's recorded calls only when the search it watched
// reported no steps of its own and the student's function was recorded.
TEST_F(Switches, ARecordedRecursionIsReplayedWhenTheSearchReportsNoSteps) {
    setWatchingEnabled(true);
    const CallRecording calls = callsRecordedDuring([] { canCoverRemaining(2); });
    EXPECT_EQ(6u, calls.size());  // three calls, three returns
    const CallRecording none = callsRecordedDuring([] {});
    const struct {
        std::size_t traceSteps;
        const CallRecording& calls;
        const char* function;
        bool recordedOnes;
    } cases[] = {
        {0, calls, kRecordedCoverFunction, true},
        {4, calls, kRecordedCoverFunction, false},
        {0, calls, kRecordedScheduleFunction, false},
        {0, none, kRecordedCoverFunction, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.recordedOnes, replaysRecordedCalls(c.traceSteps, c.calls, c.function))
            << c.traceSteps << " steps, " << c.calls.size() << " calls of " << c.function;
    }
}

// A replay that cannot be drawn ends and the search's answer stands; a fault of
// another kind (the visualizers throw strings on a broken picture) is not hidden.
TEST(ReplayIfDrawable, AnErrorEndsTheReplayAndOtherFaultsGoOn) {
    bool ranToTheError = false;
    EXPECT_NO_THROW(replayIfDrawable([&ranToTheError] {
        ranToTheError = true;
        error("State not found: Kansas");
    }));
    EXPECT_TRUE(ranToTheError);
    EXPECT_THROW(replayIfDrawable([] { throw std::string("Trying to color covered city"); }),
                 std::string);
}
