#include "disaster/disastertest.h"

#include <algorithm>

#include "datalimits.h"
#include "fileplace.h"
#include "system/error.h"
#include "util/charclass.h"
#include "util/stringutils.h"

namespace {

// The solution line starts with these ten characters; its number follows them.
constexpr char kSolutionPrefix[] = "Solution: ";
constexpr size_t kSolutionPrefixLength = sizeof(kSolutionPrefix) - 1;

// Far above the shipped maps (lines of at most a few hundred characters, under a
// hundred cities), and room for generated maps of a hundred thousand cities.
constexpr std::size_t kMaxLineLength = 4000000;
constexpr int kMaxCities = 200000;

using charclass::isDigit;
using charclass::isSpace;

bool isNameChar(char c) {
    return charclass::isUpper(c) || charclass::isLower(c) || c == ' ' || c == '.' || c == '-';
}

// A scanner over the city entry "name (x, y)". The grammar is
// deterministic (a name cannot contain "(" and a number cannot contain blanks or
// commas), so one left-to-right pass decides it without backtracking, however long
// the line.
class CityEntryScanner {
  public:
    explicit CityEntryScanner(const std::string& text) : text_(text) {}

    // On a match fills the three parts and returns true.
    bool match(std::string& name, std::string& x, std::string& y) {
        const size_t nameEnd = skipWhile(isNameChar);
        if (nameEnd == 0 || !take('(')) {
            return false;
        }
        name = text_.substr(0, nameEnd);
        skipWhile(isSpace);
        if (!number(x)) {
            return false;
        }
        skipWhile(isSpace);
        if (!take(',')) {
            return false;
        }
        skipWhile(isSpace);
        if (!number(y)) {
            return false;
        }
        skipWhile(isSpace);
        return take(')') && pos_ == text_.size();
    }

  private:
    template <typename Pred>
    size_t skipWhile(Pred pred) {
        while (pos_ < text_.size() && pred(text_[pos_])) {
            ++pos_;
        }
        return pos_;
    }

    bool take(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // An optional minus, digits, and optionally a period followed by digits.
    bool number(std::string& out) {
        const size_t start = pos_;
        take('-');
        const size_t intStart = pos_;
        if (skipWhile(isDigit) == intStart) {
            return false;
        }
        if (take('.')) {
            const size_t fracStart = pos_;
            if (skipWhile(isDigit) == fracStart) {
                return false;
            }
        }
        out = text_.substr(start, pos_ - start);
        return true;
    }

    const std::string& text_;
    size_t pos_ = 0;
};

void readSolutionLine(const std::string& line, bool& seen, int& solution) {
    if (seen) {
        error("Multiple solutions found in this file.");
    }
    solution = stringToInteger(trim(line.substr(kSolutionPrefixLength)));
    seen = true;
}

void readCityLine(const std::string& line, int lineNumber, DisasterTest& test) {
    if (std::count(line.begin(), line.end(), ':') != 1) {
        error("Each data line should have exactly one colon on it.");
    }
    const size_t colon = line.find(':');
    const std::string cityEntry = line.substr(0, colon);
    const std::string links = line.substr(colon + 1);

    const std::string trimmedEntry = trim(cityEntry);
    std::string name;
    std::string x;
    std::string y;
    if (!CityEntryScanner(trimmedEntry).match(name, x, y)) {
        error("Can't parse this data; is it city info? " + escapeControlCharacters(cityEntry));
    }
    name = trim(name);
    if (!test.network.containsKey(name) && test.network.size() == kMaxCities) {
        refuseOverLimit(lineNumber, "too many cities", kMaxCities);
    }
    // Counted before the list is cut into names, so a line of commas costs nothing.
    if (std::count(links.begin(), links.end(), ',') >= kMaxCities) {
        refuseOverLimit(lineNumber, "too many cities in one list", kMaxCities);
    }
    test.cityLocations[name] = GPoint(stringToReal(x), stringToReal(y));

    Set<std::string>& neighbours = test.network[name];
    neighbours.clear();
    for (const std::string& piece : stringSplit(links, ",")) {
        const std::string neighbour = trim(piece);
        if (neighbour.empty()) {
            error("Blank name in list of outgoing cities?");
        }
        if (neighbours.contains(neighbour)) {
            error("City appears twice in outgoing list?");
        }
        neighbours.add(neighbour);
    }
}

// Every road is listed at both of its ends afterwards. A road to a city never
// declared is an error of the line that lists it, which `lineNumber` is set to.
void makeRoadsTwoWay(Map<std::string, Set<std::string>>& network,
                     const Map<std::string, int>& declaredOn, int& lineNumber) {
    for (const std::string& city : network) {
        for (const std::string& neighbour : network.get(city)) {
            if (!network.containsKey(neighbour)) {
                lineNumber = declaredOn.get(city);
                error("Outgoing link found to nonexistent city '" +
                      escapeControlCharacters(neighbour) + "'");
            }
            network[neighbour].add(city);
        }
    }
}

// Counts the lines read in `lineNumber`, and sets `atEnd` once all are read.
DisasterTest readDisasterTest(std::istream& in, int& lineNumber, bool& atEnd) {
    DisasterTest test;
    bool solutionSeen = false;
    std::string line;
    Map<std::string, int> declaredOn;  // city -> the line of its entry
    while (readLimitedLine(in, line, lineNumber, kMaxLineLength)) {
        if (endsWith(line, '\r')) {  // a CR LF line end
            line.pop_back();
        }
        if (trim(line).empty() || startsWith(line, '#')) {
            continue;
        }
        if (startsWith(line, kSolutionPrefix)) {
            readSolutionLine(line, solutionSeen, test.solution);
        } else {
            readCityLine(line, lineNumber, test);
            declaredOn[trim(line.substr(0, line.find('(')))] = lineNumber;
        }
    }
    makeRoadsTwoWay(test.network, declaredOn, lineNumber);
    atEnd = true;
    if (!solutionSeen) {
        error("No solution was found in this test file.");
    }
    return test;
}

}  // namespace

DisasterTest loadDisasterTest(std::istream& in, const std::string& fileName) {
    int lineNumber = 0;
    bool atEnd = false;
    try {
        return readDisasterTest(in, lineNumber, atEnd);
    } catch (const ErrorException& ex) {
        failWithPlace(
            ex, fileName,
            atEnd ? placeAtEndOfFile(fileName, lineNumber) : placeInFile(fileName, lineNumber));
    }
}
