/*
 * Formats one build note and a list of test outcomes in three ways: a tab-separated table, plain
 * text for the student and a JSON document. The functions keep no state and return strings,
 * leaving the writing to the caller. The text and the JSON both take a test's reason from
 * studentReason, which holds back the reasons of hidden tests, while the table carries those too.
 * A change to what students may see therefore belongs in studentReason, with feedbackText's own
 * branch for hidden tests kept in line.
 */
#include "judge/gradereport.h"

#include <cstdio>
#include <sstream>

#include "judge/safetext.h"

namespace {

std::string seconds3(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

// What the student may read of a test's outcome.
std::string studentReason(const TestOutcome& outcome) {
    // An empty result means there is nothing to show, and both callers test for it before adding a
    // separator.
    if (outcome.status == TestStatus::Passed || outcome.hidden) {
        return "";
    }
    return cappedText(outcome.reason, kFeedbackCap);
}

// Gives "Build: failed: NOTE" or "Build: passed (NOTE)", since a build that worked can still have
// something to tell. The bare words stand alone when the note is empty.
std::string buildLine(const BuildNote& build) {
    const std::string note = cappedText(build.note, kFeedbackCap);
    if (!build.built) {
        return "Build: failed" + (note.empty() ? "" : ": " + note);
    }
    return "Build: passed" + (note.empty() ? "" : " (" + note + ")");
}

int earned(const std::vector<TestOutcome>& outcomes) {
    int score = 0;
    for (const TestOutcome& outcome : outcomes) {
        score += outcome.score;
    }
    return score;
}

int worth(const std::vector<TestOutcome>& outcomes) {
    int score = 0;
    for (const TestOutcome& outcome : outcomes) {
        score += outcome.maxScore;
    }
    return score;
}

}  // namespace

std::string resultsTable(const BuildNote& build, const std::vector<TestOutcome>& outcomes) {
    std::ostringstream out;
    // The build row has the same seven columns as the test rows, with zeros for score, maximum and
    // time, so a reader can split every line alike.
    out << "build\t" << (build.built ? "passed" : "failed") << "\t0\t0\t0.000\tvisible\t"
        << oneLineText(build.note, kReasonCap) << "\n";
    for (const TestOutcome& outcome : outcomes) {
        out << oneLineText(outcome.name, kReasonCap) << "\t" << statusWord(outcome.status) << "\t"
            << outcome.score << "\t" << outcome.maxScore << "\t" << seconds3(outcome.seconds)
            << "\t" << (outcome.hidden ? "hidden" : "visible") << "\t"
            << oneLineText(outcome.reason, kReasonCap) << "\n";
    }
    return out.str();
}

std::string feedbackText(const std::string& student, const BuildNote& build,
                         const std::vector<TestOutcome>& outcomes) {
    std::ostringstream out;
    out << "Feedback for " << oneLineText(student, 200) << "\n\n" << buildLine(build) << "\n";
    for (const TestOutcome& outcome : outcomes) {
        out << validUtf8(outcome.name) << ": ";
        // A hidden test ends here with one of two words. The finer status and the time are left
        // out, so a run out of time reads just "failed".
        if (outcome.hidden) {
            out << (outcome.status == TestStatus::Passed ? "passed" : "failed") << "\n";
            continue;
        }
        out << statusWord(outcome.status);
        // These two statuses mean the test had no run, so a time would mislead.
        if (outcome.status != TestStatus::NotBuilt && outcome.status != TestStatus::NotRun) {
            out << " (" << seconds3(outcome.seconds) << " s)";
        }
        const std::string reason = studentReason(outcome);
        if (!reason.empty()) {
            // A reason of several lines (a case to load, a difference) is indented.
            std::string indented;
            for (const char c : reason) {
                indented += c;
                if (c == '\n') {
                    indented += "    ";
                }
            }
            out << ": " << indented;
        }
        out << "\n";
    }
    // Hidden tests count in both sums, so the total can be lower than the visible lines explain.
    out << "\nScore: " << earned(outcomes) << " of " << worth(outcomes) << "\n";
    return out.str();
}

std::string resultsJson(const BuildNote& build, const std::vector<TestOutcome>& outcomes) {
    double total = 0;
    for (const TestOutcome& outcome : outcomes) {
        total += outcome.seconds;
    }
    std::ostringstream out;
    out << "{\n  \"score\": " << earned(outcomes) << ",\n  \"execution_time\": " << seconds3(total)
        << ",\n  \"output\": " << jsonString(buildLine(build)) << ",\n  \"tests\": [\n";
    // The build entry has no comma after it; each test writes its own before it. The array is thus
    // well formed even with no tests.
    out << "    {\"name\": \"build\", \"score\": 0, \"max_score\": 0, \"status\": "
        << (build.built ? "\"passed\"" : "\"failed\"")
        << ", \"output\": " << jsonString(cappedText(build.note, kFeedbackCap))
        << ", \"visibility\": \"visible\", \"execution_time\": 0}";
    for (const TestOutcome& outcome : outcomes) {
        const bool passed = outcome.status == TestStatus::Passed;
        // The status field below says only passed or failed, so a more exact status word goes into
        // the output, in front of the reason. A hidden test has no reason here and keeps the plain
        // word.
        std::string output = passed ? "passed" : "failed";
        const std::string reason = studentReason(outcome);
        if (!reason.empty()) {
            output = std::string(statusWord(outcome.status)) + ": " + reason;
        }
        out << ",\n    {\"name\": " << jsonString(validUtf8(outcome.name))
            << ", \"score\": " << outcome.score << ", \"max_score\": " << outcome.maxScore
            << ", \"status\": " << (passed ? "\"passed\"" : "\"failed\"")
            << ", \"output\": " << jsonString(output)
            << ", \"visibility\": " << (outcome.hidden ? "\"after_published\"" : "\"visible\"")
            << ", \"execution_time\": " << seconds3(outcome.seconds) << "}";
    }
    out << "\n  ]\n}\n";
    return out.str();
}
