// Every shipped doctor test file loads, and its recorded answer is right: checked by
// an independent subset search, and by the scheduler, whose schedule must be valid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "doctors/doctortestloader.h"
#include "doctors/scheduler.h"
#include "schedulingreference.h"
#include "testsupport.h"

namespace {

// Runs the same four checks on each entry of the shipped doctor folder, one parameterized test per
// file name. The names are listed and sorted before the tests run, as directory order is
// unspecified, and become both the parameter and the test's name. Each test but the suffix check
// loads its file afresh, so the tests share no state and may run in any order.
std::vector<std::string> shippedFiles() {
    std::vector<std::string> names;
    const std::filesystem::path folder = testsupport::resPath("DoctorsWithoutOrders");
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

DoctorTest loadShipped(const std::string& name) {
    std::ifstream in(testsupport::resPath("DoctorsWithoutOrders/" + name));
    // EXPECT rather than ASSERT, since ASSERT needs a function returning void; loading therefore
    // goes on after a failed open.
    EXPECT_TRUE(in.good()) << name;
    return loadDoctorTest(in);
}

class ShippedDoctorFile : public testing::TestWithParam<std::string> {};

TEST_P(ShippedDoctorFile, HasTheDoctorSuffix) {
    const std::string& name = GetParam();
    // The size test comes first because size() - 4 is unsigned and would wrap for a shorter name.
    EXPECT_TRUE(name.size() > 4 && name.compare(name.size() - 4, 4, ".dwo") == 0) << name;
}

TEST_P(ShippedDoctorFile, RecordedAnswerMatchesSubsetSearch) {
    const DoctorTest test = loadShipped(GetParam());
    std::vector<int> free;
    std::vector<int> needs;
    for (const Doctor& doctor : test.doctors) {
        free.push_back(doctor.hoursFree);
    }
    for (const Patient& patient : test.patients) {
        needs.push_back(patient.hoursNeeded);
    }
    EXPECT_EQ(schedulingreference::everyoneFits(free, needs), test.answer);
}

TEST_P(ShippedDoctorFile, SchedulerAgreesAndItsScheduleHolds) {
    const DoctorTest test = loadShipped(GetParam());
    Schedule schedule;
    // ASSERT stops here on a wrong verdict, so the schedule is read only when both sides say
    // everyone fits.
    ASSERT_EQ(canScheduleEveryone(test.doctors, test.patients, schedule), test.answer);
    if (!test.answer) {
        return;
    }
    std::map<std::string, long long> hoursByName;
    std::set<std::string> names;
    for (const Patient& patient : test.patients) {
        // Patients sharing a name are summed: two entries of 3 and 4 hours count as 7 for
        // whichever doctor lists that name.
        hoursByName[patient.name] += patient.hoursNeeded;
        names.insert(patient.name);
    }
    std::set<std::string> scheduled;
    for (const Doctor& doctor : test.doctors) {
        long long total = 0;
        for (const std::string& name : schedule.get(doctor.name)) {
            EXPECT_TRUE(scheduled.insert(name).second) << name << " seen by two doctors";
            // A name not in the file adds 0 hours here; the set comparison at the end catches it,
            // along with any patient left out.
            total += hoursByName[name];
        }
        EXPECT_LE(total, doctor.hoursFree) << doctor.name;
    }
    EXPECT_EQ(scheduled, names);
}

// The bounds of the pruned search may only cut branches that fail.
TEST_P(ShippedDoctorFile, PlainSearchReportsTheSameSchedule) {
    const DoctorTest test = loadShipped(GetParam());
    Schedule pruned;
    Schedule plain;
    ASSERT_EQ(canScheduleEveryone(test.doctors, test.patients, pruned),
              canScheduleEveryoneUnpruned(test.doctors, test.patients, plain));
    // There is no early return for an answer of false, so whatever the two searches leave in their
    // schedules must match then too.
    for (const Doctor& doctor : test.doctors) {
        EXPECT_EQ(pruned.get(doctor.name), plain.get(doctor.name)) << doctor.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Res, ShippedDoctorFile, testing::ValuesIn(shippedFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string id;
                             for (const char c : info.param) {
                                 // GoogleTest names allow only letters, digits and underscores and
                                 // must be unique: "a-b.dwo" becomes "a_b_dwo", so "a_b.dwo"
                                 // beside it would clash. The cast keeps isalnum defined for
                                 // negative chars.
                                 id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return id;
                         });

}  // namespace
