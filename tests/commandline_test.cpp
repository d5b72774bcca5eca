/*
 * Checks how a program's arguments are read against a table of option rows, and how the same table
 * becomes the usage text. Small made-up tables come first, so that each rule can be tried alone;
 * the library's rows and the program's real table follow. Most tests walk a list of cases, parse
 * each one for the terminal or the windowed program, and compare the action, the error line and
 * often the values. Parsing reads the whole line before it judges values and the rules between
 * rows, so many cases hold two mistakes to pin down which one is told.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "options/commandline.h"
#include "options/libraryoptions.h"
#include "options/programoptions.h"
#include "system/error.h"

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

// One line of arguments and what must come of it, shared by most tests below. The error is empty
// exactly where the action is neither Error nor anything else that carries a message.
struct ParseCase {
    std::vector<std::string> args;
    bool windowed;
    Action action;
    // Not every test compares this. Where a test checks only action and error, its rows leave it
    // empty even if the line does set values.
    Values values;
    std::string error;
};

// A list option takes every next argument up to an option, and none is allowed.
TEST(ParseCommandLine, ListOptionTakesArgumentsUpToTheNextOption) {
    // The shared table has no list row, so this test brings its own, with a plain flag beside it
    // to end the list.
    const std::vector<OptionRow> table = {
        {"--test", OptionArgument::List, "FILE", "", "test each FILE", OptionScope::TerminalOnly},
        {"--no-maps", OptionArgument::None, "", "", "draw no maps", OptionScope::Both},
    };
    // Lists are kept apart from single values, hence a case type with the files in order.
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
        // The entry must exist even when no file follows, so that a bare --test can be told from
        // one not given. Asserted, because at() on the next line throws without it.
        ASSERT_EQ(got.lists.count("--test"), 1u);
        EXPECT_EQ(got.lists.at("--test"), c.files);
        EXPECT_EQ(got.has("--no-maps"), c.noMaps);
    }
    // A list takes only what comes after its option, so a file named before it belongs to nothing.
    EXPECT_EQ(parseCommandLine({"a.dwo", "--test"}, table, false).error,
              "unexpected argument \"a.dwo\"");
    // The row is for the terminal only. The windowed program must refuse the option itself and not
    // go on to complain about the file.
    EXPECT_EQ(parseCommandLine({"--test", "a.dwo"}, table, true).error, "unknown option --test");
    // An optional list shows as its value name in brackets with dots behind.
    EXPECT_NE(
        usageText("prog", "Sums.", table, false).find("\n  --test [FILE]...  test each FILE\n"),
        std::string::npos)
        << usageText("prog", "Sums.", table, false);
}

// Lines that parse without error. A flag is stored with an empty value, so its presence in the map
// is what counts, and a repeated option keeps its last value: of "a" and "b", "b" stays.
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
        // The whole map is compared, so a value that should not be there fails as surely as a
        // missing one.
        EXPECT_EQ(got.values, c.values);
        EXPECT_EQ(got.error, c.error);
    }
}

// Arguments are read from left to right and the first one that settles the matter wins: --help
// before --bogus gives help, --bogus before --help gives the error. Names must match whole, so
// --helpme is unknown, and "=yes" is not split off our own options. An empty string does not count
// as a required value.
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
        // Values read before the line was settled are dropped: --no-maps followed by --help leaves
        // none, so a caller cannot act on half a line.
        if (c.action != Action::Run) {
            EXPECT_TRUE(got.values.empty());
        }
    }
}

// Toolkit options pass with one dash or two, and with the value after "=" or as the next argument.
// They leave no trace in the values. Only whole names count, so -platforms is refused, and the
// terminal program knows none of them.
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

// The help column is set by the longest entry shown. Here that is "--save-maps DIR" with 15
// characters, followed by two blanks; "--compare FILE" has 14 and gets three.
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
    // From the same table the windowed program lists its own rows, still in table order, and adds
    // the closing lines about the toolkit.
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

// A value check that refuses "bad" and "worse", for the rows below.
std::string refuseBad(const std::string& value) {
    // An empty string accepts the value. Any other text is the reason for refusal, which the
    // parser puts behind the option's name, as in "--limit: bad will not do".
    return value == "bad" || value == "worse" ? value + " will not do" : "";
}

// Rows that bring others and keep apart, in a table where the bringers of --limit are
// --run and --solve (not in table order with what they bring), and --report only --run.
const std::vector<OptionRow> kRuledTable = {
    {"--limit",
     OptionArgument::Required,
     "N",
     "a number",
     "limit",
     OptionScope::TerminalOnly,
     {},
     {},
     &refuseBad},
    {"--run",
     OptionArgument::Optional,
     "DIR",
     "",
     "run",
     OptionScope::TerminalOnly,
     {"--limit", "--report"}},
    {"--report", OptionArgument::Required, "FILE", "a file", "report", OptionScope::TerminalOnly},
    {"--solve",
     OptionArgument::List,
     "FILE",
     "",
     "solve",
     OptionScope::TerminalOnly,
     {"--limit"},
     {"--run"}},
    {"--dock", OptionArgument::None, "", "", "dock", OptionScope::WindowOnly, {"--report"}},
    {"--name",
     OptionArgument::Required,
     "X",
     "a name",
     "name",
     OptionScope::Both,
     {},
     {},
     &refuseBad},
};

// In the table above, a row's first list holds the options it brings, the second those it keeps
// apart from, and the last entry points to its value check. The cases fix the order of judgement:
// an unknown option, a missing value or --help settles the line while it is read, then a refused
// value is told, and only then a broken rule between rows.
TEST(ParseCommandLine, RowsRulesAndValueChecksRefuseWithOneLine) {
    const std::vector<ParseCase> cases = {
        {{"--run", "--limit", "3", "--report", "r"}, false, Action::Run, {}, ""},
        {{"--limit", "3", "--solve"}, false, Action::Run, {}, ""},
        // Every row that brings an option is named, in table order.
        {{"--limit", "3"}, false, Action::Error, {}, "--limit goes with --run or --solve"},
        {{"--report", "r", "--solve"}, false, Action::Error, {}, "--report goes with --run"},
        // Apart comes first, with the two names in table order, whoever declares it.
        {{"--solve", "--run", "--report", "r"},
         false,
         Action::Error,
         {},
         "--run and --solve go separately"},
        // Only this program's rows bring: --dock is the windowed program's.
        {{"--report", "r"}, false, Action::Error, {}, "--report goes with --run"},
        {{"--name", "x"}, true, Action::Run, {}, ""},
        // The first value refused is told, and only after the whole line is read.
        {{"--run", "--limit", "bad", "--limit", "worse"},
         false,
         Action::Error,
         {},
         "--limit: bad will not do"},
        {{"--run", "--limit", "bad", "--bogus"},
         false,
         Action::Error,
         {},
         "unknown option --bogus"},
        {{"--run", "--limit", "bad", "--help"}, false, Action::Help, {}, ""},
        // A refused value beats a broken rule; a missing value beats both.
        {{"--name", "worse", "--limit", "3"},
         false,
         Action::Error,
         {},
         "--name: worse will not do"},
        {{"--limit", "bad", "--report"}, false, Action::Error, {}, "--report: needs a file"},
    };
    // The values are left out of the comparison, as the rows that run do not spell them out.
    for (const ParseCase& c : cases) {
        const CommandLine got = parseCommandLine(c.args, kRuledTable, c.windowed);
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(got.action, c.action);
        EXPECT_EQ(got.error, c.error);
    }
}

// An optional value and a list take no argument that starts with "-", be it "-x" or
// "--x"; a required value takes it.
TEST(ParseCommandLine, NoArgumentStartingWithADashIsAnOptionalValue) {
    // In this mode unknown arguments are skipped, not refused, so the line still runs and shows
    // that --run was left with an empty value.
    const OtherArguments skipped = OtherArguments::LeftForTheProgram;
    EXPECT_EQ(parseCommandLine({"--run", "-d", "--name", "n"}, kRuledTable, false, skipped).values,
              (Values{{"--run", ""}, {"--name", "n"}}));
    // The list ends at "-b" for good: "c" behind it is not picked up again.
    EXPECT_EQ(parseCommandLine({"--solve", "a", "-b", "c"}, kRuledTable, false, skipped)
                  .lists.at("--solve"),
              (std::vector<std::string>{"a"}));
    // Read strictly, the same "-d" becomes an error of its own, which also shows that --run did
    // not take it.
    EXPECT_EQ(parseCommandLine({"--run", "-d"}, kRuledTable, false).error, "unknown option -d");
    // A required value has to accept a leading dash, or no negative number could be given.
    EXPECT_EQ(parseCommandLine({"--run", "--limit", "-1"}, kRuledTable, false).values.at("--limit"),
              "-1");
}

// For a program that reads its own arguments: ours are read and checked, the rest skipped.
TEST(ParseCommandLine, ArgumentsLeftForTheProgramAreSkipped) {
    // Only rows of this program's table are acted on. --help and --version are left to the
    // program, and so is --run in the windowed build, where that row does not apply. -platform is
    // skipped alone, without taking the next argument as its value, so --name is still read.
    // Missing values, refused values and broken rules remain errors.
    const std::vector<ParseCase> cases = {
        {{"extra", "--run", "d", "--more", "-x"}, false, Action::Run, {{"--run", "d"}}, ""},
        {{"--help", "--version", "--name", "n"}, true, Action::Run, {{"--name", "n"}}, ""},
        {{"--dock", "--run"}, true, Action::Run, {{"--dock", ""}}, ""},
        {{"-platform", "--name", "n"}, true, Action::Run, {{"--name", "n"}}, ""},
        {{"--more", "--report"}, false, Action::Error, {}, "--report: needs a file"},
        {{"--name", "bad", "x"}, false, Action::Error, {}, "--name: bad will not do"},
        {{"x", "--limit", "2"}, false, Action::Error, {}, "--limit goes with --run or --solve"},
    };
    for (const ParseCase& c : cases) {
        const CommandLine got =
            parseCommandLine(c.args, kRuledTable, c.windowed, OtherArguments::LeftForTheProgram);
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(got.action, c.action);
        EXPECT_EQ(got.error, c.error);
        // Compared for the failing lines too, which must come back with no values.
        EXPECT_EQ(got.values, c.values);
    }
}

// A program takes the library's rows where it wants them, reworded if it likes; those it
// leaves out come last, so that none of the library's options is refused.
TEST(LibraryOptions, JoinTheProgramsRowsWhereItPutsThem) {
    // The program places two library rows behind its own, the first with new help text. The call
    // has to add the rest without repeating those two.
    const std::vector<OptionRow> joined =
        withLibraryOptions({{"--first", OptionArgument::None, "", "", "first", OptionScope::Both},
                            libraryOption(kJUnitOption, "my own words"),
                            libraryOption(kCheckOption)});
    std::vector<std::string> names;
    for (const OptionRow& row : joined) {
        names.push_back(row.name);
    }
    // The five rows not placed follow in the library's own order, after everything the program
    // listed.
    EXPECT_EQ(names, (std::vector<std::string>{"--first", "--junit", "--check", "--compare",
                                               "--save-output", "--compare-result", "--timeout",
                                               "--watch"}));
    // Help texts are C strings, so the text is compared and not the pointer.
    EXPECT_STREQ(joined[1].help, "my own words");
    EXPECT_STREQ(joined[2].help, libraryOption(kCheckOption).help);
    // Asking for an option the library does not have throws, so a misspelt name cannot slip an
    // empty row into a table.
    EXPECT_THROW(libraryOption("--no-maps"), ErrorException);
}

// The program's own table: every option it has is understood and listed.
TEST(ProgramOptionTable, EveryOptionIsReadAndListed) {
    // The usage text is made for both programs from the one real table, so a row with the wrong
    // scope shows up in the wrong text.
    const std::string term = usageText("p", "", programOptionTable(), false);
    const std::string windowed = usageText("p", "", programOptionTable(), true);
    for (const char* listed : {"  --compare FILE  ", "  --save-maps DIR  ", "  --no-maps  "}) {
        // The blanks on both sides belong to the match: they make it an entry of the list, not a
        // mention inside another row's help.
        EXPECT_NE(term.find(listed), std::string::npos) << listed;
    }
    EXPECT_NE(windowed.find("  --save-maps DIR  "), std::string::npos);
    // Searched without blanks, so this also rules out --compare-result in the windowed program.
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
    // The option after a bare --check is not taken as its folder. The empty value still records
    // that the check was asked for.
    EXPECT_EQ(parseCommandLine({"--check", "--no-maps"}, programOptionTable(), false).values,
              (Values{{"--check", ""}, {"--no-maps", ""}}));
    EXPECT_EQ(parseCommandLine({"--check"}, programOptionTable(), true).action, Action::Error);
    // The solvers' test run takes its files and the time limit; only the terminal build has it.
    EXPECT_NE(term.find("  --test-solvers [FILE]...  "), std::string::npos) << term;
    EXPECT_EQ(windowed.find("--test-solvers"), std::string::npos);
    // The files may be of different kinds: a file name and a bare year both go into the list,
    // unchanged and in order. --timeout ends it and keeps its own value.
    const CommandLine solvers = parseCommandLine(
        {"--test-solvers", "exact-fit.dwo", "2016", "--timeout", "3"}, programOptionTable(), false);
    EXPECT_EQ(solvers.action, Action::Run);
    EXPECT_EQ(solvers.lists.at("--test-solvers"),
              (std::vector<std::string>{"exact-fit.dwo", "2016"}));
    EXPECT_EQ(solvers.values.at("--timeout"), "3");
    EXPECT_EQ(parseCommandLine({"--test-solvers"}, programOptionTable(), true).action,
              Action::Error);
}

// The rules between the library's rows and the program's: --timeout goes with either of
// the runs that have a time limit, --junit only with the check, and the two runs apart.
TEST(ProgramOptionTable, TheRunsWithATimeLimitBringItAndKeepApart) {
    // A rule holds wherever the options stand, so --timeout may come before the run that brings
    // it. With --test-solvers present, a --timeout of 0 breaks no rule between rows and is refused
    // by its value check alone, as it lies below 0.1. --check and --test-solvers together are an
    // error even with nothing else on the line.
    const std::vector<ParseCase> cases = {
        {{"--test-solvers", "a.dwo", "--timeout", "2"}, false, Action::Run, {}, ""},
        {{"--timeout", "4", "--test-solvers"}, false, Action::Run, {}, ""},
        {{"--check", "--timeout", "4", "--junit", "r.xml"}, false, Action::Run, {}, ""},
        {{"--timeout", "4"},
         false,
         Action::Error,
         {},
         "--timeout goes with --check or --test-solvers"},
        {{"--test-solvers", "--timeout", "0"},
         false,
         Action::Error,
         {},
         "--timeout: 0 is not a number of seconds from 0.1 to 86400"},
        {{"--test-solvers", "--junit", "r.xml"},
         false,
         Action::Error,
         {},
         "--junit goes with --check"},
        {{"--test-solvers", "--check"},
         false,
         Action::Error,
         {},
         "--check and --test-solvers go separately"},
        {{"--watch", "--no-maps"}, true, Action::Run, {}, ""},
    };
    // Uses the real table, so a change to a row's rules, scope or wording of its limits has to be
    // matched in the cases above.
    for (const ParseCase& c : cases) {
        const CommandLine got = parseCommandLine(c.args, programOptionTable(), c.windowed);
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(got.action, c.action);
        EXPECT_EQ(got.error, c.error);
    }
}

}  // namespace
