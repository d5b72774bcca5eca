/*
 * Turns a finished RandomCheck into the text shown to the student: one line for a pass, or the
 * failure, where to save the case, and the case itself between two rules.
 */
#include "judge/randomcheckreport.h"

#include <sstream>

namespace {

// The folder beside the program where its driver looks for the file.
std::string dataFolder(AnswerProblem problem) {
    switch (problem) {
        case AnswerProblem::Doctors:
            return "DoctorsWithoutOrders";
        case AnswerProblem::Disaster:
            return "DisasterPlanning";
        case AnswerProblem::Election:
            return "Elections/Data";
    }
    return "";
}

const char* const kRule = "--------";

}  // namespace

std::string describeFailure(const RandomCheck& check) {
    std::ostringstream out;
    if (check.passed) {
        out << "All " << check.casesRun << " random cases passed (seed " << check.seed << ").\n";
        return out.str();
    }
    // The check stops at its first failure, so casesRun is also the number of the failing case,
    // while the message and text belong to the shrunk one.
    out << "A random case failed (seed " << check.seed << ", case " << check.casesRun
        << "); the smallest failing case found: " << check.failure << "\n";
    out << "Save the lines between the rules as " << dataFolder(check.problem) << "/"
        << check.smallest.fileName << " to try the case in the program.\n";
    out << kRule << "\n" << check.smallest.text;
    // Text without a final line feed gets one here, so that the closing rule starts a line of its
    // own; empty text leaves the two rules adjacent.
    if (!check.smallest.text.empty() && check.smallest.text.back() != '\n') {
        out << "\n";
    }
    out << kRule << "\n";
    return out.str();
}
