#include "doctors/doctortestloader.h"

#include <sstream>
#include <string>

#include "datalimits.h"
#include "fileplace.h"
#include "system/error.h"
#include "util/stringutils.h"

namespace {

// Far above any real test (lines of tens of characters, tens of entries), low
// enough that a hostile file is refused before it costs much memory or stack.
constexpr std::size_t kMaxLineLength = 100000;
constexpr int kMaxEntries = 100000;  // doctors and patients together

const std::string kDoctorHeader = "Doctor ";
const std::string kPatientHeader = "Patient ";
const std::string kAnswerHeader = "Answer: ";

const std::string kUnknownLine = "Not sure how to handle this line: ";
const std::string kNotTwoComponents = "Line should have exactly two components.";
const std::string kTwoAnswers = "Two answers recorded in the same test file.";
const std::string kNoAnswerValue = "Couldn't extract answer.";
const std::string kTokensAfterAnswer = "Unexpected tokens after answer: [";
const std::string kNoAnswer = "No reference answer found in the test case.";

// The second line of a message about a malformed line: the line as read and the
// form it should have, as in
//     Line 6: "Patient Chase:" should be "Patient NAME: HOURS".
const std::string kShouldBe = "\" should be ";
const std::string kDoctorForm = "\"Doctor NAME: HOURS\"";
const std::string kPatientForm = "\"Patient NAME: HOURS\"";
const std::string kAnswerForm = "\"Answer: true\" or \"Answer: false\"";
const std::string kAnyForm = kDoctorForm + ", " + kPatientForm + ", " + kAnswerForm +
                             " (or empty, or a comment starting with #)";

std::string formLine(int lineNumber, const std::string& line, const std::string& form) {
    return "Line " + std::to_string(lineNumber) + ": \"" + escapeControlCharacters(line) +
           kShouldBe + form + ".";
}

struct Entry {
    std::string name;
    int hours = 0;
};

// `body` is the text after the header word (without the header's blank), so it
// starts with that blank: " <name>: <hours>".
Entry parseEntry(const std::string& body) {
    const Vector<std::string> parts = stringSplit(body, ":");
    if (parts.size() != 2) {
        error(kNotTwoComponents);
    }
    return Entry{trim(parts.get(0)), stringToInteger(trim(parts.get(1)))};
}

bool parseAnswer(const std::string& line) {
    std::istringstream in(line);
    std::string header;
    in >> header;
    bool answer = false;
    if (!(in >> std::boolalpha >> answer)) {
        error(kNoAnswerValue);
    }
    std::string rest;
    if (std::getline(in, rest) && !trim(rest).empty()) {
        error(kTokensAfterAnswer + escapeControlCharacters(rest) + "]");
    }
    return answer;
}

// Counts the lines read in `lineNumber`, and sets `atEnd` once all are read.
DoctorTest readDoctorTest(std::istream& in, int& lineNumber, bool& atEnd) {
    DoctorTest test;
    bool answerSeen = false;
    std::string line;
    while (readLimitedLine(in, line, lineNumber, kMaxLineLength)) {
        // The comment test looks at the raw line: a '#' must stand in column one.
        if (trim(line).empty() || line[0] == '#') {
            continue;
        }
        const bool isEntry = startsWith(line, kDoctorHeader) || startsWith(line, kPatientHeader);
        if (isEntry && test.doctors.size() + test.patients.size() == kMaxEntries) {
            refuseOverLimit(lineNumber, "too many doctors and patients", kMaxEntries);
        }
        const bool isDoctor = startsWith(line, kDoctorHeader);
        const bool isPatient = !isDoctor && startsWith(line, kPatientHeader);
        const bool isAnswer = !isEntry && startsWith(line, kAnswerHeader);
        if (isAnswer && answerSeen) {
            error(kTwoAnswers);  // a well-formed line, only one too many
        }
        const std::string& form = isDoctor    ? kDoctorForm
                                  : isPatient ? kPatientForm
                                  : isAnswer  ? kAnswerForm
                                              : kAnyForm;
        try {
            if (isDoctor) {
                const Entry entry = parseEntry(line.substr(kDoctorHeader.size() - 1));
                test.doctors.add(Doctor{entry.name, entry.hours});
            } else if (isPatient) {
                const Entry entry = parseEntry(line.substr(kPatientHeader.size() - 1));
                test.patients.add(Patient{entry.name, entry.hours});
            } else if (isAnswer) {
                test.answer = parseAnswer(line);
                answerSeen = true;
            } else {
                error(kUnknownLine + escapeControlCharacters(line));
            }
        } catch (const ErrorException& ex) {
            failWithAddedLine(ex, formLine(lineNumber, line, form));
        }
    }
    atEnd = true;
    if (!answerSeen) {
        error(kNoAnswer);
    }
    return test;
}

}  // namespace

DoctorTest loadDoctorTest(std::istream& in, const std::string& fileName) {
    int lineNumber = 0;
    bool atEnd = false;
    try {
        return readDoctorTest(in, lineNumber, atEnd);
    } catch (const ErrorException& ex) {
        failWithPlace(
            ex, fileName,
            atEnd ? placeAtEndOfFile(fileName, lineNumber) : placeInFile(fileName, lineNumber));
    }
}
