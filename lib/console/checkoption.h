// The check run of the program without a console window:
//
//     recursion-lab-term --check [DIR] [--timeout SECONDS] [--junit FILE]
//
// DIR defaults to the working folder, SECONDS to 60. The options are the library's
// rows (options/libraryoptions.h), read and checked before start-up.
#pragma once

#include "console/scriptcheck.h"
#include "console/terminalcompare.h"
#include "options/commandline.h"

namespace corvanecpplib {

// The check's settings from the options read (leaving its program empty). Returns
// false when "--check" is absent.
bool checkSettingsFrom(const CommandLine& options, CheckSettings& settings);

// With "--check" among the options, returns a main function that checks the scripts
// with this same program and returns the check's status; otherwise programMain.
ProgramMain applyCheckOption(const CommandLine& options, ProgramMain programMain);

}  // namespace corvanecpplib
