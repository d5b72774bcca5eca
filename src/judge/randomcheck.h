// Judging a solver on seeded random cases. Each case is handed to the judge, which
// says what is wrong with the solver's answer for it; the first failing case is
// shrunk to the smallest failing case found, for the student to try by hand.
//
//   const RandomCheck check = checkRandomCases(AnswerProblem::Doctors, seed, 100, judge);
//   if (!check.passed) std::cout << describeFailure(check);
//
// The same seed gives the same cases in the same order, and so the same smallest
// case for the same solver. Nothing is printed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "answer/answerformat.h"
#include "judge/randomcase.h"

// "" when the answer the student's solver gives for the case is right, else what is
// wrong, in one line.
using JudgeCase = std::function<std::string(const RandomCase&)>;

// A judge call runs the student's program, so both phases are bounded.
struct RandomLimits {
    int maxCases = 100;        // cases asked for beyond this are not run
    int maxShrinkCalls = 200;  // judge calls spent shrinking one failing case
};

struct RandomCheck {
    bool passed = true;
    int casesRun = 0;  // up to and including the first failing case
    std::uint64_t seed = 0;
    AnswerProblem problem = AnswerProblem::Doctors;
    RandomCase smallest;  // when failed: the smallest failing case found by shrinking
    std::string failure;  // what was wrong with the answer for it
};

// Runs up to `cases` cases (at most limits.maxCases), stopping at the first that
// fails, and shrinks that one. A case whose text was drawn before is drawn again a
// few times, and a case whose text the judge has seen is never judged again, in
// either phase. The judge's exceptions are not caught.
RandomCheck checkRandomCases(AnswerProblem problem, std::uint64_t seed, int cases,
                             const JudgeCase& judge, const RandomLimits& limits = RandomLimits());
