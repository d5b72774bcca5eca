#include "election/electiondata.h"

#include <fstream>
#include <string>

#include "datafiles.h"
#include "fileplace.h"
#include "system/error.h"
#include "util/stringutils.h"

namespace {

const char* const kDataFolder = "Elections/Data/";
const int kSimplifiedStateCount = 10;
const int kHeaderFields = 3;
const int kStateFields = 4;

const char* const kCannotOpen = "Can't open a data file for that year.";
const char* const kWrongFieldCount = "Wrong number of entries on this line.";
const char* const kYearMismatch = "Election data file doesn't match the expected year.";
const char* const kNoStates = "File is missing or empty?";

Vector<std::string> fieldsOf(const std::string& line, int expected) {
    Vector<std::string> fields = stringSplit(line, ",");
    if (fields.size() != expected) {
        error(kWrongFieldCount);
    }
    return fields;
}

// Counts the lines read in `lineNumber`, and sets `atEnd` once all are read.
ElectionData readElectionData(std::istream& in, int year, bool simplified, int& lineNumber,
                              bool& atEnd) {
    ElectionData result;
    result.year = year;

    // An empty file has an empty header line, which fails the field count.
    std::string line;
    std::getline(in, line);
    ++lineNumber;
    const Vector<std::string> header = fieldsOf(line, kHeaderFields);
    if (stringToInteger(header[0]) != year) {
        error(kYearMismatch);
    }
    result.expectedMinimum = stringToInteger(simplified ? header[2] : header[1]);

    while (std::getline(in, line)) {
        if (simplified && result.states.size() == kSimplifiedStateCount) {
            break;
        }
        ++lineNumber;
        const Vector<std::string> fields = fieldsOf(line, kStateFields);
        State state;
        state.name = fields[0];
        state.electoralVotes = stringToInteger(fields[2]);
        state.popularVotes = stringToInteger(fields[3]);
        result.states.add(state);
    }
    atEnd = true;
    if (result.states.isEmpty()) {
        error(kNoStates);
    }
    return result;
}

}  // namespace

ElectionData parseElectionData(std::istream& in, int year, bool simplified,
                               const std::string& fileName) {
    int lineNumber = 0;
    bool atEnd = false;
    try {
        return readElectionData(in, year, simplified, lineNumber, atEnd);
    } catch (const ErrorException& ex) {
        failWithPlace(
            ex, fileName,
            atEnd ? placeAtEndOfFile(fileName, lineNumber) : placeInFile(fileName, lineNumber));
    }
}

ElectionData loadElectionData(int year, bool simplified) {
    std::ifstream in;
    const std::string path = openDataFile(in, kDataFolder, std::to_string(year) + ".csv");
    if (path.empty()) {
        error(kCannotOpen);
    }
    return parseElectionData(in, year, simplified, path);
}
