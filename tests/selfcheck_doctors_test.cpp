// Self-checks of canScheduleEveryone: every shipped test file whose answer the
// plain backtracking search finds in a moment must get that answer, with a schedule
// that really sees everyone, and a few small hand-made clinics show one mistake each.
// They fail until the solver is right: run them first (ctest in the build folder).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "doctors/doctortestloader.h"
#include "doctors/scheduler.h"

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
    "single-doctor.dwo",        "zero-hour-patient.dwo",
};

std::string yesNo(bool answer) {
    return answer ? "true (everyone can be seen)" : "false (not everyone can be seen)";
}

// "" when `schedule` sees every patient within every doctor's hours; else what is
// wrong with it. Patients are told apart by name, as the schedule knows them.
std::string scheduleProblem(const Vector<Doctor>& doctors, const Vector<Patient>& patients,
                            const Schedule& schedule) {
    std::map<std::string, int> hoursFree;
    for (const Doctor& doctor : doctors) {
        hoursFree[doctor.name] = doctor.hoursFree;
    }
    std::map<std::string, int> hoursNeeded;
    for (const Patient& patient : patients) {
        hoursNeeded[patient.name] += patient.hoursNeeded;
    }
    std::map<std::string, int> timesSeen;
    for (const std::string& doctor : schedule) {
        if (hoursFree.count(doctor) == 0) {
            return "the schedule names a doctor \"" + doctor + "\" who is not in the clinic";
        }
        long long used = 0;
        for (const std::string& patient : schedule.get(doctor)) {
            if (hoursNeeded.count(patient) == 0) {
                return "the schedule names a patient \"" + patient + "\" who is not in the clinic";
            }
            ++timesSeen[patient];
            used += hoursNeeded[patient];
        }
        if (used > hoursFree[doctor]) {
            return "Doctor " + doctor + " has " + std::to_string(hoursFree[doctor]) +
                   " hours free but is given " + std::to_string(used) + " hours of patients";
        }
    }
    for (const auto& [patient, hours] : hoursNeeded) {
        if (timesSeen[patient] == 0) {
            return "Patient " + patient + " is not in the schedule";
        }
        if (timesSeen[patient] > 1) {
            return "Patient " + patient + " is given to more than one doctor";
        }
    }
    return "";
}

// Runs the solver and reports a wrong answer or a wrong schedule, naming `what`.
void expectSolved(const std::string& what, const Vector<Doctor>& doctors,
                  const Vector<Patient>& patients, bool expected) {
    Schedule schedule;
    const bool got = canScheduleEveryone(doctors, patients, schedule);
    EXPECT_EQ(got, expected) << what << ": canScheduleEveryone should answer " << yesNo(expected)
                             << ", got " << yesNo(got);
    if (got && expected) {
        const std::string problem = scheduleProblem(doctors, patients, schedule);
        EXPECT_EQ(problem, "") << what << ": canScheduleEveryone answered true, but the schedule "
                               << "it left is wrong: " << problem;
    }
}

TEST(CanScheduleEveryone, GivesEachShippedFilesAnswer) {
    for (const char* name : kShippedFiles) {
        const std::string path = std::string(CVL_RES_DIR) + "/DoctorsWithoutOrders/" + name;
        std::ifstream in(path);
        ASSERT_TRUE(in) << "cannot open " << path;
        const DoctorTest test = loadDoctorTest(in, path);
        expectSolved(std::string(name) + " (its Answer line)", test.doctors, test.patients,
                     test.answer);
    }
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
    for (const Clinic& clinic : clinics) {
        Vector<Doctor> doctors;
        for (const Doctor& doctor : clinic.doctors) {
            doctors.add(doctor);
        }
        Vector<Patient> patients;
        for (const Patient& patient : clinic.patients) {
            patients.add(patient);
        }
        expectSolved(clinic.what, doctors, patients, clinic.expected);
    }
}

}  // namespace
