// The minimum-vote solver on small hand-made years and on every historical year,
// the vote totals, and comma grouping of vote figures.
#include <gtest/gtest.h>

#include <climits>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "drivers/electiondriver.h"
#include "election/electiondata.h"
#include "election/minimumvotes.h"
#include "election/stateshapes.h"
#include "election/withcommas.h"
#include "errorcapture.h"
#include "mapwindow/mapwindow.h"
#include "testsupport.h"
#include "util/fileutils.h"

namespace {

ElectionData yearOf(const std::vector<State>& states) {
    ElectionData data;
    data.year = 2000;
    for (const State& state : states) {
        data.states.add(state);
    }
    return data;
}

std::vector<std::string> namesOf(const Vector<State>& states) {
    std::vector<std::string> names;
    for (const State& state : states) {
        names.push_back(state.name);
    }
    return names;
}

// The answer must be a real win: distinct states of the year, listed from the last
// in file order to the first, a strict majority of the electors, at the stated cost.
void expectRealWin(const ElectionData& data, const MinInfo& result) {
    int position = data.states.size();
    int cost = 0;
    int electors = 0;
    for (const State& carried : result.statesUsed) {
        do {
            --position;
        } while (position >= 0 && data.states[position].name != carried.name);
        ASSERT_GE(position, 0) << carried.name << " is out of order or not in the year";
        cost += data.states[position].popularVotes / 2 + 1;
        electors += data.states[position].electoralVotes;
    }
    EXPECT_EQ(cost, result.popularVotesNeeded);
    EXPECT_GT(2 * electors, totalElectoralVotes(data.states));
}

TEST(MinimumVotesFor, ReachedTargetCostsNothingAndNoStatesLeftIsImpossible) {
    const ElectionData data = yearOf({{"A", 3, 10}, {"B", 4, 20}});
    SparseGrid<MinInfo> memo;
    memo.resize(2, 7);
    for (const int needed : {0, -3}) {
        const MinInfo done = minimumVotesFor(needed, data, 0, memo);
        EXPECT_EQ(done.popularVotesNeeded, 0);
        EXPECT_TRUE(done.statesUsed.isEmpty());
    }
    const MinInfo stuck = minimumVotesFor(1, data, 2, memo);
    EXPECT_EQ(stuck.popularVotesNeeded, MinInfo::kImpossible);
    EXPECT_TRUE(stuck.statesUsed.isEmpty());

    // More than every state together: impossible, however it is asked.
    const MinInfo tooMany = minimumVotesFor(6, data, 1, memo);
    EXPECT_EQ(tooMany.popularVotesNeeded, MinInfo::kImpossible);
    EXPECT_TRUE(tooMany.statesUsed.isEmpty());
}

TEST(MinimumVotesToWin, CarryingAStateTakesAStrictMajorityOfItsVotes) {
    struct Case {
        int popularVotes;
        int cost;
    };
    for (const Case c : {Case{10, 6}, Case{11, 6}, Case{0, 1}, Case{1, 1}, Case{2, 2}}) {
        const MinInfo result = minimumVotesToWin(yearOf({{"Only", 3, c.popularVotes}}));
        EXPECT_EQ(result.popularVotesNeeded, c.cost) << c.popularVotes << " popular votes";
        EXPECT_EQ(namesOf(result.statesUsed), std::vector<std::string>{"Only"});
    }
}

TEST(MinimumVotesToWin, PicksTheCheapestMajority) {
    // 11 of 20 electors are needed. Costs: A 13, B 21, C 6, D 51, E 1. B + C + E
    // (28) beats C + D (57) and A + B + C (40); A + C + E (20) falls one elector short.
    const ElectionData data =
        yearOf({{"A", 3, 24}, {"B", 4, 40}, {"C", 5, 10}, {"D", 6, 100}, {"E", 2, 1}});
    const MinInfo result = minimumVotesToWin(data);
    EXPECT_EQ(result.popularVotesNeeded, 28);
    EXPECT_EQ(namesOf(result.statesUsed), (std::vector<std::string>{"E", "C", "B"}));
}

TEST(MinimumVotesToWin, AgreesWithTryingEverySubset) {
    std::mt19937 random(20161108);
    for (int round = 0; round < 200; ++round) {
        std::vector<State> states;
        const int count = 1 + static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i) {
            states.push_back({"S" + std::to_string(i), 1 + static_cast<int>(random() % 9),
                              static_cast<int>(random() % 1000)});
        }
        const ElectionData data = yearOf(states);
        const int total = static_cast<int>(totalElectoralVotes(data.states));
        if (total < 3) {
            continue;
        }
        int best = INT_MAX;
        for (unsigned subset = 0; subset < (1u << count); ++subset) {
            int electors = 0;
            int cost = 0;
            for (int i = 0; i < count; ++i) {
                if (subset & (1u << i)) {
                    electors += states[i].electoralVotes;
                    cost += states[i].popularVotes / 2 + 1;
                }
            }
            if (2 * electors > total && cost < best) {
                best = cost;
            }
        }
        const MinInfo result = minimumVotesToWin(data);
        ASSERT_EQ(result.popularVotesNeeded, best) << "round " << round;
        expectRealWin(data, result);
    }
}

