// The faults found in a computed schedule, each naming the doctor or patient: what
// the doctors driver prints instead of confirming a schedule, and --test-solvers
// after "got true, but". A schedule that sees everyone within the hours has none,
// also where patients share a name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solvercheck/answercheck.h"

namespace {

DoctorTest clinic(const Vector<Doctor>& doctors, const Vector<Patient>& patients) {
    DoctorTest test;
    test.doctors = doctors;
    test.patients = patients;
    test.answer = true;
    return test;
}

TEST(ScheduleProblems, NameEachFaultyDoctorAndPatient) {
    struct Case {
        const char* what;
        DoctorTest test;
        Schedule schedule;
        std::vector<std::string> expected;  // worked out by hand
    };
    const DoctorTest two = clinic({{"Ash", 3}, {"Lee", 2}}, {{"Cy", 3}, {"Bo", 2}});
    const std::vector<Case> cases = {
        {"a right schedule", two, {{"Ash", {"Cy"}}, {"Lee", {"Bo"}}}, {}},
        {"a right schedule with an empty set left from a tried doctor",
         clinic({{"Ash", 3}, {"Lee", 3}}, {{"Bo", 3}}),
         {{"Ash", {}}, {"Lee", {"Bo"}}},
         {}},
        {"a choice not undone",
         two,
         {{"Ash", {"Bo", "Cy"}}, {"Lee", {"Bo"}}},
         {"Doctor Ash is given 5 hours of patients but has 3 hours free",
          "Patient Bo is scheduled with two doctors: Doctor Ash and Doctor Lee"}},
        {"one patient left out",
         two,
         {{"Ash", {"Cy"}}},
         {"Patient Bo is not scheduled with any doctor"}},
        {"names not in the file",
         two,
         {{"Ash", {"Cy"}}, {"Lee", {"Bo", "Di"}}, {"Ng", {"Bo"}}},
         {"Patient Di (with Doctor Lee) is not in the test file",
          "Doctor Ng is not in the test file"}},
        {"three doctors for one patient",
         clinic({{"Ash", 9}, {"Kim", 9}, {"Lee", 9}}, {{"Bo", 1}}),
         {{"Ash", {"Bo"}}, {"Kim", {"Bo"}}, {"Lee", {"Bo"}}},
         {"Patient Bo is scheduled with 3 doctors: Doctor Ash, Doctor Kim and Doctor Lee"}},
        {"one hour over",
         clinic({{"Ash", 0}}, {{"Bo", 1}}),
         {{"Ash", {"Bo"}}},
         {"Doctor Ash is given 1 hour of patients but has 0 hours free"}},
        // Two patients named Rossi: one doctor each is a right schedule, and one doctor
        // who sees the name alone sees both.
        {"two patients of one name, one with each doctor",
         clinic({{"Park", 2}, {"Quinn", 3}}, {{"Rossi", 2}, {"Rossi", 3}}),
         {{"Park", {"Rossi"}}, {"Quinn", {"Rossi"}}},
         {}},
        {"two patients of one name, both with one doctor who lacks the hours",
         clinic({{"Park", 4}, {"Quinn", 9}}, {{"Rossi", 2}, {"Rossi", 3}}),
         {{"Park", {"Rossi"}}},
         {"Doctor Park is given 5 hours of patients but has 4 hours free"}},
        {"two patients of one name with three doctors",
         clinic({{"Ash", 9}, {"Kim", 9}, {"Lee", 9}}, {{"Rossi", 2}, {"Rossi", 3}}),
         {{"Ash", {"Rossi"}}, {"Kim", {"Rossi"}}, {"Lee", {"Rossi"}}},
         {"Patient Rossi is scheduled with 3 doctors: Doctor Ash, Doctor Kim and Doctor Lee, "
          "but only 2 patients have that name"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(scheduleProblems(c.test, c.schedule), c.expected);
        EXPECT_EQ(scheduleProblem(c.test, c.schedule), c.expected.empty() ? "" : c.expected[0]);
    }
}

}  // namespace
