// Names from a test file in the program's normal output: the doctors and patients
// listed before the scheduler runs and the schedule printed after it show control
// characters made visible ("\x1b" for ESC), so that a file cannot move the cursor,
// clear the screen or retitle the terminal; tabs and UTF-8 text are shown as they
// are. The listing is checked through the real program.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "doctors/schedulecheck.h"
#include "testsupport.h"

namespace {

// A doctor and a patient whose names hold an escape sequence, a bell, a tab and
// UTF-8; the doctor has time for the patient.
const std::string kClinic =
    "Doctor \x1b[31mRed: 3\n"
    "Patient P\x07\tRen\xc3\xa9: 1\n"
    "Answer: true\n";
const std::string kDoctorShown = "\\x1b[31mRed";
const std::string kPatientShown = "P\\x07\tRen\xc3\xa9";

TEST(EscapedOutput, TheDoctorsAndPatientsListingShowsEscapesVisible) {
    const testsupport::ScratchDir scratch("escapedoutput");
    const std::string path = scratch.path() + "/clinic.dwo";
    std::ofstream(path) << kClinic;
    // Choice 1 and the file, no other test case, then quit.
    const testsupport::ChildResult result = testsupport::runProgram(
        CVL_TERM_PROGRAM, {}, "1\n" + path + "\nn\n7\n", {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_TRUE(result.exited) << result.err;
    EXPECT_NE(result.out.find("Here are the available doctors: \n"
                              "   Doctor " +
                              kDoctorShown +
                              " (3 hours free)\n"
                              "Here are the patients that need to be seen: \n"
                              "  Patient " +
                              kPatientShown + " (1 hour needed)\n"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(result.out.find('\x07'), std::string::npos);
}

TEST(EscapedOutput, TheScheduleShowsEscapesVisible) {
    const std::string doctor = "\x1b[31mRed";
    const std::string patient = "P\x07\tRen\xc3\xa9";
    DoctorTest test;
    test.doctors.add(Doctor{doctor, 3});
    test.patients.add(Patient{patient, 1});
    Schedule schedule;
    schedule[doctor].add(patient);
    std::ostringstream out;
    std::ostringstream err;
    printAndCheckSchedule(test, schedule, out, err);
    EXPECT_EQ(out.str(), "  Doctor " + kDoctorShown +
                             " (3 hours free) sees these patients: \n"
                             "    Patient " +
                             kPatientShown + " (1 hour needed)\n");
    EXPECT_EQ(err.str(), "");
}

}  // namespace