TEST(MinimumVotesToWin, ListsCarriedStatesFromLastToFirst) {
    const ElectionData data = yearOf({{"A", 1, 1}, {"B", 1, 1}, {"C", 1, 1}, {"D", 1, 1000}});
    const MinInfo result = minimumVotesToWin(data);  // 3 of 4 needed
    EXPECT_EQ(result.popularVotesNeeded, 3);
    EXPECT_EQ(namesOf(result.statesUsed), (std::vector<std::string>{"C", "B", "A"}));
}

TEST(MinimumVotesToWin, SkipsAStateWhenCarryingItCostsTheSame) {
    // A and B cost 6 each and are interchangeable with C: {A, C} and {B, C} both
    // cost 7. At A the two branches tie, so A is skipped and B is carried.
    const ElectionData data = yearOf({{"A", 2, 10}, {"B", 2, 11}, {"C", 1, 0}});
    const MinInfo result = minimumVotesToWin(data);
    EXPECT_EQ(result.popularVotesNeeded, 7);
    EXPECT_EQ(namesOf(result.statesUsed), (std::vector<std::string>{"C", "B"}));
}

// With fewer than three electors in all, a majority needs every elector (the target
// total / 2 + 1 is then the total itself, or more for no electors at all).
TEST(MinimumVotesToWin, FewerThanThreeElectoralVotesHaveASoundAnswer) {
    const struct {
        const char* name;
        std::vector<State> states;
        long long cost;
        std::vector<std::string> carried;
    } cases[] = {
        {"two states of one elector: both", {{"A", 1, 5}, {"B", 1, 5}}, 6, {"B", "A"}},
        {"one state of one elector", {{"A", 1, 5}}, 3, {"A"}},
        {"one state of two electors", {{"Alabama", 2, 100}}, 51, {"Alabama"}},
        {"no electors: no majority to win", {{"A", 0, 5}}, MinInfo::kImpossible, {}},
        {"three electors, as before", {{"A", 3, 5}}, 3, {"A"}},
    };
    for (const auto& c : cases) {
        MinInfo result;
        EXPECT_EQ(errorMessageOf([&] { result = minimumVotesToWin(yearOf(c.states)); }),
                  "<no error>")
            << c.name;
        EXPECT_EQ(result.popularVotesNeeded, c.cost) << c.name;
        EXPECT_EQ(namesOf(result.statesUsed), c.carried) << c.name;
    }
}

TEST(VoteTotals, SumEveryState) {
    const Vector<State> none;
    EXPECT_EQ(totalElectoralVotes(none), 0);
    EXPECT_EQ(totalPopularVotes(none), 0);
    const ElectionData data = yearOf({{"A", 3, 10}, {"B", 4, 0}, {"C", 55, 14181595}});
    EXPECT_EQ(totalElectoralVotes(data.states), 62);
    EXPECT_EQ(totalPopularVotes(data.states), 14181605);
}

TEST(WithCommas, GroupsDigitsByThreeFromTheRight) {
    struct Case {
        int value;
        const char* text;
    };
    for (const Case c :
         {Case{0, "0"}, Case{7, "7"}, Case{999, "999"}, Case{1000, "1,000"}, Case{65432, "65,432"},
          Case{999999, "999,999"}, Case{1234567, "1,234,567"}, Case{INT_MAX, "2,147,483,647"},
          Case{-999, "-999"}, Case{-1000, "-1,000"}, Case{INT_MIN, "-2,147,483,648"}}) {
        EXPECT_EQ(withCommas(c.value), c.text);
    }
}

// Runs the loader from the source tree's res/ folder, as the program would from
// its own folder.
class HistoricalYears : public ::testing::Test {
  protected:
    void SetUp() override {
        oldDir_ = getCurrentDirectory();
        setCurrentDirectory(CVL_RES_DIR);
    }
    void TearDown() override { setCurrentDirectory(oldDir_); }

    std::string oldDir_;
};

TEST_F(HistoricalYears, EveryYearMatchesItsReferenceAndReallyWins) {
    for (int year = 1828; year <= 2016; year += 4) {
        for (const bool simplified : {false, true}) {
            SCOPED_TRACE(std::to_string(year) + (simplified ? " simplified" : " all states"));
            const ElectionData data = loadElectionData(year, simplified);
            EXPECT_EQ(data.states.size() == 10, simplified);
            const MinInfo result = minimumVotesToWin(data);
            EXPECT_EQ(result.popularVotesNeeded, data.expectedMinimum);
            expectRealWin(data, result);
        }
    }
}

