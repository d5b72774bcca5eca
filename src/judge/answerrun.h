// One run of a student's answering program (recursion-lab-answer) on one test file,
// in the sandbox: the file is copied into an emptied work folder, the program runs
// there with the answer pipe open, and what came on the pipe is read back. Nothing
// the program prints is read as an answer; anything but one well-formed answer
// followed by a clean exit is "no answer", with the reason in words.
//
//     AnswerRun run = runAnswer(place, "/tests/exact-fit.dwo", AnswerProblem::Doctors);
#pragma once

#include <string>
#include <vector>

#include "answer/answerformat.h"
#include "judge/sandbox.h"

struct AnswerPlace {
    std::string answerer;  // the student's answering program, readable by the sandbox
    std::string work;      // the run's private folder, emptied before each run
    SandboxLimits limits;
    int slot = 1;
};

struct AnswerRun {
    bool answered = false;
    SolverAnswer answer;
    std::string noAnswer;  // when not answered: why ("ran out of time after 10 s: ...")
    bool timedOut = false;
    double seconds = 0;
    long long printed = 0;  // bytes the program printed
};

// `count` is the number of stockpiles asked about for a map, else unused.
AnswerRun runAnswer(const AnswerPlace& place, const std::string& testFile, AnswerProblem problem,
                    int count = 0);

// Many files in one run, each at its count, in order: true, with every answer,
// when the run answered them all; false when it did not (the caller then asks one
// file at a time, to say which fails and why). `seconds` is the run's time.
struct BatchAsk {
    std::string testFile;
    int count = 0;
};
bool runAnswerBatch(const AnswerPlace& place, const std::vector<BatchAsk>& asks,
                    AnswerProblem problem, std::vector<SolverAnswer>& answers, double& seconds);

// Why a sandboxed run gave no answer, from how it ended and the failure line (if
// any) it left on the pipe.
std::string noAnswerReason(const SandboxResult& result, const ReadAnswer& read,
                           const SandboxLimits& limits);

// "1.5 MB", "200 bytes": a size as a student reads it.
std::string sizeText(long long bytes);
