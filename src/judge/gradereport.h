// What grading one submission leaves: the results as tab-separated lines for the
// gradebook (the build first, then one line a test), the student's feedback as
// text, and the course platform's results.json. Every text is valid UTF-8 and
// capped; a hidden test shows the student only passed or failed.
#pragma once

#include <string>
#include <vector>

#include "judge/studentgrade.h"

struct BuildNote {
    bool built = true;
    std::string note;  // files missing or refused, stubs used, the first compiler error
};

// "build<TAB>passed|failed<TAB>0<TAB>0<TAB>0<TAB>visible<TAB>NOTE", then
// "TEST<TAB>STATUS<TAB>SCORE<TAB>MAX<TAB>SECONDS<TAB>visible|hidden<TAB>REASON".
std::string resultsTable(const BuildNote& build, const std::vector<TestOutcome>& outcomes);

std::string feedbackText(const std::string& student, const BuildNote& build,
                         const std::vector<TestOutcome>& outcomes);

// The platform's documented results format: "score", "execution_time", "output",
// and "tests", each with "name", "score", "max_score", "status", "output",
// "visibility" ("visible", or "after_published" for a hidden test) and
// "execution_time"; the build is a test of its own worth nothing.
std::string resultsJson(const BuildNote& build, const std::vector<TestOutcome>& outcomes);

// The caps: a reason in the table, and one test's text in the feedback.
const std::size_t kReasonCap = 400;
const std::size_t kFeedbackCap = 4000;
