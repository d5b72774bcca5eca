// recursion-lab-term --test-solvers: the line printed for each file and the count
// after them, through the real program on small fixtures whose lines do not depend
// on the solvers being written (the starter's stubs print the same); the shipped
// files left out as too slow for a plain search; each kind of crash, through the
// program built with a crashing scheduler (tests/fixtures); and the time limit and
// a child that dies through runSolverTests with stand-in programs.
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
    expectLines(
        result.out,
        {"doctors: " + literal(right) + ": expected false, got false, " + kTime + ": ok",
         "doctors: " + literal(wrongSchedule) + ": expected true, got false, " + kTime + ": WRONG",
         "disaster: " + literal(wrongMinimum) + ": expected 0, got more than 0, " + kTime +
             ": WRONG",
         "1 passed, 2 failed"});
}

TEST(TestSolvers, AllRightEndsWithStatusZero) {
    const std::string right = kFixtures + "no-room.dwo";
    const testsupport::ChildResult result = testSolvers({right, right});
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.status, 0) << result.out;
    expectLines(result.out,
                {"doctors: " + literal(right) + ": expected false, got false, " + kTime + ": ok",
                 "doctors: " + literal(right) + ": expected false, got false, " + kTime + ": ok",
                 "2 passed, 0 failed"});
}

