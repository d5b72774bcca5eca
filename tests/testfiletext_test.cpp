/*
 * Checks the three writers of test files (doctors, maps, election years) against the loaders that
 * read them. Each kind gets the same three tests: the exact text for one small case, a round trip
 * in which the text is written, loaded from a string stream and compared field by field, and a
 * list of cases the writer must refuse with an error that starts with its own name. Small builder
 * functions make the cases, and the expect helpers compare what comes back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "disaster/disastertest.h"
#include "doctors/doctortestloader.h"
#include "election/electiondata.h"
#include "errorcapture.h"
#include "solvercheck/testfiletext.h"

namespace {

// ---- doctors -------------------------------------------------------------------

DoctorTest doctorTest(std::vector<std::pair<std::string, int>> doctors,
                      std::vector<std::pair<std::string, int>> patients, bool answer) {
    DoctorTest test;
    for (const auto& [name, hours] : doctors) {
        test.doctors.add(Doctor{name, hours});
    }
    for (const auto& [name, hours] : patients) {
        test.patients.add(Patient{name, hours});
    }
    test.answer = answer;
    return test;
}

DoctorTest reloadDoctors(const std::string& text) {
    std::istringstream in(text);
    return loadDoctorTest(in);
}

void expectSameDoctors(const DoctorTest& expected, const DoctorTest& actual) {
    // A fatal ASSERT here leaves only this helper, before the loop can index past the shorter
    // list; the calling test goes on with its next case.
    ASSERT_EQ(expected.doctors.size(), actual.doctors.size());
    for (int i = 0; i < expected.doctors.size(); ++i) {
        EXPECT_EQ(expected.doctors[i].name, actual.doctors[i].name) << "doctor " << i;
        EXPECT_EQ(expected.doctors[i].hoursFree, actual.doctors[i].hoursFree) << "doctor " << i;
    }
    ASSERT_EQ(expected.patients.size(), actual.patients.size());
    for (int i = 0; i < expected.patients.size(); ++i) {
        EXPECT_EQ(expected.patients[i].name, actual.patients[i].name) << "patient " << i;
        EXPECT_EQ(expected.patients[i].hoursNeeded, actual.patients[i].hoursNeeded)
            << "patient " << i;
    }
    EXPECT_EQ(expected.answer, actual.answer);
}

TEST(DoctorTestText, WritesEachEntryOnItsOwnLineThenTheAnswer) {
    const DoctorTest test = doctorTest({{"Dr. Mary Ann", 8}, {"Lee", 0}}, {{"Bo", 3}}, false);
    EXPECT_EQ(doctorTestText(test),
              "Doctor Dr. Mary Ann: 8\n"
              "Doctor Lee: 0\n"
              "Patient Bo: 3\n"
              "Answer: false\n");
}

TEST(DoctorTestText, LoadsBackAsTheSameCase) {
    // The hours reach both ends of a 32-bit int; the lowest is written as -2147483647 - 1 because
    // 2147483648 alone does not fit an int. Names that repeat, or that equal the format's own
    // words such as "Answer" and "Doctor", must not change how a line is read.
    const std::vector<DoctorTest> cases = {
        doctorTest({}, {}, true),                                   // the answer alone
        doctorTest({}, {{"Ann", 1}}, false),                        // nobody to see them
        doctorTest({{"Dr. Ash Lee", 8}}, {{"Bo Jo Li", 3}}, true),  // inner blanks
        doctorTest({{"", 2}}, {{"", 0}}, true),                     // empty names
        doctorTest({{"Neg", -5}, {"Big", 2147483647}}, {{"Min", -2147483647 - 1}}, false),
        doctorTest({{"Twin", 1}, {"Twin", 2}}, {{"Twin", 1}, {"Twin", 1}}, true),  // kept twice
        doctorTest({{"O'Neil #2", 4}, {"Answer", 1}}, {{"Doctor", 1}, {"Patient X", 2}}, true),
        doctorTest({{"Tab\tInside", 3}}, {{"a,b;c", 2}}, false),
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        const std::string text = doctorTestText(cases[i]);
        expectSameDoctors(cases[i], reloadDoctors(text));
    }
}

TEST(DoctorTestText, RefusesNamesTheFormatCannotHold) {
    // A colon stands between name and number, and a line break ends the entry, so neither fits in
    // a name; blanks at either end are refused too, while inner ones pass in the round trip above.
    const std::vector<DoctorTest> cases = {
        doctorTest({{"Dr. Who: Then", 1}}, {}, true), doctorTest({}, {{"Ann:", 1}}, true),
        doctorTest({{" Lead", 1}}, {}, true),         doctorTest({}, {{"Trail ", 1}}, true),
        doctorTest({{"Two\nLines", 1}}, {}, true),    doctorTest({}, {{"Return\r", 1}}, true),
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string message = errorMessageOf([&] { doctorTestText(cases[i]); });
        // rfind with position 0 can match only at the very start, so this checks the prefix and
        // leaves the rest of the message free.
        EXPECT_EQ(message.rfind("doctorTestText: cannot write ", 0), 0u) << i << ": " << message;
    }
}

// ---- maps ----------------------------------------------------------------------

using Roads = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Roads as the caller lists them, at both ends.
DisasterTest mapTest(const std::vector<std::pair<std::string, GPoint>>& cities, const Roads& roads,
                     int solution) {
    DisasterTest test;
    for (const auto& [name, place] : cities) {
        test.cityLocations[name] = place;
        // Indexing alone creates the entry, so a city without roads is still in the network, with
        // no neighbours.
        test.network[name];
    }
    for (const auto& [from, to] : roads) {
        for (const std::string& other : to) {
            // A road listed once lands at both ends: {"Ash", {"Bay City"}} also gives Bay City the
            // neighbour Ash. A name missing from `cities` would get roads here but no location.
            test.network[from].add(other);
            test.network[other].add(from);
        }
    }
    test.solution = solution;
    return test;
}

DisasterTest reloadMap(const std::string& text) {
    std::istringstream in(text);
    return loadDisasterTest(in);
}

void expectSameMap(const DisasterTest& expected, const DisasterTest& actual) {
    EXPECT_EQ(expected.network, actual.network);
    // Equal counts and every expected city found mean that both maps hold the same cities, so no
    // second loop the other way is needed.
    ASSERT_EQ(expected.cityLocations.size(), actual.cityLocations.size());
    for (const std::string& city : expected.cityLocations) {
        ASSERT_TRUE(actual.cityLocations.containsKey(city)) << city;
        // Exactly the same doubles: the writer's digits must read back bit for bit.
        EXPECT_EQ(expected.cityLocations.get(city).getX(), actual.cityLocations.get(city).getX())
            << city;
        EXPECT_EQ(expected.cityLocations.get(city).getY(), actual.cityLocations.get(city).getY())
            << city;
    }
    EXPECT_EQ(expected.solution, actual.solution);
}

TEST(DisasterTestText, WritesCitiesInNameOrderWithEveryNeighbourThenTheSolution) {
    // Cedar is listed first here and comes third in the text, which shows that name order decides.
    // Bay City is given no roads of its own, yet its line names both neighbours, and Dune's line
    // ends right at the colon.
    const DisasterTest test = mapTest({{"Cedar", GPoint(2, 0)},
                                       {"Ash", GPoint(-1.5, 0.25)},
                                       {"Bay City", GPoint(0, 3)},
                                       {"Dune", GPoint(4, 4)}},
                                      {{"Ash", {"Bay City"}}, {"Cedar", {"Bay City"}}}, 2);
    EXPECT_EQ(disasterTestText(test),
              "Ash (-1.5, 0.25): Bay City\n"
              "Bay City (0, 3): Ash, Cedar\n"
              "Cedar (2, 0): Bay City\n"
              "Dune (4, 4):\n"
              "Solution: 2\n");
}

TEST(DisasterTestText, LoadsBackAsTheSameMap) {
    // One third has no exact double, so its nearest one needs up to 17 significant digits to
    // survive the trip through text.
    const double third = 1.0 / 3.0;
    const std::vector<DisasterTest> cases = {
        mapTest({}, {}, 0),                        // no cities
        mapTest({{"Lone", GPoint(0, 0)}}, {}, 1),  // isolated
        mapTest({{"A", GPoint(0, 0)}, {"B", GPoint(1, 0)}, {"C", GPoint(2, 0)}},
                {{"A", {"B"}}, {"B", {"C"}}}, 1),  // three in a row
        mapTest({{"St. Paul", GPoint(-93.1, 44.95)},
                 {"Winston-Salem", GPoint(third, -third)},
                 {"New York City", GPoint(1e20, 1e-7)},
                 {"a", GPoint(-0.0, 123456.789)}},
                {{"St. Paul", {"Winston-Salem", "New York City"}}, {"a", {"St. Paul"}}}, 2),
        mapTest({{"Loop", GPoint(5, 5)}, {"Other", GPoint(6, 6)}}, {{"Loop", {"Loop"}}}, 2),
        mapTest({{"Zed", GPoint(0, 0)}, {"alpha", GPoint(1, 1)}, {"Beta", GPoint(2, 2)}},
                {{"alpha", {"Zed", "Beta"}}}, -3),  // capitals sort first; any solution
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        const std::string text = disasterTestText(cases[i]);
        expectSameMap(cases[i], reloadMap(text));
    }
}

TEST(DisasterTestText, RefusesMapsTheFormatCannotHold) {
    DisasterTest digit = mapTest({{"Route 66", GPoint(0, 0)}}, {}, 1);
    DisasterTest apostrophe = mapTest({{"O'Hare", GPoint(0, 0)}}, {}, 1);
    DisasterTest empty = mapTest({{"", GPoint(0, 0)}}, {}, 1);
    DisasterTest blankEnd = mapTest({{"Ash ", GPoint(0, 0)}}, {}, 1);
    DisasterTest oneWay = mapTest({{"Ash", GPoint(0, 0)}}, {}, 1);
    // Added to the network directly, because mapTest would also add the road back; Ash now has a
    // neighbour with no entry and no location.
    oneWay.network["Ash"].add("Nowhere");
    DisasterTest noPlace = mapTest({{"Ash", GPoint(0, 0)}}, {}, 1);
    // The two halves of a map are put out of step both ways: here Bay has an entry but no
    // location, and noCity gives it a location but no entry.
    noPlace.network["Bay"];
    DisasterTest noCity = mapTest({{"Ash", GPoint(0, 0)}}, {}, 1);
    noCity.cityLocations["Bay"] = GPoint(1, 1);
    DisasterTest notANumber =
        mapTest({{"Ash", GPoint(std::numeric_limits<double>::quiet_NaN(), 0)}}, {}, 1);
    DisasterTest infinite =
        mapTest({{"Ash", GPoint(0, std::numeric_limits<double>::infinity())}}, {}, 1);
    // A failure prints the index in this list, counted from 0, so 4 is oneWay and 7 is notANumber.
    const std::vector<DisasterTest> cases = {digit,   apostrophe, empty,      blankEnd, oneWay,
                                             noPlace, noCity,     notANumber, infinite};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string message = errorMessageOf([&] { disasterTestText(cases[i]); });
        EXPECT_EQ(message.rfind("disasterTestText: cannot write ", 0), 0u) << i << ": " << message;
    }
}

// ---- election years --------------------------------------------------------------

ElectionYearFile yearFile(int year, const std::vector<State>& states, long long minimum,
                          long long firstTenMinimum) {
    ElectionYearFile file;
    file.year = year;
    for (const State& state : states) {
        file.states.add(state);
    }
    file.minimum = minimum;
    file.firstTenMinimum = firstTenMinimum;
    return file;
}

// With `simplified` set, the tests below expect at most the first ten states and the header's
// third number as the minimum; without it, all states and the second.
ElectionData reloadYear(const std::string& text, int year, bool simplified) {
    std::istringstream in(text);
    return parseElectionData(in, year, simplified);
}

void expectStates(const std::vector<State>& expected, const Vector<State>& actual) {
    ASSERT_EQ(static_cast<int>(expected.size()), actual.size());
    for (int i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(expected[i].name, actual[i].name) << "state " << i;
        EXPECT_EQ(expected[i].electoralVotes, actual[i].electoralVotes) << "state " << i;
        EXPECT_EQ(expected[i].popularVotes, actual[i].popularVotes) << "state " << i;
    }
}

TEST(ElectionYearText, WritesTheHeaderThenOneLinePerState) {
    // The header holds the year and the two minimums. A state's line has an empty field after the
    // name, hence the two commas, and the blanks around New Mexico are written as they are.
    const ElectionYearFile file =
        yearFile(1960, {{"Ohio", 25, 4161859}, {" New Mexico ", 4, 311107}}, 2080931, 2080931);
    EXPECT_EQ(electionYearText(file),
              "1960,2080931,2080931\n"
              "Ohio,,25,4161859\n"
              " New Mexico ,,4,311107\n");
}

TEST(ElectionYearText, LoadsBackAsTheSameYearInBothForms) {
    // Twelve states, State A to State L, so that the first ten (up to State J) are not the whole
    // year.
    std::vector<State> twelve;
    for (int i = 0; i < 12; ++i) {
        twelve.push_back(
            State{"State " + std::string(1, static_cast<char>('A' + i)), i + 1, 1000 * i});
    }
    struct Case {
        ElectionYearFile file;
        std::vector<State> states;
    };
    // 123456789012 does not fit 32 bits, and 42 differs from it, so mixing up the two minimums
    // would show.
    const std::vector<Case> cases = {
        {yearFile(2001, {{"Avalon", 1, 0}, {"Borealis", 1, 0}, {"Cascadia", 1, 0}}, 2, 2), {}},
        {yearFile(1828, {{" Old Colony ", 3, 7}, {"", 2, 1}, {"Tab\tState", 5, 1000000000}}, 9, 9),
         {}},  // blanks kept, an empty name, a large count
        {yearFile(2016, twelve, 123456789012LL, 42), twelve},  // more than ten states
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        const ElectionYearFile& file = cases[i].file;
        std::vector<State> all(file.states.begin(), file.states.end());
        const std::string text = electionYearText(file);

        const ElectionData whole = reloadYear(text, file.year, false);
        EXPECT_EQ(whole.year, file.year);
        EXPECT_EQ(whole.expectedMinimum, file.minimum);
        expectStates(all, whole.states);

        const ElectionData firstTen = reloadYear(text, file.year, true);
        EXPECT_EQ(firstTen.expectedMinimum, file.firstTenMinimum);
        // Cut only after the whole year was compared: twelve states become ten, and three stay
        // three.
        all.resize(std::min<std::size_t>(all.size(), 10));
        expectStates(all, firstTen.states);
    }
}

TEST(ElectionYearText, RefusesYearsTheFormatCannotHold) {
    // A comma separates the fields, so one inside a name would shift the numbers after it; a year
    // without states is refused as well.
    const std::vector<ElectionYearFile> cases = {
        yearFile(2001, {}, 0, 0),
        yearFile(2001, {{"Washington, D.C.", 3, 10}}, 6, 6),
        yearFile(2001, {{"Two\nLines", 3, 10}}, 6, 6),
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string message = errorMessageOf([&] { electionYearText(cases[i]); });
        EXPECT_EQ(message.rfind("electionYearText: cannot write ", 0), 0u) << i << ": " << message;
    }
}

}  // namespace
