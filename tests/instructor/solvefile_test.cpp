// The verdict of --test-solvers on one file, with the project's own solvers: the
// answers they give and what is made of them. (Not in the students' copy: its
// stubs answer "no".)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "solvercheck/solvefile.h"

namespace {

const std::string kFixtures = std::string(CVL_TEST_SOURCE_DIR) + "/testsolvers/";
const std::string kShipped = std::string(CVL_RES_DIR) + "/";

TEST(SolveTestFile, ComparesEachSolversAnswerWithTheFiles) {
    struct Case {
        std::string file;
        std::string expected;
        std::string got;
        bool right;
    };
    const std::vector<Case> cases = {
        {kShipped + "DoctorsWithoutOrders/exact-fit.dwo", "true", "true", true},
        {kShipped + "DoctorsWithoutOrders/not-enough-hours.dwo", "false", "false", true},
        {kFixtures + "claims-a-schedule.dwo", "true", "false", false},
        {kShipped + "DisasterPlanning/line-of-three.dst", "1", "1", true},
        // One stockpile fewer than the file's minimum succeeds: the minimum is wrong.
        {kFixtures + "minimum-too-large.dst", "2", "1", false},
        {kFixtures + "minimum-too-small.dst", "0", "more than 0", false},
        {kShipped + "Elections/Data/1828.csv", "162049", "162049", true},
    };
    for (const Case& c : cases) {
        std::string announced;
        const SolverVerdict verdict =
            solveTestFile(c.file, [&](const std::string& expected) { announced = expected; });
        SCOPED_TRACE(c.file);
        EXPECT_TRUE(verdict.tested) << verdict.problem;
        EXPECT_EQ(announced, c.expected) << "the answer is announced before the solver runs";
        EXPECT_EQ(verdict.expected, c.expected);
        EXPECT_EQ(verdict.got, c.got);
        EXPECT_EQ(verdict.right, c.right);
        EXPECT_GE(verdict.seconds, 0);
    }
}

// From the shipped folders' parent, as from a student's working folder that holds
// Elections/Data.
TEST(SolveTestFile, ABareYearNamesItsElectionFile) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(CVL_RES_DIR);
    const SolverVerdict verdict = solveTestFile("1828");
    const SolverVerdict noElection = solveTestFile("1830");
    std::filesystem::current_path(before);
    EXPECT_TRUE(verdict.tested) << verdict.problem;
    EXPECT_EQ(verdict.expected, "162049");
    EXPECT_TRUE(verdict.right);
    EXPECT_FALSE(noElection.tested) << "no election that year";
    EXPECT_EQ(noElection.problem, "no such test file");
}

}  // namespace
