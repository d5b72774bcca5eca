// The self-checks print a failing case as the file the program loads: each text is
// the loader's format, and loads back into the case it was made from.
#include <gtest/gtest.h>

#include <sstream>

#include "casefiles.h"
#include "disaster/disastertest.h"
#include "doctors/doctortestloader.h"
#include "election/electiondata.h"
#include "election/mininfo.h"

namespace {

// The comment's line break must start a second line with its own "#", or the loader would meet "of
// comment" as a line of the file. Bea's 0 hours are a legal figure and must be written out.
TEST(CaseFiles, ADoctorsFileLoadsBackAsItsCase) {
    DoctorTest test;
    test.doctors.add(Doctor{"Ash", 3});
    test.doctors.add(Doctor{"Bea", 0});
    test.patients.add(Patient{"P1", 2});
    test.patients.add(Patient{"P2", 1});
    test.answer = true;
    const std::string text = doctorFileText(test, "two lines\nof comment");
    EXPECT_EQ(text,
              "# two lines\n# of comment\nDoctor Ash: 3\nDoctor Bea: 0\nPatient P1: 2\n"
              "Patient P2: 1\nAnswer: true\n");
    std::istringstream in(text);
    const DoctorTest loaded = loadDoctorTest(in);
    ASSERT_EQ(loaded.doctors.size(), 2);
    EXPECT_EQ(loaded.doctors[1].name, "Bea");
    EXPECT_EQ(loaded.doctors[1].hoursFree, 0);
    ASSERT_EQ(loaded.patients.size(), 2);
    EXPECT_EQ(loaded.patients[0].name, "P1");
    EXPECT_EQ(loaded.patients[0].hoursNeeded, 2);
    EXPECT_TRUE(loaded.answer);
}

// Each road is entered from both ends. Naming Town B without adding to it makes a city with an
// empty set, which must still get a line.
TEST(CaseFiles, AMapLoadsBackWithEveryRoadAndCity) {
    Map<std::string, Set<std::string>> network;
    network["Hub A"].add("Farm A");
    network["Farm A"].add("Hub A");
    network["Town B"];  // no roads
    const std::string text = mapFileText(network, 2, "a map");
    // Cities come in name order, spread evenly on a circle of radius 80 around (100, 100). With
    // three cities the steps are 120 degrees: the second lies at x = 100 - 40 = 60 and y = 100 +
    // 69 = 169.
    EXPECT_EQ(text,
              "# a map\nFarm A (180, 100): Hub A\nHub A (60, 169): Farm A\nTown B (60, 31):\n"
              "Solution: 2\n");
    std::istringstream in(text);
    const DisasterTest loaded = loadDisasterTest(in);
    EXPECT_TRUE(loaded.network == network);
    EXPECT_EQ(loaded.solution, 2);
}

// State A has all 3 electoral votes, so the minimum is a strict majority of its 10 popular votes,
// 10 / 2 + 1 = 6. Both states get the abbreviation St, which the loader accepts.
TEST(CaseFiles, AYearLoadsBackWithItsStatesAndMinimums) {
    ElectionData data;
    data.year = 2001;
    data.states.add(State{"State A", 3, 10});
    data.states.add(State{"State B", 0, 7});
    const std::string text = yearFileText(data, 6, 6);
    EXPECT_EQ(text, "2001,6,6\nState A,St,3,10\nState B,St,0,7\n");
    std::istringstream in(text);
    const ElectionData loaded = parseElectionData(in, 2001, false, "2001.csv");
    ASSERT_EQ(loaded.states.size(), 2);
    EXPECT_EQ(loaded.states[0].name, "State A");
    EXPECT_EQ(loaded.states[0].electoralVotes, 3);
    EXPECT_EQ(loaded.states[1].popularVotes, 7);
    EXPECT_EQ(loaded.expectedMinimum, 6);
}

// Zero is a real minimum and must stay a number, apart from the value that marks an election no
// one can win.
TEST(CaseFiles, ImpossibleIsAWord) {
    EXPECT_EQ(votesText(MinInfo::kImpossible), "impossible");
    EXPECT_EQ(votesText(0), "0");
    EXPECT_EQ(votesText(29170911), "29170911");
}

}  // namespace
