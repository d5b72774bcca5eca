// Year files and doctors files as a careless hand writes them, made here: years of
// fewer than three electors, figures past the range of int, and doctors lines that
// lack a part. Each gets a sound answer or a message naming the file and the line;
// a doctors line that is not of its form is shown as read, with the form it needs.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "doctors/doctortestloader.h"
#include "election/electiondata.h"
#include "errorcapture.h"

namespace {

const std::string kYearFile = "1900.csv";

ElectionData parseYear(const std::string& text, bool simplified) {
    std::istringstream in(text);
    return parseElectionData(in, 1900, simplified, kYearFile);
}

TEST(CarelessYearFiles, FiguresAreReadIn64BitsAndMeetTheirLimits) {
    const struct {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"no electors in all", "1900,0,0\nAlabama,AL,0,100\n",
         "The states have no electoral votes in all, so no one can win a majority of them.\n"
         "In file 1900.csv, after its last line (line 2)."},
        {"no electors in two states", "1900,0,0\nA,A,0,5\nB,B,0,7\n",
         "The states have no electoral votes in all, so no one can win a majority of them.\n"
         "In file 1900.csv, after its last line (line 3)."},
        {"electors past the range of int", "1900,1,1\nA,A,1000000000000,5\n",
         "Line 2: too many electoral votes in one state: the limit is 1,000.\n"
         "In file 1900.csv, line 2."},
        {"votes past the range of int", "1900,1,1\nA,A,1,5000000000\n",
         "Line 2: too many popular votes in one state: the limit is 1,000,000,000.\n"
         "In file 1900.csv, line 2."},
        {"negative votes past the range of int", "1900,1,1\nA,A,1,-3000000000\n",
         "Line 2: negative votes.\nIn file 1900.csv, line 2."},
        // 1900 + 2^32: the same year in the low 32 bits, another year in 64.
        {"a year past the range of int", "4294969196,1,1\nA,A,1,5\n",
         "Election data file doesn't match the expected year.\nIn file 1900.csv, line 1."},
        {"a reference past 64 bits", "1900,99999999999999999999,1\nA,A,1,5\n",
         "stringToInteger: Illegal integer format: \"99999999999999999999\"\n"
         "In file 1900.csv, line 1."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorMessageOf([&] { parseYear(c.text, false); }), c.message) << c.name;
    }
}

// A clinic whose sixth line is `bad`: a doctor, a comment, an empty line and two
// patients come first.
std::string clinicWithLine6(const std::string& bad) {
    return "Doctor Vance: 3\n# the day shift\n\nPatient Wolfe: 4\nPatient House: 1\n" + bad +
           "\nAnswer: true\n";
}

TEST(CarelessDoctorFiles, MessagesShowTheLineAsReadAndItsForm) {
    const std::string anyForm =
        "\"Doctor NAME: HOURS\", \"Patient NAME: HOURS\", \"Answer: true\" or \"Answer: false\" "
        "(or empty, or a comment starting with #)";
    const struct {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"a patient without hours", clinicWithLine6("Patient Chase:"),
         "Line should have exactly two components.\n"
         "Line 6: \"Patient Chase:\" should be \"Patient NAME: HOURS\".\n"
         "In file bad.dwo, line 6."},
        {"hours in words", clinicWithLine6("Patient Chase: three"),
         "stringToInteger: Illegal integer format: \"three\"\n"
         "Line 6: \"Patient Chase: three\" should be \"Patient NAME: HOURS\".\n"
         "In file bad.dwo, line 6."},
        {"a doctor without the colon", "Doctor Vance 3\nAnswer: true\n",
         "Line should have exactly two components.\n"
         "Line 1: \"Doctor Vance 3\" should be \"Doctor NAME: HOURS\".\n"
         "In file bad.dwo, line 1."},
        {"an answer that is no truth value", "Doctor Vance: 3\nAnswer: perhaps\n",
         "Couldn't extract answer.\n"
         "Line 2: \"Answer: perhaps\" should be \"Answer: true\" or \"Answer: false\".\n"
         "In file bad.dwo, line 2."},
        {"a line of no known kind", "Nurse Joy: 2\nAnswer: true\n",
         "Not sure how to handle this line: Nurse Joy: 2\n"
         "Line 1: \"Nurse Joy: 2\" should be " +
             anyForm + ".\nIn file bad.dwo, line 1."},
        {"escapes in the line as read", clinicWithLine6("Patient \x1b[2JChase:"),
         "Line should have exactly two components.\n"
         "Line 6: \"Patient \\x1b[2JChase:\" should be \"Patient NAME: HOURS\".\n"
         "In file bad.dwo, line 6."},
        // A second answer is well formed, only one too many: no form to show.
        {"two answers", "Answer: true\nAnswer: true\n",
         "Two answers recorded in the same test file.\nIn file bad.dwo, line 2."},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        EXPECT_EQ(errorMessageOf([&] { loadDoctorTest(in, "bad.dwo"); }), c.message) << c.name;
    }
}

}  // namespace
