// The doctors driver's search gives its steps to the still-running notice: run past
// the notice's time it prints the notice once and still finds the schedule; run
// within it, it prints nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <sstream>
#include <string>

#include "doctors/slowschedulenotice.h"
#include "watch/schedulewatch.h"

namespace {

const std::string kNotice = "  The search is still running; some schedules take minutes...\n";

// Standard output taken over for one test.
class CapturedOutput {
  public:
    CapturedOutput() : saved_(std::cout.rdbuf(text_.rdbuf())) {}
    ~CapturedOutput() { std::cout.rdbuf(saved_); }
    std::string text() const { return text_.str(); }

  private:
    std::ostringstream text_;
    std::streambuf* saved_;
};

// The driver's search, run long past its notice time, prints the notice once and
// still answers; run within it, it prints nothing.
TEST(SlowScheduleNotice, TheDriversSearchSaysItIsStillRunning) {
    DoctorTest test;
    test.doctors = {{"Ash", 3}, {"Lee", 2}};
    test.patients = {{"Cy", 3}, {"Bo", 2}};
    for (const bool late : {true, false}) {
        SCOPED_TRACE(late ? "past its time" : "within it");
        Schedule schedule;
        bool everyone = false;
        std::string printed;
        {
            CapturedOutput output;
            everyone = scheduleEveryoneWatched(
                test, schedule, "clinic",
                late ? std::chrono::seconds(0) : SlowScheduleNotice::kAfter);
            printed = output.text();
        }
        EXPECT_TRUE(everyone);
        EXPECT_EQ(printed, late ? kNotice : "");
    }
}

}  // namespace
