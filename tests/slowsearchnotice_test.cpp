// The notice that a coverage search is still running: printed once, and only when
// the search has run past its time, with every step still reaching the observer it
// wraps and the answer unchanged.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "disaster/disastersolver.h"
#include "disaster/disastertest.h"
#include "disaster/slowsearchnotice.h"
#include "watch/coveragetrace.h"

namespace {

using Network = Map<std::string, Set<std::string>>;

Network shippedMap(const std::string& file) {
    std::ifstream in(std::string(CVL_RES_DIR) + "/DisasterPlanning/" + file);
    return loadDisasterTest(in).network;
}

std::vector<std::string> stepsOf(const CoverageTrace& trace) {
    std::vector<std::string> steps;
    for (std::size_t k = 0; k < trace.size(); ++k) {
        const CoverageStep& step = trace.step(k);
        steps.push_back(std::to_string(static_cast<int>(step.kind)) + " " +
                        (step.city < 0 ? "-" : trace.name(step.city)) + " " +
                        std::to_string(step.first) + " " + std::to_string(step.second));
    }
    return steps;
}

TEST(SlowSearchNotice, PrintedOnceWhenTheSearchOutrunsItsTimeAndEveryStepPassesOn) {
    struct Case {
        const char* name;
        std::chrono::steady_clock::duration after;
        std::string expected;
    };
    const Case cases[] = {
        {"already past its time", std::chrono::seconds(0),
         "  The search is still running; some counts take minutes...\n"},
        {"an hour to go", std::chrono::hours(1), ""},
    };
    // Four stockpiles cover the four-by-four grid, after a few failed branches.
    const Network grid = shippedMap("grid.dst");
    CoverageTrace direct;
    Set<std::string> directSet;
    ASSERT_TRUE(canBeMadeDisasterReady(grid, 4, directSet, &direct));
    ASSERT_GT(direct.size(), 10u) << "too few steps to look at the clock more than once";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoverageTrace wrapped;
        std::ostringstream out;
        SlowSearchNotice notice(&wrapped, out, c.after);
        Set<std::string> set;
        EXPECT_TRUE(canBeMadeDisasterReady(grid, 4, set, &notice));
        EXPECT_EQ(out.str(), c.expected);
        EXPECT_EQ(notice.printed(), !c.expected.empty());
        EXPECT_EQ(set, directSet);
        EXPECT_EQ(stepsOf(wrapped), stepsOf(direct));
    }
}

// With no observer inside, the notice still watches the clock.
TEST(SlowSearchNotice, WorksWithNothingToPassStepsOn) {
    std::ostringstream out;
    SlowSearchNotice notice(nullptr, out, std::chrono::seconds(0));
    Set<std::string> set;
    EXPECT_FALSE(canBeMadeDisasterReady(shippedMap("grid.dst"), 3, set, &notice));
    EXPECT_TRUE(set.isEmpty());
    EXPECT_EQ(out.str(), "  The search is still running; some counts take minutes...\n");
}

}  // namespace
