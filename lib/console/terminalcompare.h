// Output comparison for the program without a console window: with
// "--compare FILE" on its command line, the program's main runs while a
// TranscriptRecorder keeps everything it prints and reads; when main returns, the
// differences between FILE and that transcript are printed on standard output
// (diffText's messages, or "No differences found"), and the process ends with
// status 1 when there are differences, else with main's own status.
//
//     recursion-lab-term --compare expected-output-1.txt < input-1.txt
#pragma once

#include <string>

namespace corvanecpplib {

using ProgramMain = int (*)();

// Looks for "--compare FILE" among the arguments. Returns the main function to
// run: programMain itself when the option is absent, else a wrapper that records
// and compares. Other arguments are left for the program. Raises ErrorException
// when "--compare" has no file name after it.
ProgramMain applyCompareOption(int argc, char** argv, ProgramMain programMain);

// What the comparison prints for an expected-output file and a transcript: the
// file's text, or what readExpectedOutput puts in its place ("File not found: " and
// the name, say), is the expected text.
std::string compareWithExpectedFile(const std::string& expectedFile, const std::string& transcript);

}  // namespace corvanecpplib
