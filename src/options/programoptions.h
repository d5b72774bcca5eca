// The program's command-line options: its own rows joined with the library's in one
// table, in the order --help lists them, and the names, summary and version that
// --help and --version print. The library reads the line before anything starts
// (options/processoptions.h).
#pragma once

#include <vector>

#include "options/commandline.h"

// Every option of both programs (each row says which program has it).
const std::vector<corvanecpplib::OptionRow>& programOptionTable();

// Hands the table to the library, which reads the command line against it at start.
void describeProgramOptions();

// The options of this run, as the library read them.
const corvanecpplib::CommandLine& programOptions();
