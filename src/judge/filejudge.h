// Judging a student's solver on one test file of the problems' own formats: the
// judge loads the file itself (its answer is the file's own), runs the answering
// program in the sandbox and decides by validity. A map is asked twice: at its
// minimum (a covering set of at most that many cities) and at one fewer (no).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "judge/answerrun.h"

struct FileVerdict {
    bool passed = false;
    std::string problem;  // when failed: what is wrong, or why no answer came
    bool timedOut = false;
    double seconds = 0;  // the solver's runs, added up
};

// The kind of test file by its name: a doctors file (.dwo), a map (.dst) or an
// election year (YEAR.csv); false for any other name.
bool testFileKind(const std::string& name, AnswerProblem& problem);

// Raises ErrorException when the file itself does not load: that is the test's
// fault, not the student's.
FileVerdict judgeTestFile(const AnswerPlace& place, const std::string& path);

// The same with the solver's answers from elsewhere (a batch): `ask` gives the run
// that answered the file at a count (the counts of countsAsked, in that order).
using AskSolver = std::function<AnswerRun(int count)>;
FileVerdict judgeTestFileWith(const std::string& path, const AskSolver& ask);

// The counts the file is asked about: a map's minimum less one (when there is
// one) and its minimum; one 0 for the other kinds.
std::vector<int> countsAsked(const std::string& path);

// The file's own answer, in words: "yes", "5 cities", "98 votes". Raises as above.
std::string referenceAnswer(const std::string& path);
