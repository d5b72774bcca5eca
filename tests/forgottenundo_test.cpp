// A scheduler that forgets to undo a choice (tests/fixtures/solvers) against the
// self-checks' random clinics: it must fail, and the clinic reported, shrunk, must
// be tiny (at most 2 doctors and 4 patients) and load as the doctors file it shows.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "caseproperty.h"
#include "doctorcases.h"
#include "doctors/doctortestloader.h"

// The fixture, compiled for this test under this name (tests/CMakeLists.txt).
bool forgetfulScheduler(const Vector<Doctor>& doctors, const Vector<Patient>& patients,
                        Schedule& schedule);

namespace {

// The .dwo text in a report: from its first "Doctor " or "Patient " line (after the
// comment lines) to its "Answer: " line.
std::string reportedFile(const std::string& report) {
    const std::size_t from = report.find("# Made up by a self-check");
    const std::size_t answer = report.find("Answer: ", from);
    if (from == std::string::npos || answer == std::string::npos) {
        return "";
    }
    return report.substr(from, report.find('\n', answer) + 1 - from);
}

TEST(ForgottenUndo, FailsAClinicOfAtMostTwoDoctorsAndFourPatients) {
    CaseProperty property;
    const std::string report = property.check("ForgottenUndo.KnownSchedule", [&] {
        const ClinicCase clinic = *clinicsWithASchedule();
        property.run([&] { return clinicProblem(forgetfulScheduler, clinic.test); });
    });
    ASSERT_NE(report, "");
    const std::string file = reportedFile(report);
    ASSERT_NE(file, "") << report;
    std::istringstream in(file);
    const DoctorTest test = loadDoctorTest(in);
    EXPECT_LE(test.doctors.size(), 2) << report;
    EXPECT_LE(test.patients.size(), 4) << report;
    EXPECT_TRUE(test.answer);
    // The case shown is one the fixture really gets wrong, told in the report.
    EXPECT_NE(clinicProblem(forgetfulScheduler, test), "");
    EXPECT_NE(report.find(clinicProblem(forgetfulScheduler, test)), std::string::npos) << report;
    EXPECT_NE(report.find("RC_PARAMS=\"reproduce="), std::string::npos) << report;
    EXPECT_NE(report.find("came from seed "), std::string::npos) << report;
}

}  // namespace