// Reading the outlines is announced once, by the first drawing of the year's map: a watched
// search reads them quietly before its report, and the line still comes where an unwatched
// run prints it. In a child, as the outlines are read once per process.
TEST(StateShapesAnnouncement, AQuietReadLeavesTheLineToTheFirstDrawing) {
    const testsupport::ChildResult result = testsupport::runInChild([] {
        setCurrentDirectory(CVL_RES_DIR);  // where Elections/Visualizer is
        loadStateShapesQuietly();
        std::cout << "report" << std::endl;
        loadStateShapes();
        loadStateShapes();
    });
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ("report\nJust a moment... loading shape files... \n", result.out);
}

// The report's verdicts for three states of 5, 3 and 2 electors (10 in all, so a
// majority takes 6) against a reference minimum of 1,001 popular votes. The map is
// not drawn; the outlines are read first, since reading them is announced.
TEST_F(HistoricalYears, ReportJudgesTheMinimumAndTheMajority) {
    loadStateShapes();
    setMapDrawingEnabled(false);
    const State texas{"Texas", 5, 2000};
    const State ohio{"Ohio", 3, 1000};
    const State utah{"Utah", 2, 500};
    ElectionData data;
    data.year = 1900;
    data.expectedMinimum = 1001;
    data.states = {texas, ohio, utah};
    const struct {
        const char* name;
        int needed;
        Vector<State> carried;
        std::string outLines;  // the verdict lines of standard output
        std::string err;
    } cases[] = {
        {"right minimum, 7 electors",
         1001,
         {utah, texas},
         "Minimum needed to win:      1,001 (Correct)\n"
         "Electoral votes that year:  10\n"
         "Electoral votes you'd earn: 7 (A majority)\n",
         ""},
        {"wrong minimum",
         1000,
         {utah, texas},
         "Minimum needed to win:      1,000 Electoral votes that year:  10\n"
         "Electoral votes you'd earn: 7 (A majority)\n",
         "(Incorrect; you should need 1,001)\n"},
        {"half the electors is no majority",
         1001,
         {texas},
         "Minimum needed to win:      1,001 (Correct)\n"
         "Electoral votes that year:  10\n"
         "Electoral votes you'd earn: 5 You'd carry these states: \n",
         "(That isn't a majority!)\n"},
    };
    for (const auto& c : cases) {
        MinInfo result;
        result.popularVotesNeeded = c.needed;
        result.statesUsed = c.carried;
        std::ostringstream out;
        std::ostringstream err;
        std::streambuf* const oldOut = std::cout.rdbuf(out.rdbuf());
        std::streambuf* const oldErr = std::cerr.rdbuf(err.rdbuf());
        reportElection(data, result);
        std::cout.rdbuf(oldOut);
        std::cerr.rdbuf(oldErr);
        EXPECT_EQ(0u, out.str().find("Total votes cast that year: 3,500\n")) << c.name;
        EXPECT_NE(std::string::npos, out.str().find(c.outLines)) << c.name << "\n" << out.str();
        EXPECT_EQ(c.err, err.str()) << c.name;
    }
    setMapDrawingEnabled(true);
}

// A state's name from the year file is shown with its control characters made
// visible, in the list of carried states as in the message for a state without an
// outline; a tab and UTF-8 are shown as they are.
TEST_F(HistoricalYears, ReportShowsStateNamesWithTheirEscapesVisible) {
    loadStateShapes();
    setMapDrawingEnabled(false);
    const State odd{"Ohio\x1b[2J", 3, 1000};
    const State tabbed{"Ut\tah\xc3\xa9", 2, 500};
    ElectionData data;
    data.year = 1900;
    data.expectedMinimum = 752;
    data.states = {odd, tabbed};
    MinInfo result;
    result.popularVotesNeeded = 752;
    result.statesUsed = {tabbed, odd};
    std::ostringstream out;
    std::ostringstream err;
    std::streambuf* const oldOut = std::cout.rdbuf(out.rdbuf());
    std::streambuf* const oldErr = std::cerr.rdbuf(err.rdbuf());
    const std::string message = errorMessageOf([&] { reportElection(data, result); });
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    setMapDrawingEnabled(true);
    // Two entries to a line, each right-aligned in 35 columns (bytes): 20 and 24 long.
    const std::string entries = std::string(35 - 20, ' ') + "Ut\tah\xc3\xa9 (2 electors)" +
                                std::string(35 - 24, ' ') + "Ohio\\x1b[2J (3 electors)\n";
    EXPECT_NE(out.str().find("You'd carry these states: \n" + entries), std::string::npos)
        << out.str();
    EXPECT_EQ(out.str().find('\x1b'), std::string::npos);
    // Both names lack an outline; the map names the first in name order.
    EXPECT_EQ(message, "State not found: Ohio\\x1b[2J");
}

}  // namespace
