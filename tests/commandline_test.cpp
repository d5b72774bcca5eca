#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "options/commandline.h"
#include "options/programoptions.h"

namespace {

using namespace corvanecpplib;
using Action = CommandLine::Action;
using Values = std::map<std::string, std::string>;

// A small table with one row of every kind and scope.
const std::vector<OptionRow> kTable = {
    {"--compare", OptionArgument::Required, "FILE", "the name of a file", "compare with FILE",
     OptionScope::TerminalOnly},
    {"--save-maps", OptionArgument::Required, "DIR", "a folder name", "save maps in DIR",
     OptionScope::Both},
    {"--no-maps", OptionArgument::None, "", "", "draw no maps", OptionScope::Both},
    {"--check", OptionArgument::Optional, "DIR", "", "check the scripts in DIR",
     OptionScope::TerminalOnly},
    {"--dock", OptionArgument::None, "", "", "dock the maps", OptionScope::WindowOnly},
};

struct ParseCase {
    std::vector<std::string> args;
    bool windowed;
    Action action;
    Values values;
    std::string error;
};

// A list option takes every next argument up to an option, and none is allowed.
TEST(ParseCommandLine, ListOptionTakesArgumentsUpToTheNextOption) {
    const std::vector<OptionRow> table = {
        {"--test", OptionArgument::List, "FILE", "", "test each FILE", OptionScope::TerminalOnly},
        {"--no-maps", OptionArgument::None, "", "", "draw no maps", OptionScope::Both},
    };
    struct ListCase {
        std::vector<std::string> args;
        std::vector<std::string> files;
        bool noMaps;
    };
    const std::vector<ListCase> cases = {
        {{"--test"}, {}, false},
        {{"--test", "a.dwo", "b.dst", "2016"}, {"a.dwo", "b.dst", "2016"}, false},
        {{"--test", "a.dwo", "--no-maps"}, {"a.dwo"}, true},
        {{"--no-maps", "--test", "a.dwo"}, {"a.dwo"}, true},
    };
    for (const ListCase& c : cases) {
        const CommandLine got = parseCommandLine(c.args, table, false);
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(got.action, Action::Run);
        EXPECT_TRUE(got.has("--test"));
        ASSERT_EQ(got.lists.count("--test"), 1u);
        EXPECT_EQ(got.lists.at("--test"), c.files);
        EXPECT_EQ(got.has("--no-maps"), c.noMaps);
    }
    EXPECT_EQ(parseCommandLine({"a.dwo", "--test"}, table, false).error,
              "unexpected argument \"a.dwo\"");
    EXPECT_EQ(parseCommandLine({"--test", "a.dwo"}, table, true).error, "unknown option --test");
    EXPECT_NE(
        usageText("prog", "Sums.", table, false).find("\n  --test [FILE]...  test each FILE\n"),
        std::string::npos)
        << usageText("prog", "Sums.", table, false);
}

TEST(ParseCommandLine, ReadsOptionsAgainstTheTable) {
    const std::vector<ParseCase> cases = {
        {{}, false, Action::Run, {}, ""},
        {{"--no-maps"}, false, Action::Run, {{"--no-maps", ""}}, ""},
        {{"--save-maps", "out", "--no-maps"},
         true,
         Action::Run,
         {{"--save-maps", "out"}, {"--no-maps", ""}},
         ""},
        // A required value is taken whatever it looks like.
        {{"--save-maps", "--no-maps"}, false, Action::Run, {{"--save-maps", "--no-maps"}}, ""},
        {{"--save-maps", "a", "--save-maps", "b"}, false, Action::Run, {{"--save-maps", "b"}}, ""},
        {{"--compare", "out.txt"}, false, Action::Run, {{"--compare", "out.txt"}}, ""},
        // An optional value is taken only when the next argument is not an option.
        {{"--check"}, false, Action::Run, {{"--check", ""}}, ""},
        {{"--check", "scripts", "--no-maps"},
         false,
         Action::Run,
         {{"--check", "scripts"}, {"--no-maps", ""}},
         ""},
        {{"--check", "--no-maps"}, false, Action::Run, {{"--check", ""}, {"--no-maps", ""}}, ""},
        {{"--dock"}, true, Action::Run, {{"--dock", ""}}, ""},
    };
    for (const ParseCase& c : cases) {
        const CommandLine got = parseCommandLine(c.args, kTable, c.windowed);
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(got.action, c.action);
        EXPECT_EQ(got.values, c.values);
        EXPECT_EQ(got.error, c.error);
    }
}

TEST(ParseCommandLine, HelpVersionAndErrorsDecideInOrder) {
    const std::vector<ParseCase> cases = {
        {{"--help"}, false, Action::Help, {}, ""},
        {{"--version"}, true, Action::Version, {}, ""},
        {{"--no-maps", "--help"}, false, Action::Help, {}, ""},
        {{"--version", "--help"}, false, Action::Version, {}, ""},
        {{"--help", "--bogus"}, false, Action::Help, {}, ""},
        {{"--bogus", "--help"}, false, Action::Error, {}, "unknown option --bogus"},
        {{"--helpme"}, false, Action::Error, {}, "unknown option --helpme"},
        {{"-x"}, false, Action::Error, {}, "unknown option -x"},
        {{"--no-maps=yes"}, false, Action::Error, {}, "unknown option --no-maps=yes"},
        {{"maps"}, false, Action::Error, {}, "unexpected argument \"maps\""},
        {{"--save-maps"}, false, Action::Error, {}, "--save-maps: needs a folder name"},
        {{"--no-maps", "--save-maps", ""},
         true,
         Action::Error,
         {},
         "--save-maps: needs a folder name"},
        {{"--compare"}, false, Action::Error, {}, "--compare: needs the name of a file"},
        // Rows of the other program are unknown here.
        {{"--compare", "out.txt"}, true, Action::Error, {}, "unknown option --compare"},
        {{"--check"}, true, Action::Error, {}, "unknown option --check"},
        {{"--dock"}, false, Action::Error, {}, "unknown option --dock"},
    };
    for (const ParseCase& c : cases) {
        const CommandLine got = parseCommandLine(c.args, kTable, c.windowed);
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(got.action, c.action);
        EXPECT_EQ(got.error, c.error);
        if (c.action != Action::Run) {
            EXPECT_TRUE(got.values.empty());
        }
    }
}

TEST(ParseCommandLine, TheWindowedProgramLetsTheToolkitsOptionsThrough) {
    const std::vector<ParseCase> cases = {
        {{"-platform", "offscreen", "--no-maps"}, true, Action::Run, {{"--no-maps", ""}}, ""},
        {{"--platform", "xcb"}, true, Action::Run, {}, ""},
        {{"-style=fusion", "-reverse", "-geometry", "800x600+0+0"}, true, Action::Run, {}, ""},
        // The value after a toolkit option is the toolkit's, even one that looks like ours.
        {{"-stylesheet", "--no-maps"}, true, Action::Run, {}, ""},
        {{"-platform"}, true, Action::Error, {}, "-platform: needs a value"},
        {{"-platforms", "x"}, true, Action::Error, {}, "unknown option -platforms"},
        {{"-platform", "offscreen"}, false, Action::Error, {}, "unknown option -platform"},
        {{"-reverse"}, false, Action::Error, {}, "unknown option -reverse"},
    };
    for (const ParseCase& c : cases) {
        const CommandLine got = parseCommandLine(c.args, kTable, c.windowed);
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(got.action, c.action);
        EXPECT_EQ(got.values, c.values);
        EXPECT_EQ(got.error, c.error);
    }
}

TEST(UsageText, ListsThisProgramsRowsAlignedThenHelpAndVersion) {
    EXPECT_EQ(usageText("lab-term", "Solves things.", kTable, false),
              "Usage: lab-term [OPTION]...\n"
              "Solves things.\n"
              "\n"
              "Options:\n"
              "  --compare FILE   compare with FILE\n"
              "  --save-maps DIR  save maps in DIR\n"
              "  --no-maps        draw no maps\n"
              "  --check [DIR]    check the scripts in DIR\n"
              "  --help           show this help and exit\n"
              "  --version        show the program's name and version and exit\n");
    EXPECT_EQ(usageText("lab", "Solves things.", kTable, true),
              "Usage: lab [OPTION]...\n"
              "Solves things.\n"
              "\n"
              "Options:\n"
              "  --save-maps DIR  save maps in DIR\n"
              "  --no-maps        draw no maps\n"
              "  --dock           dock the maps\n"
              "  --help           show this help and exit\n"
              "  --version        show the program's name and version and exit\n"
              "\n"
              "The GUI toolkit's own options (-platform NAME, -style NAME, -reverse, ...) are "
              "accepted too.\n");
}

// The program's own table: every option it has is understood and listed.
TEST(ProgramOptionTable, EveryOptionIsReadAndListed) {
    const std::string term = usageText("p", "", programOptionTable(), false);
    const std::string windowed = usageText("p", "", programOptionTable(), true);
    for (const char* listed : {"  --compare FILE  ", "  --save-maps DIR  ", "  --no-maps  "}) {
        EXPECT_NE(term.find(listed), std::string::npos) << listed;
    }
    EXPECT_NE(windowed.find("  --save-maps DIR  "), std::string::npos);
    EXPECT_EQ(windowed.find("--compare"), std::string::npos);
    const CommandLine got =
        parseCommandLine({"--compare", "expected.txt", "--save-maps", "maps", "--no-maps"},
                         programOptionTable(), false);
    EXPECT_EQ(got.action, Action::Run);
    EXPECT_EQ(got.values,
              (Values{{"--compare", "expected.txt"}, {"--save-maps", "maps"}, {"--no-maps", ""}}));
    // The grading options reach the script checker unchanged; a bare --check keeps no folder.
    const CommandLine check = parseCommandLine(
        {"--check", "scripts", "--timeout", "5", "--junit", "r.xml"}, programOptionTable(), false);
    EXPECT_EQ(check.action, Action::Run);
    EXPECT_EQ(check.values,
              (Values{{"--check", "scripts"}, {"--timeout", "5"}, {"--junit", "r.xml"}}));
    EXPECT_EQ(parseCommandLine({"--check", "--no-maps"}, programOptionTable(), false).values,
              (Values{{"--check", ""}, {"--no-maps", ""}}));
    EXPECT_EQ(parseCommandLine({"--check"}, programOptionTable(), true).action, Action::Error);
    // The solvers' test run takes its files and the time limit; only the terminal build has it.
    EXPECT_NE(term.find("  --test-solvers [FILE]...  "), std::string::npos) << term;
    EXPECT_EQ(windowed.find("--test-solvers"), std::string::npos);
    const CommandLine solvers = parseCommandLine(
        {"--test-solvers", "exact-fit.dwo", "2016", "--timeout", "3"}, programOptionTable(), false);
    EXPECT_EQ(solvers.action, Action::Run);
    EXPECT_EQ(solvers.lists.at("--test-solvers"),
              (std::vector<std::string>{"exact-fit.dwo", "2016"}));
    EXPECT_EQ(solvers.values.at("--timeout"), "3");
    EXPECT_EQ(parseCommandLine({"--test-solvers"}, programOptionTable(), true).action,
              Action::Error);
}

}  // namespace
