/*
 * Puts a case's outcome into the words a failed test shows. endText says how the case ended, and
 * outcomeMessage adds the output that was kept and a note on how much was cut.
 */
#include "solverchild.h"

#include <string.h>
#include <sstream>

namespace testsupport {
namespace {

// A stream leaves out trailing zeros: 10.0 reads "10", not "10.000000" as from std::to_string.
std::string secondsText(double seconds) {
    std::ostringstream out;
    out << seconds;
    return out.str();
}

std::string printedText(const CaseOutcome& outcome) {
    if (outcome.outputBytes == 0) {
        return "It printed nothing.";
    }
    return "By then it had printed " + std::to_string(outcome.outputBytes) + " bytes (" +
           std::to_string(outcome.outputLines) + " lines).";
}

// The time quoted comes from `limits`, not from the outcome, so callers should pass the limits the
// case ran under.
std::string endText(const CaseOutcome& outcome, const CaseLimits& limits) {
    switch (outcome.end) {
        case CaseEnd::Returned:
            return outcome.report;
        case CaseEnd::TimedOut:
            return "did not return within " + secondsText(limits.seconds) +
                   " s: a recursion that never ends, or a loop that never moves on? " +
                   printedText(outcome);
        case CaseEnd::StackOverflow:
            return "crashed with a stack overflow: a recursion that never reaches its base case?";
        case CaseEnd::Exception:
            return "an exception left the solver: " + outcome.exception;
        case CaseEnd::Signal:
            return "crashed with signal " + std::to_string(outcome.signal) + " (" +
                   ::strsignal(outcome.signal) + ")";
        case CaseEnd::Exited:
            return "the solver ended the program (exit status " + std::to_string(outcome.status) +
                   ") instead of returning";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "";
}

}  // namespace

std::string outcomeMessage(const CaseOutcome& outcome, const CaseLimits& limits) {
    if (outcome.passed()) {
        return "";
    }
    std::string message = endText(outcome, limits);
    if (outcome.outputBytes > 0 && outcome.end != CaseEnd::TimedOut) {
        message += "\nWhat the solver printed:\n" + outcome.output;
    } else if (outcome.outputBytes > 0) {
        message += "\nWhat the solver printed first:\n" + outcome.output;
    }
    // outputBytes counts everything that was read, while output stops at the cap: 5000 bytes
    // printed under a cap of 4096 give a note of 904 more.
    if (outcome.outputBytes > outcome.output.size()) {
        message += "\n[cut here: " + std::to_string(outcome.outputBytes - outcome.output.size()) +
                   " more bytes of the solver's output left out, " +
                   std::to_string(outcome.outputBytes) + " in all]";
    }
    return message;
}

}  // namespace testsupport
