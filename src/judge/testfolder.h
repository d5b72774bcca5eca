// The instructor's tests folder, as the judge reads it:
//   *.dwo, *.dst, YEAR.csv      test files of the problems' own formats, judged by
//                               validity against the file's own answer
//   input-N.txt with            transcript tests (also in input/ and output/, as
//   expected-output-N.txt       the console finds them)
//   points.txt                  optional: "TEST POINTS" a line, '#' starts a comment
//   hidden                      optional: one test name a line; a student sees only
//                               passed or failed for these
// and, unless turned off, one seeded random test per problem: random-doctors,
// random-disaster and random-election.
//
//     std::vector<JudgeTest> tests = listJudgeTests("/course/tests", true);
#pragma once

#include <string>
#include <vector>

#include "answer/answerformat.h"

enum class JudgeTestKind { File, Transcript, Random };

struct JudgeTest {
    std::string name;  // the gradebook's column: "exact-fit.dwo", "input-1.txt", "random-doctors"
    JudgeTestKind kind = JudgeTestKind::File;
    std::string path;      // File: the test file; Transcript: the input script
    std::string expected;  // Transcript: the expected output
    AnswerProblem problem = AnswerProblem::Doctors;  // File and Random
    int points = 1;
    bool hidden = false;
};

// The tests in order: doctors files, maps, years (each by name), transcripts by
// number, then the random ones. Raises ErrorException, naming the file and line, for
// a points or hidden file that names no test or is malformed, a script without its
// expected output, two places holding the same script, or a folder with no tests.
std::vector<JudgeTest> listJudgeTests(const std::string& folder, bool withRandom);
