// Judging a transcript test: the student's whole program (recursion-lab-term) runs
// the input script in the sandbox and records its run; the judge compares that
// record with the instructor's expected output, which the student's process never
// sees. A transcript fixes one valid answer where several may exist: the file tests
// (filejudge.h) accept every valid one.
#pragma once

#include <string>
#include <vector>

#include "judge/filejudge.h"

struct TranscriptPlace {
    std::string program;                // the student's recursion-lab-term
    std::vector<std::string> readOnly;  // what it needs beside it (its data folders)
    std::string work;
    SandboxLimits limits;
    int slot = 1;
};

// The problem, when failed, is the first differences (for a test the student may
// see) or how the run ended.
FileVerdict judgeTranscript(const TranscriptPlace& place, const std::string& input,
                            const std::string& expected);
