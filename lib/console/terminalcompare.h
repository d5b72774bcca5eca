// Output comparison for the program without a console window: with
// "--compare FILE" on its command line, the program's main runs while a
// TranscriptRecorder keeps everything it prints and reads; when main returns, the
// differences between FILE and that transcript are printed on standard output
// (diffText's messages, or "No differences found"), and the process ends with
// status 1 when there are differences, else with main's own status. A run that
// ends in a failure report (end of input before Quit included) has the report in
// its transcript, still prints the differences, and ends with status 1.
//
// Unlike the comparison window, a run that prints everything expected and then
// more has a difference: "Student lines N-M past the end of the expected output".
// A missing expected-output file is reported as such ("File not found: FILE").
//
// "--save-output FILE" writes that same transcript to FILE, so that a reference
// run makes the expected output that --compare then finds no differences with.
//
//     recursion-lab-term --compare expected-output-1.txt < input-1.txt
//     recursion-lab-term --save-output expected-output-1.txt < input-1.txt
#pragma once

#include <string>

#include "options/commandline.h"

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

// The main function to run for the options read: programMain itself without
// "--compare FILE" and "--save-output FILE", else a wrapper that records, saves and
// compares. "--compare-result FILE" (used by --check for its child runs) also writes
// the ending and the differences to FILE.
ProgramMain applyCompareOption(const CommandLine& options, ProgramMain programMain);

// What the comparison prints for an expected-output file and a transcript:
// diffText's differences, else the lines past the end of the expected text, else
// "No differences found"; for a file that is not read, what readExpectedOutput
// puts in its place ("File not found: " and the name, say).
std::string compareWithExpectedFile(const std::string& expectedFile, const std::string& transcript);

}  // namespace corvanecpplib
