// --test-solvers: every shipped test file (or the files named) run through its
// solver, each in a child process of this same program so that a solver that runs
// past the time limit can be ended, and one that crashes takes only its own file
// with it. One line per file, then "P passed, F failed":
//
//     exact-fit.dwo: expected true, got true, 0.000 s: ok
//     grid.dst: expected 4, got more than 4, 0.002 s: WRONG
//     hard-even-visits.dwo: expected false, ran out of time after 10 s: WRONG
//     nowhere.dwo: not tested: no such test file
//     2 passed, 2 failed
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

struct SolverRunSettings {
    std::vector<std::string> files;    // empty: every shipped test file
    double timeoutSeconds = 10;        // for each file
    std::vector<std::string> program;  // this program and its leading arguments
};

// Returns 0 when every file passed, else 1.
int runSolverTests(const SolverRunSettings& settings, std::ostream& out, std::ostream& err);

// In a child started by runSolverTests, the file the child solves has been handed
// to it: true, with the path its verdict goes to in `resultFile`.
bool isSolverChild(std::string& resultFile);

// The child's work: solves `file` and writes the verdict to `resultFile`.
// Returns 0 when the verdict is written, else 2.
int runSolverChild(const std::string& file, const std::string& resultFile);
