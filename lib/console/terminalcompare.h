// Output comparison for the program without a console window: with
// "--compare FILE" on its command line, the program's main runs while a
// TranscriptRecorder keeps everything it prints and reads; when main returns, the
// differences between FILE and that transcript are printed on standard output
// (diffText's messages, or "No differences found"), and the process ends with
// status 1 when there are differences, else with main's own status. A run that
// ends in a failure report (end of input before Quit included) has the report in
// its transcript, still prints the differences, and ends with status 1.
//
//     recursion-lab-term --compare expected-output-1.txt < input-1.txt
#pragma once

#include <string>

namespace corvanecpplib {

using ProgramMain = int (*)();

// How a compared run ended.
enum class RunEnding {
    Returned,       // main returned
    EndOfInput,     // the input ended while the program still wanted a line
    FailureReport,  // another failure reached the top
};

// The word for an ending on the first line of a result file ("returned",
// "end-of-input", "failure-report").
const char* runEndingWord(RunEnding ending);

// Looks for "--compare FILE" among the arguments. Returns the main function to
// run: programMain itself when the option is absent, else a wrapper that records
// and compares. "--compare-result FILE" (used by --check for its child runs) also
// writes the ending and the differences to FILE. Other arguments are left for the
// program. Raises ErrorException when either option has no file name after it.
ProgramMain applyCompareOption(int argc, char** argv, ProgramMain programMain);

// What the comparison prints for an expected-output file and a transcript: the
// file's text, or what readExpectedOutput puts in its place ("File not found: " and
// the name, say), is the expected text.
std::string compareWithExpectedFile(const std::string& expectedFile, const std::string& transcript);

}  // namespace corvanecpplib
