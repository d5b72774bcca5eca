// The process's command line, read once by the library's entry before anything else
// starts (no application object, no console window yet).
//
// A program that reads its own options describes them with setProgramOptions from a
// static initialiser; its line is then read against its table (library rows joined),
// --help and --version are answered, and anything else is refused:
//
//     recursion-lab-term: unknown option --colour
//     Try --help.
//
// A program that does not is read against the library's rows alone, and every other
// argument is left for it.
#pragma once

#include <string>
#include <vector>

#include "options/commandline.h"

namespace corvanecpplib {

struct ProgramOptions {
    const char* windowedName;  // the program's name with the console window
    const char* terminalName;  // and without it
    const char* summary;       // the lines under "Usage:" in --help
    const char* version;       // after the name in --version
    std::vector<OptionRow> rows;
};

// Made before the process entry runs. The library's rows missing from `rows` are added
// at its end.
void setProgramOptions(ProgramOptions options);
bool hasProgramOptions();

// Reads argv. Prints the usage (--help) or the name and version (--version) on standard
// output and returns 0; prints the wrong argument's line after the program's name and
// ": ", then "Try --help.", on standard error and returns 2; otherwise keeps the
// options for processOptions() and returns -1 (go on).
int readProcessOptions(int argc, char** argv);

// The options of this run, as readProcessOptions read them.
const CommandLine& processOptions();

// The table this process's line is read against.
const std::vector<OptionRow>& processOptionTable();

}  // namespace corvanecpplib
