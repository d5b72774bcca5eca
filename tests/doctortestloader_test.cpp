/*
 * Feeds test files held in strings to the doctor test loader and checks what it returns or the
 * error it raises. Well-formed text goes through a helper that parses it, and the resulting
 * doctors and patients are flattened into name and hour pairs that can be compared whole.
 * Malformed text goes through a second helper that runs the same parse but keeps only the error
 * message. The cases share no state, so a new row can be added anywhere in a table.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "doctors/doctortestloader.h"
#include "errorcapture.h"

namespace {

using Entries = std::vector<std::pair<std::string, int>>;

DoctorTest load(const std::string& text) {
    std::istringstream in(text);
    return loadDoctorTest(in);
}

// The parsed result is dropped on purpose, since callers are interested only in the message raised
// on the way.
std::string loadError(const std::string& text) {
    return errorMessageOf([&] { load(text); });
}

// Pairs keep the order in which the loader stored the doctors, so comparing them also checks file
// order and repeated names, not just which names are present.
Entries doctorsOf(const DoctorTest& test) {
    Entries entries;
    for (const Doctor& doctor : test.doctors) {
        entries.emplace_back(doctor.name, doctor.hoursFree);
    }
    return entries;
}

Entries patientsOf(const DoctorTest& test) {
    Entries entries;
    for (const Patient& patient : test.patients) {
        entries.emplace_back(patient.name, patient.hoursNeeded);
    }
    return entries;
}

// One input text with everything the loader should produce from it; the label identifies the row
// when a check fails.
struct GoodFile {
    const char* what;
    std::string text;
    Entries doctors;
    Entries patients;
    bool answer;
};

TEST(DoctorTestLoader, LoadsWellFormedFiles) {
    // An answer on the first line does not end the reading: in the row that starts with "Answer:
    // false", the four lines after it still count, and patient X is kept twice, as -3 and then 5.
    const std::vector<GoodFile> files = {
        {"answer line alone", "Answer: true\n", {}, {}, true},
        {"blanks after the boolean", "Answer: false   \t\n", {}, {}, false},
        {"several blanks before the boolean", "Answer:   true\n", {}, {}, true},
        {"no newline at the end", "Doctor A: 1\nAnswer: true", {{"A", 1}}, {}, true},
        {"names trimmed at both ends only, inner blanks kept",
         "Doctor   Ada  Lovelace  :  8\nPatient Mary Ann Evans:3\nAnswer: true\n",
         {{"Ada  Lovelace", 8}},
         {{"Mary Ann Evans", 3}},
         true},
        {"a name of blanks only is empty",
         "Doctor    : 4\nPatient :0\nAnswer: false\n",
         {{"", 4}},
         {{"", 0}},
         false},
        {"order free, answer first, duplicates kept, any sign",
         "Answer: false\nPatient X: -3\nDoctor B: 0\nPatient X: 5\nDoctor A: 2\n",
         {{"B", 0}, {"A", 2}},
         {{"X", -3}, {"X", 5}},
         false},
        {"comments in column one and blank lines skipped",
         "# Doctor Ghost: 3\n\n   \t\n#\nDoctor Real: 3\nAnswer: true\n",
         {{"Real", 3}},
         {},
         true},
        {"Windows line endings",
         "Doctor A: 3\r\nPatient B: 2\r\n\r\nAnswer: true\r\n",
         {{"A", 3}},
         {{"B", 2}},
         true},
    };
    for (const GoodFile& file : files) {
        SCOPED_TRACE(file.what);
        const DoctorTest test = load(file.text);
        EXPECT_EQ(doctorsOf(test), file.doctors);
        EXPECT_EQ(patientsOf(test), file.patients);
        EXPECT_EQ(test.answer, file.answer);
    }
}

TEST(DoctorTestLoader, RejectsMalformedFilesWithTheirMessage) {
    // A blank after the colon decides which error appears: "Doctor A:" fails the component count,
    // while "Patient B: " passes it and fails as an empty number. In the last row the repeated
    // answer is reported ahead of the stray "x" on the same line.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"Answer: true x\n", "Unexpected tokens after answer: [ x]"},
        {"Answer: false  and more  \n", "Unexpected tokens after answer: [  and more  ]"},
        {"Answer: truex\n", "Unexpected tokens after answer: [x]"},
        {"Answer: True\n", "Couldn't extract answer."},
        {"Answer: 1\n", "Couldn't extract answer."},
        {"Answer: \n", "Couldn't extract answer."},
        {"Answer: true\nAnswer: true\n", "Two answers recorded in the same test file."},
        {"Answer: false\nDoctor A: 1\nAnswer: true\n",
         "Two answers recorded in the same test file."},
        {"Doctor A:: 3\nAnswer: true\n", "Line should have exactly two components."},
        {"Doctor A: 3: 4\nAnswer: true\n", "Line should have exactly two components."},
        {"Patient B 3\nAnswer: true\n", "Line should have exactly two components."},
        {"Doctor A:\nAnswer: true\n", "Line should have exactly two components."},
        {"  # indented comment\nAnswer: true\n",
         "Not sure how to handle this line:   # indented comment"},
        {"doctor A: 3\nAnswer: true\n", "Not sure how to handle this line: doctor A: 3"},
        {"Doctor: 3\nAnswer: true\n", "Not sure how to handle this line: Doctor: 3"},
        {"answer: true\n", "Not sure how to handle this line: answer: true"},
        {"Answer:true\n", "Not sure how to handle this line: Answer:true"},
        {"Doctor A: 2.5\nAnswer: true\n", "stringToInteger: Illegal integer format: \"2.5\""},
        {"Patient B: \nAnswer: true\n", "stringToInteger: Illegal integer format: \"\""},
        {"Patient B: 2147483648\nAnswer: true\n",
         "stringToInteger: Illegal integer format: \"2147483648\""},
        {"", "No reference answer found in the test case."},
        {"Doctor A: 3\nPatient B: 2\n# Answer: true\n",
         "No reference answer found in the test case."},
        // The first bad line wins, even in a file that also lacks an answer.
        {"Doctor A:: 3\n", "Line should have exactly two components."},
        {"Answer: true\nAnswer: false x\nbogus\n", "Two answers recorded in the same test file."},
    };
    // The first line of each message; the line as read and its expected form follow
    // it (see the DoctorFileMessages test of carelessinput_test).
    for (const auto& [text, message] : files) {
        SCOPED_TRACE(text);
        const std::string whole = loadError(text);
        // A message without a newline is compared whole, because find then returns npos and substr
        // runs to the end.
        EXPECT_EQ(whole.substr(0, whole.find('\n')), message);
    }
}

TEST(DoctorTestLoader, ExtremeHourCountsLoadUnchanged) {
    // These are the two ends of the int range; one more, 2147483648, is refused in the table
    // above.
    const DoctorTest test = load("Doctor A: 2147483647\nPatient B: -2147483648\nAnswer: true\n");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(doctorsOf(test), (Entries{{"A", 2147483647}}));
    // Written as a subtraction because 2147483648 does not fit in an int, so negating that literal
    // would give a wider type.
    EXPECT_EQ(patientsOf(test), (Entries{{"B", -2147483647 - 1}}));
}

}  // namespace
