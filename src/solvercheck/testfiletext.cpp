/*
 * Writes doctors' tests, disaster maps and election years as the text of their test files. Each
 * public function builds its text in a local stream and checks names as it goes, so a caller gets
 * a whole file or an error, not a part of one. The checks refuse names that would clash with the
 * punctuation of the format, since such a file would read back as something else. The three error
 * prefixes tell which writer refused.
 */
#include "solvercheck/testfiletext.h"

#include <array>
#include <charconv>
#include <cmath>
#include <sstream>

#include "system/error.h"
#include "util/charclass.h"
#include "util/stringutils.h"

namespace {

const std::string kDoctorsCannot = "doctorTestText: cannot write ";
const std::string kMapCannot = "disasterTestText: cannot write ";
const std::string kYearCannot = "electionYearText: cannot write ";

// Escaping keeps the message on one line even when the name is refused for holding a line end.
std::string quoted(const std::string& name) {
    return "\"" + escapeControlCharacters(name) + "\"";
}

// The empty test comes first because front() and back() are undefined on an empty string.
bool hasSurroundingSpace(const std::string& text) {
    return !text.empty() && (charclass::isSpace(text.front()) || charclass::isSpace(text.back()));
}

// The loader trims an entry's name and cuts the entry at its colon.
void checkEntryName(const std::string& what, const std::string& name) {
    // A line end would split the entry in two, and a name such as " Bo" would come back as "Bo".
    if (name.find(':') != std::string::npos || name.find('\n') != std::string::npos ||
        hasSurroundingSpace(name)) {
        error(kDoctorsCannot + what + " " + quoted(name) +
              ": a name holds no colon or line end and starts and ends with no blank");
    }
}

// Parentheses, commas and colons are left out, which a city's line uses to set off its position
// and its neighbours.
bool isCityNameChar(char c) {
    return charclass::isUpper(c) || charclass::isLower(c) || c == ' ' || c == '.' || c == '-';
}

void checkCityName(const std::string& name) {
    // An empty name fails here, and the loop can only turn `valid` from true to false, so one bad
    // character is enough.
    bool valid = !name.empty() && !hasSurroundingSpace(name);
    for (const char c : name) {
        valid = valid && isCityNameChar(c);
    }
    if (!valid) {
        error(kMapCannot + "the city " + quoted(name) +
              ": a name is letters, blanks, periods and hyphens, with no blank at either end");
    }
}

// The fewest digits that read back as `value`; the map's grammar has no exponent.
std::string coordinateText(double value, const std::string& city) {
    // Without this, std::to_chars would write "inf" or "nan" into the file.
    if (!std::isfinite(value)) {
        error(kMapCannot + "the position of " + quoted(city) + ": it is not a finite number");
    }
    // Enough for the longest fixed form of a double: 309 digits before the point,
    // and the digits of the smallest subnormal after it.
    std::array<char, 1200> buffer{};
    // With no precision given, std::to_chars picks the shortest text that reads back exactly,
    // whatever the locale: 0.1 gives "0.1" and 2.0 gives "2".
    const std::to_chars_result written = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                                       value, std::chars_format::fixed);
    // std::to_chars writes no terminating zero, so the end of the text is taken from the pointer
    // it returns.
    return std::string(buffer.data(), written.ptr);
}

// A comma would start a new field and a line end a new row.
void checkYearName(const std::string& name) {
    if (name.find(',') != std::string::npos || name.find('\n') != std::string::npos) {
        error(kYearCannot + "the state " + quoted(name) + ": a name holds no comma or line end");
    }
}

}  // namespace

std::string doctorTestText(const DoctorTest& test) {
    std::ostringstream out;
    for (const Doctor& doctor : test.doctors) {
        checkEntryName("the doctor", doctor.name);
        out << "Doctor " << doctor.name << ": " << doctor.hoursFree << "\n";
    }
    for (const Patient& patient : test.patients) {
        checkEntryName("the patient", patient.name);
        out << "Patient " << patient.name << ": " << patient.hoursNeeded << "\n";
    }
    out << "Answer: " << (test.answer ? "true" : "false") << "\n";
    return out.str();
}

std::string disasterTestText(const DisasterTest& test) {
    std::ostringstream out;
    for (const std::string& city : test.network) {
        checkCityName(city);
        // Checked before the lookup below. Together with the loop after this one, it makes sure
        // that the map and the positions name exactly the same cities.
        if (!test.cityLocations.containsKey(city)) {
            error(kMapCannot + "the city " + quoted(city) + ": it has no position");
        }
        const GPoint& place = test.cityLocations.get(city);
        out << city << " (" << coordinateText(place.getX(), city) << ", "
            << coordinateText(place.getY(), city) << "):";
        // A blank follows the colon and commas part the rest, as in "Ash (0, 1.5): Bo, Cy". A city
        // without neighbours ends at its colon.
        const char* separator = " ";
        for (const std::string& neighbour : test.network.get(city)) {
            // Neighbours need no checkCityName here: being on the map, each has its name checked
            // on its own turn in the outer loop.
            if (!test.network.containsKey(neighbour)) {
                error(kMapCannot + "the road from " + quoted(city) + " to " + quoted(neighbour) +
                      ": that city is not on the map");
            }
            out << separator << neighbour;
            separator = ", ";
        }
        out << "\n";
    }
    for (const std::string& city : test.cityLocations) {
        if (!test.network.containsKey(city)) {
            error(kMapCannot + "the position of " + quoted(city) + ": that city is not on the map");
        }
    }
    out << "Solution: " << test.solution << "\n";
    return out.str();
}

std::string electionYearText(const ElectionYearFile& file) {
    if (file.states.isEmpty()) {
        error(kYearCannot + "a year without states");
    }
    std::ostringstream out;
    out << file.year << "," << file.minimum << "," << file.firstTenMinimum << "\n";
    for (const State& state : file.states) {
        checkYearName(state.name);
        // The second field is left empty: a state Ohio with 18 electors and 1000 popular votes
        // gives "Ohio,,18,1000".
        out << state.name << ",," << state.electoralVotes << "," << state.popularVotes << "\n";
    }
    return out.str();
}
