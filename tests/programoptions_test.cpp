// The program's command line as the library reads it before anything starts: every
// complaint, whichever part of the table refuses the line, is named by the program
// itself, not by the file it was started as, and ends with "Try --help.".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testsupport.h"

namespace {

TEST(ProgramOptions, EveryComplaintIsNamedByTheProgramEvenUnderAnotherFileName) {
    testsupport::ScratchDir folder("programoptions");
    const std::string renamed = folder.path() + "/lab-copy";
    std::filesystem::create_symlink(CVL_TERM_PROGRAM, renamed);
    struct Case {
        std::vector<std::string> args;
        std::string line;
    };
    const std::vector<Case> cases = {
        {{"--colour"}, "unknown option --colour"},
        {{"--save-maps"}, "--save-maps: needs the name of a folder for the pictures"},
        {{"--check", "--timeout", "0"},
         "--timeout: 0 is not a number of seconds from 0.1 to 86400"},
        {{"--junit", "r.xml"}, "--junit goes with --check"},
        {{"--save-output", folder.path() + "/no/such.txt"},
         "--save-output: cannot write " + folder.path() + "/no/such.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const testsupport::ChildResult run =
            testsupport::runProgram(renamed, c.args, "", {"QT_QPA_PLATFORM=offscreen"});
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "recursion-lab-term: " + c.line + "\nTry --help.\n");
    }
}

// --save-output's file is made before the run, to refuse one that cannot be written:
// never when the line asks for the usage or is refused for another argument.
TEST(ProgramOptions, NoFileIsMadeForALineThatDoesNotRun) {
    testsupport::ScratchDir folder("programoptions");
    const std::string saved = folder.path() + "/saved.txt";
    const std::vector<std::vector<std::string>> lines = {
        {"--save-output", saved, "--help"},
        {"--save-output", saved, "--colour"},
        {"--save-output", saved, "--timeout", "5"},
    };
    for (const std::vector<std::string>& line : lines) {
        SCOPED_TRACE(line.back());
        const testsupport::ChildResult run =
            testsupport::runProgram(CVL_TERM_PROGRAM, line, "", {"QT_QPA_PLATFORM=offscreen"});
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.status, line.back() == "--help" ? 0 : 2);
        EXPECT_FALSE(std::filesystem::exists(saved));
    }
}

}  // namespace
