// The notice that the scheduler is still running: printed once, and only when the
// search has run past its time, with every step still reaching the observer it
// wraps.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "doctors/slowschedulenotice.h"
#include "watch/schedulewatch.h"

namespace {

// Sends one fixed run of scheduling steps through a SlowScheduleNotice that wraps a recording
// observer and writes to a string stream. The two cases differ in the time allowed before the
// notice: zero, so the text must appear, and an hour, so the stream must stay empty. In both, the
// recorded steps must match the reported ones in content and order.
const std::string kNotice = "  The search is still running; some schedules take minutes...\n";

// Writes each step it is told as one word.
class StepLog : public SchedulingObserver {
  public:
    void patientPushed(int patientIndex, int depth) override {
        steps.push_back("push " + std::to_string(patientIndex) + " " + std::to_string(depth));
    }
    void patientPlaced(int doctorIndex) override {
        steps.push_back("place " + std::to_string(doctorIndex));
    }
    void patientTakenOut(int doctorIndex) override {
        steps.push_back("out " + std::to_string(doctorIndex));
    }
    void patientPopped() override { steps.push_back("pop"); }
    void branchCut() override { steps.push_back("cut"); }

    std::vector<std::string> steps;
};

// Six calls in a row, so a notice repeated at later steps would make the stream differ from the
// single line expected.
void reportSteps(SchedulingObserver& observer) {
    observer.patientPushed(1, 0);
    observer.patientPlaced(0);
    observer.branchCut();
    observer.patientTakenOut(0);
    observer.patientPlaced(1);
    observer.patientPopped();
}

TEST(SlowScheduleNotice, PrintedOnceWhenTheSearchOutrunsItsTimeAndEveryStepPassesOn) {
    // Spelled out by hand, so a step that is dropped, doubled or given the wrong number on its way
    // through shows as a difference.
    const std::vector<std::string> expectedSteps = {"push 1 0", "place 0", "cut",
                                                    "out 0",    "place 1", "pop"};
    struct Case {
        const char* name;
        std::chrono::steady_clock::duration after;
        std::string expected;
    };
    const Case cases[] = {
        {"already past its time", std::chrono::seconds(0), kNotice},
        {"an hour to go", std::chrono::hours(1), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepLog wrapped;
        std::ostringstream out;
        SlowScheduleNotice notice(&wrapped, out, c.after);
        reportSteps(notice);
        EXPECT_EQ(out.str(), c.expected);
        // An empty expected text also means the flag must be false.
        EXPECT_EQ(notice.printed(), !c.expected.empty());
        EXPECT_EQ(wrapped.steps, expectedSteps);
    }
}

}  // namespace
