// Self-checks of canScheduleEveryone: every shipped test file whose answer the
// plain backtracking search finds in a moment must get that answer, with a schedule
// that really sees everyone; a few small hand-made clinics show one mistake each;
// and random clinics whose answer is known by how they are built catch the rest,
// shrunk to the smallest clinic that fails. Each case runs in a child process with
// a time limit, so a solver that never returns or crashes is named for its case.
// They fail until the solver is right: run them first (ctest in the build folder).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "caseproperty.h"
#include "doctorcases.h"
#include "doctors/doctortestloader.h"
#include "doctors/scheduler.h"
#include "solverchild.h"

namespace {

// The shipped files checked here. Left out: hard-even-visits.dwo and
// hard-surgeon-waiting.dwo, built so that trying every assignment takes seconds
// each (the plain search needs over two seconds apiece); they are the files for
// timing a search that cuts off hopeless branches (--test-solvers runs them too).
const char* const kShippedFiles[] = {
    "answer-only.dwo",          "busy-morning.dwo",
    "comments-and-order.dwo",   "exact-fit.dwo",
    "hours-suffice-no-fit.dwo", "names-with-blanks.dwo",
    "no-doctors.dwo",           "no-patients.dwo",
    "not-enough-hours.dwo",     "one-patient-too-long.dwo",
    "same-name-patients.dwo",   "several-schedules.dwo",
    "single-doctor.dwo",        "undo-a-choice.dwo",
    "zero-hour-patient.dwo",
};

// Runs each case in a child and names every one that fails.
void expectSolved(const std::vector<std::string>& names, const std::vector<DoctorTest>& tests) {
    std::vector<testsupport::CaseCheck> checks;
    for (const DoctorTest& test : tests) {
        checks.push_back([&test] { return clinicProblem(canScheduleEveryone, test); });
    }
    const std::vector<testsupport::CaseOutcome> outcomes = testsupport::runCases(checks);
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        if (!outcomes[i].passed()) {
            ADD_FAILURE() << names[i] << ": " << testsupport::outcomeMessage(outcomes[i]);
        }
    }
}

TEST(CanScheduleEveryone, GivesEachShippedFilesAnswer) {
    std::vector<std::string> names;
    std::vector<DoctorTest> tests;
    for (const char* name : kShippedFiles) {
        const std::string path = std::string(CVL_RES_DIR) + "/DoctorsWithoutOrders/" + name;
        std::ifstream in(path);
        ASSERT_TRUE(in) << "cannot open " << path;
        names.push_back(std::string(name) + " (its Answer line)");
        tests.push_back(loadDoctorTest(in, path));
    }
    expectSolved(names, tests);
}

struct Clinic {
    const char* what;  // the mistake the case catches
    std::vector<Doctor> doctors;
    std::vector<Patient> patients;
    bool expected;  // worked out by hand
};

TEST(CanScheduleEveryone, SmallClinics) {
    const std::vector<Clinic> clinics = {
        {"no patients: everyone is seen already", {{"Ash", 1}}, {}, true},
        {"no doctors for one patient", {}, {{"Bo", 1}}, false},
        {"a patient fits exactly in the hours left", {{"Ash", 3}}, {{"Bo", 1}, {"Cy", 2}}, true},
        {"hours are used up: the second patient does not fit",
         {{"Ash", 3}},
         {{"Bo", 2}, {"Cy", 2}},
         false},
        {"the first doctor tried is the wrong one: undo the choice and try the next",
         {{"Ash", 3}, {"Di", 2}},
         {{"Bo", 2}, {"Cy", 3}},
         true},
        {"enough hours in total, but no patient can be split",
         {{"Ash", 2}, {"Di", 2}},
         {{"Bo", 3}, {"Cy", 1}},
         false},
        {"a zero-hour patient still has to be in the schedule", {{"Ash", 0}}, {{"Bo", 0}}, true},
        {"the small patients must leave the big doctor for the big patient",
         {{"Ed", 4}, {"Ash", 1}, {"Di", 1}},
         {{"Bo", 1}, {"Cy", 1}, {"Fe", 4}},
         true},
    };
    std::vector<std::string> names;
    std::vector<DoctorTest> tests;
    for (const Clinic& clinic : clinics) {
        DoctorTest test;
        for (const Doctor& doctor : clinic.doctors) {
            test.doctors.add(doctor);
        }
        for (const Patient& patient : clinic.patients) {
            test.patients.add(patient);
        }
        test.answer = clinic.expected;
        names.push_back(clinic.what);
        tests.push_back(test);
    }
    expectSolved(names, tests);
}

TEST(CanScheduleEveryone, SeesEveryoneInClinicsBuiltAroundASchedule) {
    CaseProperty property;
    const std::string failure =
        property.check("CanScheduleEveryone.SeesEveryoneInClinicsBuiltAroundASchedule", [&] {
            const ClinicCase clinic = *clinicsWithASchedule();
            property.run([&] { return clinicProblem(canScheduleEveryone, clinic.test); });
        });
    if (!failure.empty()) {
        ADD_FAILURE() << failure;
    }
}

TEST(CanScheduleEveryone, SaysNoWhenTheHoursCannotReach) {
    CaseProperty property;
    const std::string failure =
        property.check("CanScheduleEveryone.SaysNoWhenTheHoursCannotReach", [&] {
            const ClinicCase clinic = *clinicsWithoutOne();
            property.run([&] { return clinicProblem(canScheduleEveryone, clinic.test); });
        });
    if (!failure.empty()) {
        ADD_FAILURE() << failure;
    }
}

}  // namespace
