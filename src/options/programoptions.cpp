/*
 * Joins this program's own option rows with rows taken from the library, and hands the table over
 * together with the two program names, the summary and the version. The parsed command line is
 * kept by the library and only passed on from here. The hand-over must come before the command
 * line is read, so src/main.cpp makes it from a namespace-scope initialiser, ahead of main().
 */
#include "options/programoptions.h"

#include "options/libraryoptions.h"
#include "options/processoptions.h"

using corvanecpplib::kCheckOption;
using corvanecpplib::kTimeoutOption;
using corvanecpplib::libraryOption;
using corvanecpplib::OptionArgument;
using corvanecpplib::OptionRow;
using corvanecpplib::OptionScope;

namespace {

// Plain pointers to literals are set before any dynamic initialiser runs, so they are ready when
// the one in src/main.cpp calls describeProgramOptions; std::string constants might not be built
// by then.
const char* const kWindowedName = "recursion-lab";
const char* const kTerminalName = "recursion-lab-term";
const char* const kVersion = RECURSION_LAB_VERSION;
const char* const kSummary =
    "Tests recursive solvers for doctor scheduling, disaster planning and election\n"
    "minimums against prepared test files, chosen from a menu.";
const char* const kWatchHelp =
    "record each search and replay it step by step on its map or schedule";
const char* const kTimeoutHelp =
    "with --check: end a script's run after SECONDS (default 60); with --test-solvers: "
    "a file's (default 10)";

const char* const kAllHelp =
    "with --test-solvers: also the shipped files left out as too slow for a plain search";

}  // namespace

// clang-format off
const std::vector<OptionRow>& programOptionTable() {
    // Built on the first call, so a caller running during another file's static initialisation
    // still gets a complete table; later calls return the same one.
    static const std::vector<OptionRow> table = {
        libraryOption(corvanecpplib::kCompareOption),
        libraryOption(corvanecpplib::kSaveOutputOption),
        {"--save-maps", OptionArgument::Required, "DIR", "the name of a folder for the pictures",
         "write a picture of every map drawn into DIR (created when missing)", OptionScope::Both},
        {"--no-maps", OptionArgument::None, "", "", "draw no maps at all", OptionScope::Both},
        libraryOption(corvanecpplib::kWatchOption, kWatchHelp),
        libraryOption(kCheckOption),
        libraryOption(kTimeoutOption, kTimeoutHelp),
        {"--test-solvers", OptionArgument::List, "FILE", "",
         "run the solvers on every shipped test file (or each FILE) and check their answers",
         OptionScope::TerminalOnly, {kTimeoutOption, "--all"}, {kCheckOption}},
        {"--all", OptionArgument::None, "", "", kAllHelp, OptionScope::TerminalOnly},
        libraryOption(corvanecpplib::kJUnitOption),
        libraryOption(corvanecpplib::kCompareResultOption),
    };
    return table;
}
// clang-format on

void describeProgramOptions() {
    corvanecpplib::setProgramOptions(
        {kWindowedName, kTerminalName, kSummary, kVersion, programOptionTable()});
}

const corvanecpplib::CommandLine& programOptions() {
    return corvanecpplib::processOptions();
}
