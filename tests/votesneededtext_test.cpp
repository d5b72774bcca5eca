// A minimum's vote figure as the election report and the map print it: grouped by
// three, or the word for a year no choice of states can win, never the number that
// stands for it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "election/mininfo.h"
#include "election/withcommas.h"

namespace {

TEST(VotesNeededText, ImpossibleIsAWord) {
    struct Case {
        long long votes;
        std::string text;
    };
    const Case cases[] = {
        {MinInfo::kImpossible, "impossible"},
        {MinInfo::kImpossible - 1, "9,223,372,036,854,775,806"},
        {0, "0"},
        {29170911, "29,170,911"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(votesNeededText(c.votes), c.text) << c.votes;
    }
    MinInfo impossible;
    impossible.popularVotesNeeded = MinInfo::kImpossible;
    std::ostringstream printed;
    printed << impossible;
    EXPECT_EQ(printed.str(), "impossible");
}

}  // namespace
