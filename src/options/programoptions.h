// The two programs' command-line options, one row per option, and what --help,
// --version and a wrong option do before anything else runs.
#pragma once

#include <vector>

#include "options/commandline.h"

// Every option of both programs (each row says which program has it).
const std::vector<OptionRow>& programOptionTable();

// The program's name: "recursion-lab" with the console window, else "recursion-lab-term".
const char* programCommandName();

// Reads the process's arguments against the table. Prints the usage (--help) or the
// name and version (--version) to standard output and returns 0; prints one line naming
// a wrong argument plus "Try --help." to standard error and returns 2; otherwise keeps
// the options for programOptions() and returns -1 (go on).
int checkProgramOptions(int argc, char** argv);

// The options of this run, as checkProgramOptions read them.
const CommandLine& programOptions();
