// Checking a program against every numbered input script in a folder at once: each
// "input-N.txt" found in the folder, its "input" or its "output" subfolder is fed
// to a fresh child process of the program, which compares its run with
// "expected-output-N.txt" (looked for in the same three places). One line per
// script, then "P passed, F failed":
//
//     input-1.txt: passed
//     input-2.txt: FAILED: Line 12 changed to student line 12-13
//     1 passed, 1 failed
//
// A run that is still going after the time limit, or that prints more than four
// times its expected output and 1 MB besides, is ended with every process it
// started; one that ends in a failure report, or whose input ends before it quits,
// fails with that reason, and so does one that prints more than it should.
//
// Refused before any run (status 2): two names for one number ("input-01.txt" and
// "input-1.txt"), a number of more than 18 digits, a script or expected output that
// is not a regular file (a FIFO would block the run before its time limit), a JUnit
// report that cannot be written. SIGINT, SIGTERM and SIGHUP end the running child
// with its group and remove the scratch folder before the checker ends by the same
// signal.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "console/checkscripts.h"

namespace corvanecpplib {

struct CheckSettings {
    std::string folder = ".";
    double timeoutSeconds = 60;
    std::string junitFile;             // "" writes no JUnit report
    std::vector<std::string> program;  // the program and its leading arguments
};

// Runs every script and prints one line for each and the summary on out (problems
// with the folder or the report on err). Returns 0 when all pass, 1 when any fails,
// 2 when there is nothing to check, a file is refused or the report cannot be
// written.
int runScriptChecks(const CheckSettings& settings, std::ostream& out, std::ostream& err);

}  // namespace corvanecpplib
