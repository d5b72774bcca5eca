// Recursion one level per item of a large file, on the program thread as in the
// program: a doctor with 60,000 patients is scheduled without a stack overflow.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "doctors/doctortestloader.h"
#include "doctors/scheduler.h"

namespace {

TEST(DeepInput, SixtyThousandPatientsAreScheduledOnTheProgramThread) {
    std::string text = "Doctor Solo: 0\n";
    for (int i = 0; i < 60000; ++i) {
        text += "Patient P" + std::to_string(i) + ": 0\n";
    }
    text += "Answer: true\n";
    std::istringstream in(text);
    const DoctorTest test = loadDoctorTest(in);
    ASSERT_EQ(test.patients.size(), 60000);
    Schedule schedule;
    // Every patient needs no time, so the one doctor sees them all.
    ASSERT_TRUE(canScheduleEveryone(test.doctors, test.patients, schedule));
    ASSERT_TRUE(schedule.containsKey("Solo"));
    EXPECT_EQ(schedule.get("Solo").size(), 60000);
    EXPECT_TRUE(schedule.get("Solo").contains("P59999"));
}

}  // namespace