TEST(TestSolvers, FilesThatCannotBeTestedAreNamedAndCountAsFailed) {
    const std::string unreadable = kFixtures + "no-solution-line.dst";
    const testsupport::ChildResult result =
        testSolvers({"nowhere.dwo", "notes.txt", "1829", unreadable, kFixtures + "no-room.dwo"});
    EXPECT_EQ(result.status, 1);
    expectLines(
        result.out,
        {"doctors: nowhere\\.dwo: not tested: no such test file",
         "notes\\.txt: not tested: not a test file: a doctors file ends in \\.dwo, a map in "
         "\\.dst, an election year in \\.csv",
         "election: 1829: not tested: no such test file",
         "disaster: " + literal(unreadable) +
             ": not tested: No solution was found in this test file\\. In file " +
             literal(unreadable) + ", .*",
         "doctors: " + literal(kFixtures + "no-room.dwo") + ": expected false, got false, " +
             kTime + ": ok",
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
        {{"--all"}, 2, "recursion-lab-term: --all goes with --test-solvers\nTry --help.\n"},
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
// and one that ends without answering. Each file's line says so, and the run goes
// on. A run out of time is slow, not wrong: its line has no verdict, it has a count
// of its own, and it alone does not fail the run.
TEST(TestSolvers, ChildrenThatRunOutOfTimeCrashOrNeverAnswer) {
    const std::string file = kFixtures + "no-room.dwo";
    const std::string line = "doctors: " + literal(file);
    struct Case {
        std::vector<std::string> program;
        std::string ending;
        std::string summary;
        int status;
    };
    const std::vector<Case> cases = {
        {{CVL_LOOP_PROBE, "--idle"},
         ", ran out of time after 0\\.5 s",
         "0 passed, 0 failed, 2 ran out of time",
         0},
        {{"/bin/sh", "-c", "kill -SEGV $$", "sh"},
         ", crashed with signal 11 \\(SIGSEGV\\): WRONG",
         "0 passed, 2 failed",
         1},
        {{"/bin/sh", "-c", "exit 3", "sh"},
         ", ended with status 3 before answering: WRONG",
         "0 passed, 2 failed",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        SolverRunSettings settings;
        settings.files = {file, file};
        settings.timeoutSeconds = 0.5;
        settings.program = c.program;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(runSolverTests(settings, out, err), c.status);
        expectLines(out.str(), {line + c.ending, line + c.ending, c.summary});
        EXPECT_EQ(err.str(), "");
    }
}

TEST(TestSolvers, AWrongAnswerFailsARunThatAlsoRanOutOfTime) {
    const std::string file = kFixtures + "no-room.dwo";
    SolverRunSettings settings;
    settings.files = {file, "nowhere.dwo"};
    settings.timeoutSeconds = 0.5;
    settings.program = {CVL_LOOP_PROBE, "--idle"};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runSolverTests(settings, out, err), 1);
    expectLines(out.str(), {"doctors: " + literal(file) + ", ran out of time after 0\\.5 s",
                            "doctors: nowhere\\.dwo: not tested: no such test file",
                            "0 passed, 1 failed, 1 ran out of time"});
}

// The program with a scheduler that recurses for ever, and one that throws: the
// child notes what ended it, and the line names it.
TEST(TestSolvers, ACrashIsNamedByItsKind) {
    const std::string file = kFixtures + "no-room.dwo";
    const std::string line = "doctors: " + literal(file) + ": expected false, crashed: ";
    struct Case {
        const char* program;
        std::string ending;
    };
    const std::vector<Case> cases = {
        {CVL_ENDLESS_PROGRAM,
         "stack overflow \\(a recursion that never reaches its base case\\?\\): WRONG"},
        {CVL_THROWING_PROGRAM, "uncaught exception: no doctor left to try: WRONG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const testsupport::ChildResult result = testsupport::runProgram(
            c.program, {"--test-solvers", file}, "", {"QT_QPA_PLATFORM=offscreen"});
        EXPECT_TRUE(result.exited);
        EXPECT_EQ(result.status, 1);
        expectLines(result.out, {line + c.ending, "0 passed, 1 failed"});
    }
}

// The files a plain backtracking search takes too long on, by hand.
const std::vector<std::string> kTooSlow = {
    "hard-even-visits.dwo",    "hard-surgeon-waiting.dwo", "california-counties.dst",
    "colorado-counties.dst",   "contiguous-states.dst",    "florida-counties.dst",
    "georgia-counties.dst",    "illinois-counties.dst",    "iowa-counties.dst",
    "kentucky-counties.dst",   "missouri-counties.dst",    "pennsylvania-counties.dst",
    "washington-counties.dst",
};

// The lines of `out` that name `file` as the file tested.
int linesNaming(const std::string& out, const std::string& file) {
    int count = 0;
    for (const std::string& line : linesOf(out)) {
        count += std::regex_match(line, std::regex("[a-z]+: " + literal(file) + "[:,].*")) ? 1 : 0;
    }
    return count;
}

// Every shipped file is run, but by default not those too slow for a plain search:
// the first line says how many are left out, and the count has them as skipped.
// --all runs them too; the lines do not depend on the solvers being right.
TEST(TestSolvers, ShippedFilesTooSlowForAPlainSearchRunOnlyWithAll) {
    const testsupport::ChildResult byDefault = testSolvers({});
    EXPECT_TRUE(byDefault.exited);
    const std::vector<std::string> lines = linesOf(byDefault.out);
    ASSERT_GE(lines.size(), 2u) << byDefault.out;
    EXPECT_EQ(lines.front(), "left out: 13 files too slow for a plain search; --all runs them");
    EXPECT_TRUE(
        std::regex_match(lines.back(), std::regex("[0-9]+ passed, [0-9]+ failed, 13 skipped")))
        << lines.back();
    EXPECT_EQ(linesNaming(byDefault.out, "exact-fit.dwo"), 1);
    EXPECT_EQ(linesNaming(byDefault.out, "ring.dst"), 1);
    EXPECT_EQ(linesNaming(byDefault.out, "2016.csv"), 1);
    for (const std::string& file : kTooSlow) {
        EXPECT_EQ(linesNaming(byDefault.out, file), 0) << file;
    }

    const testsupport::ChildResult all = testSolvers({"--all"});
    EXPECT_TRUE(all.exited);
    const std::vector<std::string> allLines = linesOf(all.out);
    ASSERT_FALSE(allLines.empty());
    EXPECT_EQ(allLines.size() + 1, lines.size() + kTooSlow.size()) << all.out;
    EXPECT_TRUE(std::regex_match(allLines.back(), std::regex("[0-9]+ passed, [0-9]+ failed")))
        << allLines.back();
    for (const std::string& file : kTooSlow) {
        EXPECT_EQ(linesNaming(all.out, file), 1) << file;
    }
}

// Files named are run as named, slow ones too, with nothing left out.
TEST(TestSolvers, NamedFilesAreNeverLeftOut) {
    const testsupport::ChildResult result =
        testSolvers({"hard-even-visits.dwo", "--timeout", "60"});
    EXPECT_TRUE(result.exited);
    const std::vector<std::string> lines = linesOf(result.out);
    ASSERT_EQ(lines.size(), 2u) << result.out;
    EXPECT_TRUE(std::regex_match(lines[0],
                                 std::regex("doctors: hard-even-visits\\.dwo: expected false, .*")))
        << lines[0];
    EXPECT_TRUE(
        std::regex_match(lines[1], std::regex("[01] passed, [01] failed(, 1 ran out of time)?")))
        << lines[1];
}

}  // namespace
