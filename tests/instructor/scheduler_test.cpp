/*
 * Runs the pruned and the unpruned scheduler on the same input and requires the same answer and
 * the same schedule from both, first on cases worked out by hand, then on random ones whose answer
 * comes from separate reference methods. Plain lists of names and hours are turned into the
 * scheduler's types, and each resulting schedule is turned back into standard maps and sets for
 * comparison. The last test leaves the search out: it hands ready-made schedules to the routine
 * that prints and checks them, and compares the text on its two streams.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "doctors/schedulecheck.h"
#include "doctors/scheduler.h"
#include "schedulingreference.h"

namespace {

using Hours = std::vector<std::pair<std::string, int>>;
// The doctors that see somebody, with their patients; empty sets are left out, since
// the scheduler may or may not leave them behind.
using Assignment = std::map<std::string, std::set<std::string>>;

// Order is kept because the search tries doctors from first to last, and the expected schedules
// depend on it.
Vector<Doctor> makeDoctors(const Hours& hours) {
    Vector<Doctor> doctors;
    for (const auto& [name, free] : hours) {
        doctors.add(Doctor{name, free});
    }
    return doctors;
}

Vector<Patient> makePatients(const Hours& hours) {
    Vector<Patient> patients;
    for (const auto& [name, needed] : hours) {
        patients.add(Patient{name, needed});
    }
    return patients;
}

// An entry is created only when a patient is inserted, so a doctor with an empty set drops out.
// Two patients of the same name with one doctor count once.
Assignment assignmentOf(const Schedule& schedule) {
    Assignment assignment;
    for (const std::string& doctor : schedule) {
        for (const std::string& patient : schedule.get(doctor)) {
            assignment[doctor].insert(patient);
        }
    }
    return assignment;
}

struct Case {
    const char* what;
    Hours doctors;
    Hours patients;
    bool everyone;
    Assignment expected;
};

TEST(Scheduler, ReportsTheFirstScheduleInSearchOrder) {
    // Patients are placed from last to first, each with the first doctor who has room. In the
    // backtracking case R and Q go to A (4 - 1 - 2 = 1) and P's 4 hours fit nowhere; moving Q,
    // then R, does not free enough until both sit with B, 3 - 1 - 2 = 0, and A is free for P. In
    // the negative case N is placed first, since -1 is not below -3, and leaves A with -1 + 3 = 2
    // hours, just enough for P.
    const std::vector<Case> cases = {
        {"no patients", {{"A", 3}}, {}, true, {}},
        {"nobody at all", {}, {}, true, {}},
        {"patients but no doctors", {}, {{"P", 0}}, false, {}},
        {"zero-hour patient goes to the first doctor, even one with no time",
         {{"A", 0}, {"B", 3}},
         {{"Z", 0}},
         true,
         {{"A", {"Z"}}}},
        {"free hours exactly equal to the need", {{"A", 3}}, {{"P", 3}}, true, {{"A", {"P"}}}},
        {"both patients fit with the first doctor",
         {{"A", 8}, {"B", 8}},
         {{"P", 3}, {"Q", 4}},
         true,
         {{"A", {"P", "Q"}}}},
        {"the last patient is placed first",
         {{"A", 4}, {"B", 4}},
         {{"P", 4}, {"Q", 4}},
         true,
         {{"A", {"Q"}}, {"B", {"P"}}}},
        {"backtracking moves earlier placements",
         {{"A", 4}, {"B", 3}},
         {{"P", 4}, {"Q", 2}, {"R", 1}},
         true,
         {{"A", {"P"}}, {"B", {"Q", "R"}}}},
        {"total hours suffice but no schedule exists",
         {{"A", 5}, {"B", 5}},
         {{"P", 4}, {"Q", 3}, {"R", 3}},
         false,
         {}},
        {"a negative need gives the doctor time back",
         {{"A", -1}},
         {{"P", 2}, {"N", -3}},
         true,
         {{"A", {"N", "P"}}}},
        {"extreme hours do not overflow",
         {{"A", INT_MAX}},
         {{"P", INT_MAX}, {"N", INT_MIN}, {"M", INT_MIN}},
         true,
         {{"A", {"M", "N", "P"}}}},
        {"a negative free count still rejects a zero-hour patient",
         {{"A", -1}},
         {{"Z", 0}},
         false,
         {}},
        // Patient Rossi (3) stays with A when the other Rossi is taken back from A.
        {"patients sharing a name keep their places through backtracking",
         {{"A", 6}, {"B", 2}},
         {{"Q", 3}, {"Rossi", 2}, {"Rossi", 3}},
         true,
         {{"A", {"Q", "Rossi"}}, {"B", {"Rossi"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector<Doctor> doctors = makeDoctors(c.doctors);
        const Vector<Patient> patients = makePatients(c.patients);
        Schedule pruned;
        EXPECT_EQ(canScheduleEveryone(doctors, patients, pruned), c.everyone);
        EXPECT_EQ(assignmentOf(pruned), c.expected);
        // The second search starts from its own empty schedule. Pruning may skip dead ends but
        // must not change which schedule is found first, so both are held to the same expected
        // value.
        Schedule plain;
        EXPECT_EQ(canScheduleEveryoneUnpruned(doctors, patients, plain), c.everyone);
        EXPECT_EQ(assignmentOf(plain), c.expected);
    }
}

// Each patient (names unique) sits with exactly one doctor, and each doctor can
// take its patients in the order the scheduler places them.
void expectValid(const Hours& doctors, const Hours& patients, const Assignment& assignment) {
    std::map<std::string, int> doctorOf;
    for (const auto& [doctor, seen] : assignment) {
        for (const std::string& patient : seen) {
            EXPECT_TRUE(doctorOf.emplace(patient, 0).second) << patient << " seen twice";
        }
    }
    EXPECT_EQ(doctorOf.size(), patients.size());
    for (const auto& [doctor, free] : doctors) {
        long long left = free;
        const auto seen = assignment.find(doctor);
        // Walks the patients from last to first, as the scheduler does, because negative needs
        // make the order matter. With 0 hours free, a need of -3 followed by 2 fits, while 2
        // followed by -3 does not.
        for (auto p = patients.rbegin(); p != patients.rend(); ++p) {
            if (seen != assignment.end() && seen->second.count(p->first) != 0) {
                EXPECT_GE(left, p->second) << doctor << " has no room for " << p->first;
                left -= p->second;
            }
        }
    }
}

// Holds the same hours twice, in the same order: with names for the schedulers, and as bare
// numbers for the reference methods.
struct RandomCase {
    Hours doctors;
    Hours patients;
    std::vector<int> free;
    std::vector<int> needs;
};

RandomCase randomCase(std::mt19937& rng, int lowest, int highest) {
    // Zero is in both ranges, so rounds without doctors or patients occur. The upper ends keep
    // enumeration small: 3 doctors and 6 patients give at most 3^6 = 729 placements.
    std::uniform_int_distribution<int> doctorCount(0, 3);
    std::uniform_int_distribution<int> patientCount(0, 6);
    std::uniform_int_distribution<int> hours(lowest, highest);
    RandomCase c;
    const int doctors = doctorCount(rng);
    const int patients = patientCount(rng);
    for (int d = 0; d < doctors; ++d) {
        // The extra 2 hours make a fit likelier: hours drawn from 0 to 6 give doctors 2 to 8 free,
        // and a range from -3 can still give a doctor -1.
        c.free.push_back(hours(rng) + 2);
        c.doctors.emplace_back("D" + std::to_string(d), c.free.back());
    }
    for (int p = 0; p < patients; ++p) {
        c.needs.push_back(hours(rng));
        c.patients.emplace_back("P" + std::to_string(p), c.needs.back());
    }
    return c;
}

TEST(Scheduler, AgreesWithIndependentMethodsOnRandomCases) {
    // The fixed seed makes a failing round repeatable, and the trace below names its number.
    std::mt19937 rng(20240611);
    for (int round = 0; round < 3000; ++round) {
        // Odd rounds allow negative hours and take their answer from enumeration alone. Even
        // rounds have none, and there the two reference methods must also agree with each other
        // before the schedulers are judged.
        const bool withNegatives = round % 2 == 1;
        const RandomCase c = withNegatives ? randomCase(rng, -3, 5) : randomCase(rng, 0, 6);
        SCOPED_TRACE("round " + std::to_string(round));
        const bool expected = withNegatives
                                  ? schedulingreference::everyoneFitsByEnumeration(c.free, c.needs)
                                  : schedulingreference::everyoneFits(c.free, c.needs);
        if (!withNegatives) {
            ASSERT_EQ(schedulingreference::everyoneFitsByEnumeration(c.free, c.needs), expected);
        }
        Schedule pruned;
        ASSERT_EQ(canScheduleEveryone(makeDoctors(c.doctors), makePatients(c.patients), pruned),
                  expected);
        Schedule plain;
        ASSERT_EQ(
            canScheduleEveryoneUnpruned(makeDoctors(c.doctors), makePatients(c.patients), plain),
            expected);
        ASSERT_EQ(assignmentOf(pruned), assignmentOf(plain));
        if (expected) {
            expectValid(c.doctors, c.patients, assignmentOf(pruned));
        } else {
            // A failed search has to take back all its placements, so no half-built schedule may
            // be left behind.
            EXPECT_TRUE(assignmentOf(pruned).empty());
        }
    }
}

// The driver's check of a computed schedule, fed schedules that a correct
// scheduler never produces.
TEST(ScheduleCheck, ReportsOverbookedDoctorsAndPatientsLeftOut) {
    DoctorTest test;
    test.doctors = makeDoctors({{"Ana", 4}, {"Ben", 2}});
    test.patients = makePatients({{"p1", 3}, {"p2", 1}, {"p3", 2}});
    const std::string overbooked = "  This doctor's demands exceed their available hours!\n";
    const std::string leftOut = "Not all patients were scheduled to be seen!\n";
    // Needs and free hours both total 6, so the sound row fills Ana with 3 + 1 and Ben with 2. Ben
    // with p1 and p3 has 5 hours against 2. In the p9 row all three patients are placed, but the
    // extra name still brings the message about patients left out.
    struct CheckCase {
        const char* what;
        Assignment schedule;
        std::string err;
    } cases[] = {
        {"sound, both doctors exactly full", {{"Ana", {"p1", "p2"}}, {"Ben", {"p3"}}}, ""},
        {"overbooked doctor", {{"Ana", {"p2"}}, {"Ben", {"p1", "p3"}}}, overbooked},
        {"patient left out", {{"Ana", {"p1"}}, {"Ben", {"p3"}}}, leftOut},
        {"both", {{"Ana", {"p1", "p3"}}}, overbooked + leftOut},
        {"nobody scheduled", {}, leftOut},
        {"a patient not in the file", {{"Ana", {"p1", "p2"}}, {"Ben", {"p3", "p9"}}}, leftOut},
    };
    for (const CheckCase& c : cases) {
        Schedule schedule;
        for (const auto& [doctor, patients] : c.schedule) {
            for (const std::string& patient : patients) {
                schedule[doctor].add(patient);
            }
        }
        std::ostringstream out;
        std::ostringstream err;
        printAndCheckSchedule(test, schedule, out, err);
        EXPECT_EQ(c.err, err.str()) << c.what;
    }

    // p2 is added before p1, yet p1 is expected first in the output, so the printed order does not
    // follow insertion. p2 also checks the singular "1 hour".
    Schedule sound;
    sound["Ana"].add("p2");
    sound["Ana"].add("p1");
    sound["Ben"].add("p3");
    std::ostringstream out;
    std::ostringstream err;
    printAndCheckSchedule(test, sound, out, err);
    EXPECT_EQ(
        "  Doctor Ana (4 hours free) sees these patients: \n"
        "    Patient p1 (3 hours needed)\n"
        "    Patient p2 (1 hour needed)\n"
        "  Doctor Ben (2 hours free) sees these patients: \n"
        "    Patient p3 (2 hours needed)\n",
        out.str());
}

}  // namespace
