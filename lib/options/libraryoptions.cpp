/*
 * Keeps the library's option rows in one shared table and hands out copies of them, singly by name
 * or merged into a program's own table. The rows carry their dependencies and value checks as
 * data, which the command-line parser later applies. The shared table is constant, so a program's
 * changes touch its copies alone.
 */
#include "options/libraryoptions.h"

#include <algorithm>
#include <string>

#include "console/outputfilecheck.h"
#include "system/error.h"
#include "util/stringutils.h"

namespace corvanecpplib {
namespace {

// A limit below a tenth of a second ends every run before it starts; one above a
// day is a typo, not a limit.
const double kShortestTimeout = 0.1;
const double kLongestTimeout = 24 * 60 * 60;
// The bounds are repeated here as text, 24 * 60 * 60 being 86400, so a change to either constant
// must be made here too.
const char* const kTimeoutRange = " is not a number of seconds from 0.1 to 86400";
const char* const kNoSuchOption = "libraryOption: the library has no option ";

// Text that is not a real number becomes 0, which lies below the lower bound, so one range test
// refuses both cases. Both bounds are themselves accepted.
std::string checkTimeout(const std::string& value) {
    const double seconds = stringIsReal(value) ? stringToReal(value) : 0;
    return seconds >= kShortestTimeout && seconds <= kLongestTimeout ? "" : value + kTimeoutRange;
}

}  // namespace

// clang-format off
const std::vector<OptionRow>& libraryOptionRows() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The paired empty braces fill brings and apartFrom, which positional initialization
    // must pass to reach check.
    static const std::vector<OptionRow> rows = {
        {kCompareOption, OptionArgument::Required, "FILE", "the name of an expected-output file",
         "check the run's output against FILE; exit 1 on a difference",
         OptionScope::TerminalOnly},
        {kSaveOutputOption, OptionArgument::Required, "FILE", "the name of a file to write",
         "write the run as the console window shows it to FILE", OptionScope::TerminalOnly,
         {}, {}, &saveOutputFileProblem},
        {kCompareResultOption, OptionArgument::Required, "FILE", "the name of a file to write",
         "with --compare: write how the run ended to FILE (used by --check)",
         OptionScope::TerminalOnly},
        {kCheckOption, OptionArgument::Optional, "DIR", "",
         "run every numbered input script in DIR (default: here) and compare its output",
         OptionScope::TerminalOnly, {kTimeoutOption, kJUnitOption}},
        {kTimeoutOption, OptionArgument::Required, "SECONDS", "a number of seconds",
         "with --check: end a script's run after SECONDS (default 60)", OptionScope::TerminalOnly,
         {}, {}, &checkTimeout},
        {kJUnitOption, OptionArgument::Required, "FILE", "the name of a file to write",
         "with --check: also write a JUnit XML report to FILE", OptionScope::TerminalOnly},
        {kWatchOption, OptionArgument::None, "", "",
         "record the calls of the watched functions and show them", OptionScope::Both},
    };
    return rows;
}
// clang-format on

OptionRow libraryOption(const char* name) {
    const std::vector<OptionRow>& rows = libraryOptionRows();
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const OptionRow& r) { return std::string(r.name) == name; });
    if (row == rows.end()) {
        // This has to leave the function by raising, because row is the end iterator here and must
        // not be dereferenced.
        error(kNoSuchOption + std::string(name));
    }
    return *row;
}

OptionRow libraryOption(const char* name, const char* help) {
    OptionRow row = libraryOption(name);
    // Only the pointer is stored, so the help text must outlive the row and its copies.
    row.help = help;
    return row;
}

std::vector<OptionRow> withLibraryOptions(std::vector<OptionRow> table) {
    for (const OptionRow& row : libraryOptionRows()) {
        // Names alone are compared, as text. A program's own row therefore keeps its place, help
        // and scope, and the library's row of that name is left out.
        const bool present = std::any_of(table.begin(), table.end(), [&](const OptionRow& r) {
            return std::string(r.name) == row.name;
        });
        if (!present) {
            table.push_back(row);
        }
    }
    return table;
}

}  // namespace corvanecpplib
