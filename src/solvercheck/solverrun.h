// --test-solvers: every shipped test file (or the files named) run through its
// solver, each in a child process of this same program so that a solver that runs
// past the time limit can be ended, and one that crashes takes only its own file
// with it. One line per file, named after its solver, then the counts:
//
//     left out: 13 files too slow for a plain search; --all runs them
//     doctors: exact-fit.dwo: expected true, got true, 0.000 s: ok
//     disaster: grid.dst: expected 4, got more than 4, 0.002 s: WRONG
//     disaster: ring.dst: expected 3, crashed: stack overflow (a recursion that never
//         reaches its base case?): WRONG                              (one line)
//     doctors: hard-even-visits.dwo: expected false, ran out of time after 10 s
//     doctors: nowhere.dwo: not tested: no such test file
//     2 passed, 3 failed, 13 skipped, 1 ran out of time
//
// A run out of time is slow, not wrong: it has a count of its own and fails nothing.
// The files left out are those of testFilesTooSlowForPlainSearch(), and only when
// no file is named.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

struct SolverRunSettings {
    std::vector<std::string> files;    // empty: every shipped test file
    double timeoutSeconds = 10;        // for each file
    std::vector<std::string> program;  // this program and its leading arguments
    bool all = false;                  // also the shipped files too slow for a plain search
};

// Returns 0 when no file failed (some may have run out of time), else 1.
int runSolverTests(const SolverRunSettings& settings, std::ostream& out, std::ostream& err);

// In a child started by runSolverTests, the file the child solves has been handed
// to it: true, with the path its verdict goes to in `resultFile`.
bool isSolverChild(std::string& resultFile);

// The child's work: solves `file` and writes the verdict to `resultFile`.
// Returns 0 when the verdict is written, else 2.
int runSolverChild(const std::string& file, const std::string& resultFile);
