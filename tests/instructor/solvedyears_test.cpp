// Year files past the range of int and at the edges of a majority, solved: the
// minimum and the states carried come from the election solver, and the totals
// it prints are exact in 64 bits. Worked out by hand in each case.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "election/electiondata.h"
#include "election/minimumvotes.h"
#include "election/withcommas.h"
#include "errorcapture.h"

namespace {

const std::string kYearFile = "1900.csv";

ElectionData parseYear(const std::string& text, bool simplified) {
    std::istringstream in(text);
    return parseElectionData(in, 1900, simplified, kYearFile);
}

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

std::vector<std::string> namesOf(const Vector<State>& states) {
    std::vector<std::string> names;
    for (const State& state : states) {
        names.push_back(state.name);
    }
    return names;
}

// A header, then 100 states of 10 electors and 1,000,000,000 votes each: 1,000
// electors in all (the limit), each state costing 500,000,001 votes to carry.
std::string hundredBillionVoteYear(const std::string& header) {
    std::string text = header + "\n";
    for (int i = 0; i < 100; ++i) {
        text += "State " + std::to_string(i) + ",S,10,1000000000\n";
    }
    return text;
}

// States `last`, `last` - 1, ... (`count` of them). Among equal states a tie skips
// the state, so the last ones in the file are carried, and they are listed from the
// last in file order to the first.
std::vector<std::string> statesDownFrom(int last, int count) {
    std::vector<std::string> names;
    for (int i = last; i > last - count; --i) {
        names.push_back("State " + std::to_string(i));
    }
    return names;
}

TEST(CarelessYearFiles, SmallAndLargeYearsLoadAndSolveExactly) {
    const struct {
        const char* name;
        std::string text;
        bool simplified;
        long long reference;  // the header's figure, read as written
        long long minimum;    // worked out by hand
        std::vector<std::string> carried;
    } cases[] = {
        // Two electors in all: a majority (2 / 2 + 1) takes both, 100 / 2 + 1 votes.
        {"one state of two electors", "1900,51,51\nAlabama,AL,2,100\n", false, 51, 51, {"Alabama"}},
        {"one state of one elector", "1900,3,3\nA,A,1,5\n", false, 3, 3, {"A"}},
        {"two states of one elector", "1900,7,7\nA,A,1,5\nB,B,1,7\n", false, 7, 7, {"B", "A"}},
        // 501 of 1,000 electors take 51 states: 51 x 500,000,001.
        {"100 states of a billion votes", hundredBillionVoteYear("1900,25500000051,3000000006"),
         false, 25500000051LL, 25500000051LL, statesDownFrom(99, 51)},
        // The first ten states: 51 of 100 electors take 6 of them, 6 x 500,000,001.
        {"the same, simplified", hundredBillionVoteYear("1900,25500000051,3000000006"), true,
         3000000006LL, 3000000006LL, statesDownFrom(9, 6)},
    };
    for (const auto& c : cases) {
        ElectionData data;
        MinInfo result;
        EXPECT_EQ(errorMessageOf([&] {
                      data = parseYear(c.text, c.simplified);
                      result = minimumVotesToWin(data);
                  }),
                  "<no error>")
            << c.name;
        EXPECT_EQ(data.expectedMinimum, c.reference) << c.name;
        EXPECT_EQ(result.popularVotesNeeded, c.minimum) << c.name;
        EXPECT_EQ(namesOf(result.statesUsed), c.carried) << c.name;
    }
}

TEST(HostileInput, VoteTotalsPastTheRangeOfIntAreExact) {
    // 51 states of 100,000,000 popular votes: 5,100,000,000 in all.
    Vector<State> states;
    for (int i = 0; i < 51; ++i) {
        states.add(State{"S", 1, 100000000});
    }
    EXPECT_EQ(totalPopularVotes(states), 5100000000LL);
    EXPECT_EQ(withCommas(totalPopularVotes(states)), "5,100,000,000");

    // Nine one-elector states of 1,000,000,000 votes: five are a majority, each won
    // with 500,000,001 votes, 2,500,000,005 in all.
    std::string text = "2016,1,1\n" + repeated("S,S,1,1000000000\n", 9);
    std::istringstream in(text);
    const ElectionData data = parseElectionData(in, 2016, false);
    const MinInfo best = minimumVotesToWin(data);
    EXPECT_EQ(best.popularVotesNeeded, 2500000005LL);
    EXPECT_EQ(best.statesUsed.size(), 5);
    EXPECT_EQ(withCommas(best.popularVotesNeeded), "2,500,000,005");
    EXPECT_EQ(totalPopularVotes(data.states), 9000000000LL);
}

}  // namespace
