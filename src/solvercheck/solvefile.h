// Running one test file through its solver in this process, for --test-solvers:
// the file's own answer against the solver's, with the solver's time. The solver
// is chosen by the file's suffix, the folder it is looked up in as the drivers do:
//   ".dwo"  canScheduleEveryone     DoctorsWithoutOrders/
//   ".dst"  canBeMadeDisasterReady  DisasterPlanning/ (one fewer than the file's
//           minimum must fail, the minimum succeed with a set that covers the map)
//   ".csv"  minimumVotesToWin       Elections/Data/ (named after its year; a bare
//           year such as "2016" means "2016.csv")
#pragma once

#include <functional>
#include <string>
#include <vector>

struct SolverVerdict {
    bool tested = false;   // false: `problem` says why the file could not be tested
    std::string problem;   // one line
    std::string expected;  // the file's answer
    std::string got;       // the solver's, with what is wrong with its schedule or set
    bool right = false;
    double seconds = 0;  // the solver's own time, loading left out
};

// Told the file's answer once the file is read, before the solver starts.
using ExpectedKnown = std::function<void(const std::string& expected)>;

SolverVerdict solveTestFile(const std::string& name, const ExpectedKnown& expectedKnown = {});

// "doctors", "disaster" or "election": the solver a file of that name goes to, by
// its suffix (a bare year is an election); "" for a name of no known kind.
std::string solverOfFile(const std::string& name);

// "" when `name` is a test file of a known kind that opens; else why not, in one
// line (the file is not read).
std::string testFileProblem(const std::string& name);

// The shipped test files by name, as solveTestFile finds them: the doctors' files,
// then the maps, then the election years, each kind sorted by name.
std::vector<std::string> shippedTestFiles();
