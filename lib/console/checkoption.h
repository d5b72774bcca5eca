// The command line of a check run (the program without a console window):
//
//     recursion-lab-term --check [DIR] [--timeout SECONDS] [--junit FILE]
//
// DIR defaults to the working folder, SECONDS to 60 (from 0.1 to 86400).
#pragma once

#include "console/scriptcheck.h"
#include "console/terminalcompare.h"

namespace corvanecpplib {

// Reads the check options from the arguments into settings (leaving its program
// empty). Returns false when "--check" is absent. Raises ErrorException for a
// missing or unusable value, for --timeout or --junit without --check (--timeout
// also goes with --test-solvers, which reads its value from `settings`), and for
// --check with --test-solvers.
bool parseCheckOptions(int argc, char** argv, CheckSettings& settings);

// With "--check" among the arguments, returns a main function that checks the
// scripts with this same program and returns the check's status; otherwise
// programMain. Raises as parseCheckOptions does.
ProgramMain applyCheckOption(int argc, char** argv, ProgramMain programMain);

}  // namespace corvanecpplib
