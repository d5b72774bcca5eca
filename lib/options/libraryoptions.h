// The library's own options. A program that reads its command line puts them in its
// table (libraryOption, in the order its --help lists them); for a program that does
// not, the library reads them alone and leaves every other argument to the program.
//
//     --compare FILE         the run compared with an expected-output file
//     --save-output FILE     the run's text written to FILE
//     --compare-result FILE  how a compared run ended, for --check
//     --check [DIR]          every numbered input script in DIR checked
//     --timeout SECONDS      with --check: the time limit of each script's run
//     --junit FILE           with --check: a JUnit XML report
//     --watch                recorded calls shown (lib/watch)
#pragma once

#include <vector>

#include "options/optionrow.h"

namespace corvanecpplib {

inline constexpr char kCompareOption[] = "--compare";
inline constexpr char kSaveOutputOption[] = "--save-output";
inline constexpr char kCompareResultOption[] = "--compare-result";
inline constexpr char kCheckOption[] = "--check";
inline constexpr char kTimeoutOption[] = "--timeout";
inline constexpr char kJUnitOption[] = "--junit";
inline constexpr char kWatchOption[] = "--watch";

// Every row of the library, in the order above.
const std::vector<OptionRow>& libraryOptionRows();

// The library's row for `name` (one of the names above), as a program puts it in its
// table; with `help`, the program's own line for it in --help. Raises ErrorException
// for a name that is no option of the library.
OptionRow libraryOption(const char* name);
OptionRow libraryOption(const char* name, const char* help);

// `table` with every library row it lacks added at its end: the table a program's
// command line is read against, so that no option of the library is refused.
std::vector<OptionRow> withLibraryOptions(std::vector<OptionRow> table);

}  // namespace corvanecpplib
