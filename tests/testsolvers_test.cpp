// recursion-lab-term --test-solvers: the line printed for each file and the count
// after them, through the real program on small fixtures whose lines do not depend
// on the solvers being written (the starter's stubs print the same), and the time
// limit and a crashing child through runSolverTests with stand-in programs.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "solvercheck/solverrun.h"
#include "testsupport.h"

namespace {

const std::string kFixtures = std::string(CVL_TEST_SOURCE_DIR) + "/testsolvers/";
// The solver's time: seconds with three decimals.
const std::string kTime = "[0-9]+\\.[0-9]{3} s";

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Each line of `out` must match its pattern, in order, and there must be no others.
void expectLines(const std::string& out, const std::vector<std::string>& patterns) {
    const std::vector<std::string> lines = linesOf(out);
    ASSERT_EQ(lines.size(), patterns.size()) << out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(std::regex_match(lines[i], std::regex(patterns[i])))
            << "line " << i + 1 << ": " << lines[i] << "\ndoes not match: " << patterns[i];
    }
}

// A path with the characters a regular expression reads specially escaped.
std::string literal(const std::string& text) {
    return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

testsupport::ChildResult testSolvers(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"--test-solvers"};
    all.insert(all.end(), args.begin(), args.end());
    return testsupport::runProgram(CVL_TERM_PROGRAM, all, "", {"QT_QPA_PLATFORM=offscreen"});
}

TEST(TestSolvers, OneLinePerFileThenTheCount) {
    const std::string right = kFixtures + "no-room.dwo";
    const std::string wrongSchedule = kFixtures + "claims-a-schedule.dwo";
    const std::string wrongMinimum = kFixtures + "minimum-too-small.dst";
    const testsupport::ChildResult result = testSolvers({right, wrongSchedule, wrongMinimum});
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.status, 1) << "a wrong answer makes the run fail";
    EXPECT_EQ(result.err, "");
    expectLines(result.out,
                {literal(right) + ": expected false, got false, " + kTime + ": ok",
                 literal(wrongSchedule) + ": expected true, got false, " + kTime + ": WRONG",
                 literal(wrongMinimum) + ": expected 0, got more than 0, " + kTime + ": WRONG",
                 "1 passed, 2 failed"});
}

TEST(TestSolvers, AllRightEndsWithStatusZero) {
    const std::string right = kFixtures + "no-room.dwo";
    const testsupport::ChildResult result = testSolvers({right, right});
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.status, 0) << result.out;
    expectLines(result.out, {literal(right) + ": expected false, got false, " + kTime + ": ok",
                             literal(right) + ": expected false, got false, " + kTime + ": ok",
                             "2 passed, 0 failed"});
}

TEST(TestSolvers, FilesThatCannotBeTestedAreNamedAndCountAsFailed) {
    const std::string unreadable = kFixtures + "no-solution-line.dst";
    const testsupport::ChildResult result =
        testSolvers({"nowhere.dwo", "notes.txt", "1829", unreadable, kFixtures + "no-room.dwo"});
    EXPECT_EQ(result.status, 1);
    expectLines(
        result.out,
        {"nowhere\\.dwo: not tested: no such test file",
         "notes\\.txt: not tested: not a test file: a doctors file ends in \\.dwo, a map in "
         "\\.dst, an election year in \\.csv",
         "1829: not tested: no such test file",
         literal(unreadable) + ": not tested: No solution was found in this test file\\. In file " +
             literal(unreadable) + ", .*",
         literal(kFixtures + "no-room.dwo") + ": expected false, got false, " + kTime + ": ok",
         "1 passed, 4 failed"});
}

TEST(TestSolvers, TimeoutNeedsAPlausibleNumberAndGoesWithCheckOrTestSolvers) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"--test-solvers", "--timeout", "0"},
         2,
         "recursion-lab-term: --timeout: 0 is not a number of seconds from 0.1 to 86400\n"
         "Try --help.\n"},
        {{"--test-solvers", "--timeout", "soon"},
         2,
         "recursion-lab-term: --timeout: soon is not a number of seconds from 0.1 to 86400\n"
         "Try --help.\n"},
        {{"--test-solvers", "--timeout", "90000"},
         2,
         "recursion-lab-term: --timeout: 90000 is not a number of seconds from 0.1 to 86400\n"
         "Try --help.\n"},
        {{"--timeout", "5"},
         2,
         "recursion-lab-term: --timeout goes with --check or --test-solvers\nTry --help.\n"},
        {{"--junit", "r.xml"}, 2, "recursion-lab-term: --junit goes with --check\nTry --help.\n"},
        {{"--test-solvers", "--junit", "r.xml"},
         2,
         "recursion-lab-term: --junit goes with --check\nTry --help.\n"},
        {{"--check", "--test-solvers"},
         2,
         "recursion-lab-term: --check and --test-solvers go separately\nTry --help.\n"},
    };
    for (const Case& c : cases) {
        const testsupport::ChildResult result =
            testsupport::runProgram(CVL_TERM_PROGRAM, c.args, "", {"QT_QPA_PLATFORM=offscreen"});
        EXPECT_EQ(result.status, c.status) << c.args.back();
        EXPECT_EQ(result.err, c.err) << c.args.back();
        EXPECT_EQ(result.out, "") << c.args.back();
    }
}

// The children here are stand-ins: one that never ends, one that dies by a signal
// and one that ends without answering. Each file's line says so, and the run goes on.
TEST(TestSolvers, ChildrenThatRunOutOfTimeCrashOrNeverAnswerFail) {
    const std::string file = kFixtures + "no-room.dwo";
    struct Case {
        std::vector<std::string> program;
        std::string ending;
    };
    const std::vector<Case> cases = {
        {{CVL_LOOP_PROBE, "--idle"}, ", ran out of time after 0\\.5 s: WRONG"},
        {{"/bin/sh", "-c", "kill -SEGV $$", "sh"}, ", crashed \\(signal 11\\): WRONG"},
        {{"/bin/sh", "-c", "exit 3", "sh"}, ", ended with status 3 before answering: WRONG"},
    };
    for (const Case& c : cases) {
        SolverRunSettings settings;
        settings.files = {file, file};
        settings.timeoutSeconds = 0.5;
        settings.program = c.program;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(runSolverTests(settings, out, err), 1);
        expectLines(out.str(),
                    {literal(file) + c.ending, literal(file) + c.ending, "0 passed, 2 failed"});
        EXPECT_EQ(err.str(), "");
    }
}

}  // namespace
