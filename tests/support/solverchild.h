// Running one self-check case (a solver call and the check of its answer) in a
// child process of its own, so that a solver that never returns, overflows its
// stack or crashes costs only its case, and the run goes on with the next one.
//
//     const CaseOutcome outcome = runCase([&] { return checkOfTheAnswer(); });
//     if (!outcome.passed()) ADD_FAILURE() << "exact-fit.dwo: " << outcomeMessage(outcome);
//
// In the child the case runs on a thread with the program thread's 256 MB stack, so
// a deep but correct recursion passes; an access just below that stack is told
// apart from other faults as a stack overflow. What the solver prints to standard
// output or error is read by the parent as it comes, kept up to a cap and counted.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct CaseLimits {
    double seconds = 10;            // each case's time limit
    std::size_t outputKept = 4096;  // bytes of the solver's output kept for the message
    int parallel = 4;               // cases running at once in runCases
};

enum class CaseEnd {
    Returned,       // the check returned: `report` says whether the answer was right
    TimedOut,       // still running at the time limit, and ended
    StackOverflow,  // a fault just below the solver thread's stack
    Exception,      // an exception left the check: `exception` is its message
    Signal,         // ended by `signal` some other way
    Exited,         // the solver ended the process itself (exit): `status`
};

struct CaseOutcome {
    CaseEnd end = CaseEnd::Returned;
    std::string report;           // Returned: "" when the answer is right, else what is wrong
    std::string exception;        // Exception
    int signal = 0;               // Signal
    int status = 0;               // Exited
    std::string output;           // what the solver printed, cut at CaseLimits::outputKept
    std::size_t outputBytes = 0;  // how much it printed in all
    std::size_t outputLines = 0;

    bool passed() const { return end == CaseEnd::Returned && report.empty(); }
};

// The case: calls the solver and returns "" when its answer is right, else one line
// saying what is wrong. It runs in the child; nothing it changes reaches the parent.
using CaseCheck = std::function<std::string()>;

CaseOutcome runCase(const CaseCheck& check, const CaseLimits& limits = {});

// Runs every case, up to `limits.parallel` at once; outcomes in the order given.
std::vector<CaseOutcome> runCases(const std::vector<CaseCheck>& checks,
                                  const CaseLimits& limits = {});

// "" for a passed case; else what went wrong, followed by what the solver printed
// (cut with a note past the cap).
std::string outcomeMessage(const CaseOutcome& outcome, const CaseLimits& limits = {});

}  // namespace testsupport
