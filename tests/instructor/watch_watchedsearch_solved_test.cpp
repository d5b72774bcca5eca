// When the disaster search is recorded for watching: only with watching on and maps
// drawn, and the search's answer is the same whichever way.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "disaster/disastertest.h"
#include "mapwindow/mapwindow.h"
#include "testsupport.h"
#include "watch/coveragewatch.h"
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

DisasterTest lineOfThree() {
    std::ifstream in(testsupport::resPath("DisasterPlanning/line-of-three.dst"));
    return loadDisasterTest(in);
}

}  // namespace

// --watch --no-maps records nothing: a disaster search may take a million steps, and
// nothing could replay them. The answer is the same whichever way.
TEST_F(Switches, ASearchIsRecordedOnlyWhenWatchedAndDrawn) {
    const DisasterTest map = lineOfThree();
    const struct {
        bool watching;
        bool drawing;
        bool recorded;
    } cases[] = {
        {false, true, false},
        {false, false, false},
        {true, false, false},
        {true, true, true},
    };
    for (const auto& c : cases) {
        setWatchingEnabled(c.watching);
        setMapDrawingEnabled(c.drawing);
        const std::string what = std::string("watching ") + (c.watching ? "on" : "off") +
                                 ", drawing " + (c.drawing ? "on" : "off");
        EXPECT_EQ(c.recorded, searchIsWatched()) << what;
        WatchedCoverage watched(map);
        Set<std::string> stockpiles;
        EXPECT_TRUE(watched.search(1, stockpiles)) << what;
        EXPECT_EQ(Set<std::string>({"B"}), stockpiles) << what;
        EXPECT_EQ(c.recorded, watched.recordedSteps() > 0) << what;
        Set<std::string> none;
        EXPECT_FALSE(watched.search(0, none)) << what;
    }
}
