#include "election/electiondata.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "datafiles.h"
#include "datalimits.h"
#include "fileplace.h"
#include "system/error.h"
#include "util/stringutils.h"

namespace {

const char* const kDataFolder = "Elections/Data/";
const int kSimplifiedStateCount = 10;
const int kHeaderFields = 3;
const int kStateFields = 4;

// Real years have at most 51 states, 55 electors in a state and 538 in all, and at
// most some tens of millions of popular votes in a state, and names of at most 20
// characters. The limits sit far above that and bound the minimum search's memo: at
// most states x (total electoral votes / 2 + 1) cells, each holding at most every
// state once.
const std::size_t kMaxLineLength = 10000;
const int kMaxStates = 100;
const std::size_t kMaxNameLength = 60;  // every memo cell may copy every name
const int kMaxStateElectoralVotes = 1000;
const int kMaxTotalElectoralVotes = 1000;
const int kMaxStatePopularVotes = 1000000000;

const char* const kCannotOpen = "Can't open a data file for that year.";
const char* const kWrongFieldCount = "Wrong number of entries on this line.";
const char* const kYearMismatch = "Election data file doesn't match the expected year.";
const char* const kNoStates = "File is missing or empty?";
const char* const kNoElectoralVotes =
    "The states have no electoral votes in all, so no one can win a majority of them.";

// Every figure of the file is read in 64 bits, like the sums made of them, so that a
// figure past the range of int meets the limit it breaks (or, for the reference
// minimum, is taken as it is) instead of failing as no number at all. Text that is no
// whole number gets the conversion message of stringToInteger.
long long figureOf(const std::string& field) {
    std::istringstream in(trim(field));
    long long value = 0;
    in >> value;
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) {
        // Not a 64-bit whole number, so not a 32-bit one either: this raises.
        return stringToInteger(field);
    }
    return value;
}

Vector<std::string> fieldsOf(const std::string& line, int expected) {
    // Counted before the line is cut, so a line of commas costs nothing. A trailing
    // empty field is not a field, so a line may hold one comma more than fields.
    if (std::count(line.begin(), line.end(), ',') > expected) {
        error(kWrongFieldCount);
    }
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
    readLimitedLine(in, line, lineNumber, kMaxLineLength);
    const Vector<std::string> header = fieldsOf(line, kHeaderFields);
    if (figureOf(header[0]) != year) {
        error(kYearMismatch);
    }
    result.expectedMinimum = figureOf(simplified ? header[2] : header[1]);

    long long totalElectoralVotes = 0;
    while (readLimitedLine(in, line, lineNumber, kMaxLineLength)) {
        if (simplified && result.states.size() == kSimplifiedStateCount) {
            break;
        }
        const Vector<std::string> fields = fieldsOf(line, kStateFields);
        if (result.states.size() == kMaxStates) {
            refuseOverLimit(lineNumber, "too many states", kMaxStates);
        }
        if (fields[0].size() > kMaxNameLength) {
            refuseOverLimit(lineNumber, "state name too long", kMaxNameLength, "characters");
        }
        const long long electoralVotes = figureOf(fields[2]);
        const long long popularVotes = figureOf(fields[3]);
        if (electoralVotes < 0 || popularVotes < 0) {
            error("Line " + std::to_string(lineNumber) + ": negative votes.");
        }
        if (electoralVotes > kMaxStateElectoralVotes) {
            refuseOverLimit(lineNumber, "too many electoral votes in one state",
                            kMaxStateElectoralVotes);
        }
        if (popularVotes > kMaxStatePopularVotes) {
            refuseOverLimit(lineNumber, "too many popular votes in one state",
                            kMaxStatePopularVotes);
        }
        // Both fit an int once inside their limits.
        State state;
        state.name = fields[0];
        state.electoralVotes = static_cast<int>(electoralVotes);
        state.popularVotes = static_cast<int>(popularVotes);
        totalElectoralVotes += state.electoralVotes;
        if (totalElectoralVotes > kMaxTotalElectoralVotes) {
            refuseOverLimit(lineNumber, "too many electoral votes in all", kMaxTotalElectoralVotes);
        }
        result.states.add(state);
    }
    atEnd = true;
    if (result.states.isEmpty()) {
        error(kNoStates);
    }
    // A majority of nothing is out of reach: there would be no answer to check.
    if (totalElectoralVotes == 0) {
        error(kNoElectoralVotes);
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
