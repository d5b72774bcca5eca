// Grading one submission: every test of the tests folder run through the sandbox
// and judged here, outside the student's code, within a time budget for the whole
// submission.
//
//     std::vector<TestOutcome> outcomes = gradeSubmission(listJudgeTests(folder, true), settings);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "judge/sandbox.h"
#include "judge/testfolder.h"

struct GradeSettings {
    std::string answerer;               // the student's answering program
    std::string program;                // the student's whole program, for transcripts
    std::vector<std::string> readOnly;  // what the program needs beside it
    std::string work;                   // scratch folder of this submission's runs
    SandboxLimits limits;               // of each run
    int slot = 1;
    std::uint64_t seed = 1;
    int randomCases = 60;
    double randomSeconds = 60;   // all runs of one random test, shrinking included
    double budgetSeconds = 600;  // all tests of the submission
    bool built = true;           // false: nothing runs, every test is "not built"
};

enum class TestStatus { Passed, Failed, TimedOut, NotRun, NotBuilt };

struct TestOutcome {
    std::string name;
    TestStatus status = TestStatus::NotRun;
    int score = 0;
    int maxScore = 0;
    double seconds = 0;
    bool hidden = false;
    std::string reason;  // what is wrong, in words; "" when passed
};

std::vector<TestOutcome> gradeSubmission(const std::vector<JudgeTest>& tests,
                                         const GradeSettings& settings);

// "passed", "failed", "timeout", "not run", "not built".
const char* statusWord(TestStatus status);
