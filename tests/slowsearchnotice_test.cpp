// The notice that a coverage search is still running: printed once, and only when
// the search has run past its time, with every step still reaching the observer it
// wraps.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "disaster/slowsearchnotice.h"
#include "watch/coveragetrace.h"

namespace {

const std::string kNotice = "  The search is still running; some counts take minutes...\n";

// The steps the search reports on line-of-three.dst for one stockpile: push A,
// place A, a cut, take back A, place B, pop A.
void reportSteps(CoverageObserver& observer) {
    observer.cityPushed("A", 0, 1);
    observer.stockpilePlaced("A");
    observer.branchCut(1, 0);
    observer.stockpileTakenBack("A");
    observer.stockpilePlaced("B");
    observer.cityPopped("A");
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
        {"already past its time", std::chrono::seconds(0), kNotice},
        {"an hour to go", std::chrono::hours(1), ""},
    };
    CoverageTrace direct;
    reportSteps(direct);
    ASSERT_EQ(direct.size(), 6u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoverageTrace wrapped;
        std::ostringstream out;
        SlowSearchNotice notice(&wrapped, out, c.after);
        reportSteps(notice);
        EXPECT_EQ(out.str(), c.expected);
        EXPECT_EQ(notice.printed(), !c.expected.empty());
        EXPECT_EQ(stepsOf(wrapped), stepsOf(direct));
    }
}

// With no observer inside, the notice still looks at the clock, and a search
// that has run past its time before its first step says so at that step.
TEST(SlowSearchNotice, WorksWithNothingToPassStepsOn) {
    std::ostringstream out;
    SlowSearchNotice notice(nullptr, out, std::chrono::seconds(0));
    notice.branchCut(4, 3);
    EXPECT_EQ(out.str(), kNotice);
    reportSteps(notice);
    EXPECT_EQ(out.str(), kNotice);
}

}  // namespace
