// Self-checks of minimumVotesToWin (and minimumVotesFor under it): every election
// year must cost the fewest popular votes its data file's header gives, for the
// whole year and for its first ten states, with states carried that add up to
// that cost and to a majority of the electors. Small hand-made years show one
// mistake each. They fail until the solver is right: run them first (ctest in the
// build folder).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "election/electiondata.h"
#include "election/minimumvotes.h"

namespace {

// "" when the states carried are the year's and cost `votes` to win a strict
// majority of the electors; else what is wrong.
std::string carriedProblem(const ElectionData& data, const MinInfo& result) {
    long long electors = 0;
    for (const State& state : data.states) {
        electors += state.electoralVotes;
    }
    long long won = 0;
    long long cost = 0;
    for (const State& state : result.statesUsed) {
        won += state.electoralVotes;
        cost += state.popularVotes / 2 + 1;
    }
    if (2 * won <= electors) {
        return "the states carried have " + std::to_string(won) + " of " +
               std::to_string(electors) + " electors, not a majority";
    }
    if (cost != result.popularVotesNeeded) {
        return "carrying the states listed costs " + std::to_string(cost) +
               " popular votes, not the " + std::to_string(result.popularVotesNeeded) + " reported";
    }
    return "";
}

void expectMinimum(const std::string& what, const ElectionData& data, long long expected) {
    const MinInfo result = minimumVotesToWin(data);
    EXPECT_EQ(result.popularVotesNeeded, expected)
        << what << ": minimumVotesToWin should need " << expected << " popular votes, got "
        << result.popularVotesNeeded;
    if (result.popularVotesNeeded == expected) {
        const std::string problem = carriedProblem(data, result);
        EXPECT_EQ(problem, "") << what << ": the minimum is right, but " << problem;
    }
}

TEST(MinimumVotesToWin, GivesEachYearsMinimum) {
    for (int year = 1828; year <= 2016; year += 4) {
        for (const bool simplified : {false, true}) {
            const std::string path =
                std::string(CVL_RES_DIR) + "/Elections/Data/" + std::to_string(year) + ".csv";
            std::ifstream in(path);
            ASSERT_TRUE(in) << "cannot open " << path;
            const ElectionData data = parseElectionData(in, year, simplified, path);
            expectMinimum(std::to_string(year) + ".csv" +
                              (simplified ? " (its first ten states)" : " (every state)"),
                          data, data.expectedMinimum);
        }
    }
}

ElectionData yearOf(const std::vector<State>& states) {
    ElectionData data;
    data.year = 2000;
    for (const State& state : states) {
        data.states.add(state);
    }
    return data;
}

struct SmallYear {
    const char* what;  // the mistake the case catches
    std::vector<State> states;
    long long expected;  // worked out by hand
};

TEST(MinimumVotesToWin, SmallYears) {
    const std::vector<SmallYear> years = {
        // 3 electors: 2 make a majority; carrying A costs 5 + 1.
        {"one state carries the year: a strict majority of its votes, half plus one",
         {{"A", 3, 10}},
         6},
        // 4 electors: 3 needed, so both states; 2 + 3.
        {"an even number of electors needs more than half", {{"A", 2, 3}, {"B", 2, 5}}, 5},
        // 6 electors: 4 needed, and no majority without B; B and C (51 + 1) beat B and A
        // (51 + 3).
        {"the big state goes with its cheapest partner",
         {{"A", 1, 5}, {"B", 3, 100}, {"C", 2, 1}},
         52},
        // 7 electors: 4 needed; B alone (11) beats A and B (6 + 11); A alone falls short.
        {"the cheapest choice skips the first state",
         {{"A", 3, 10}, {"B", 4, 20}, {"C", 0, 4}},
         11},
        // 5 electors: 3 needed; a state of no electors costs votes and helps nothing.
        {"a state without electors is never worth carrying",
         {{"A", 0, 1}, {"B", 3, 8}, {"C", 2, 2}},
         5},
    };
    for (const SmallYear& year : years) {
        expectMinimum(year.what, yearOf(year.states), year.expected);
    }
}

}  // namespace
