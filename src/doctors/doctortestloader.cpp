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
        if (startsWith(line, kDoctorHeader)) {
            const Entry entry = parseEntry(line.substr(kDoctorHeader.size() - 1));
            test.doctors.add(Doctor{entry.name, entry.hours});
        } else if (startsWith(line, kPatientHeader)) {
            const Entry entry = parseEntry(line.substr(kPatientHeader.size() - 1));
            test.patients.add(Patient{entry.name, entry.hours});
        } else if (startsWith(line, kAnswerHeader)) {
            if (answerSeen) {
                error(kTwoAnswers);
            }
            test.answer = parseAnswer(line);
            answerSeen = true;
        } else {
            error(kUnknownLine + escapeControlCharacters(line));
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
