// Running a program as a child process under a time limit: started directly from an
// argument vector (never through a shell), in a working folder of its own, with its
// standard input read from a file and both output streams written to another. The
// child leads a process group of its own, so that ending it after the time limit
// also ends every process it started. The same happens when the output file grows
// past a limit (POSIX only), and when an InterruptGuard notes an interrupt.
//
//     ChildRequest request;
//     request.arguments = {"/path/to/program", "--compare", "expected-output-1.txt"};
//     request.inputFile = "input-1.txt";
//     request.timeoutSeconds = 60;
//     const ChildOutcome outcome = runChildProcess(request);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvanecpplib {

struct ChildRequest {
    std::vector<std::string> arguments;    // the program's path first
    std::string workingFolder;             // "" keeps the caller's
    std::string inputFile;                 // "" reads /dev/null
    std::string outputFile;                // both output streams; "" writes /dev/null
    std::vector<std::string> environment;  // "NAME=value" set over the caller's own
    double timeoutSeconds = 60;
    std::uintmax_t outputLimitBytes = 0;  // 0: no limit on the output file's size
};

struct ChildOutcome {
    bool started = false;  // false: startError says why
    std::string startError;
    bool timedOut = false;        // the limit passed and the child's process group was ended
    bool outputTooLarge = false;  // the output passed its limit and the group was ended
    int interrupted = 0;          // the interrupt that ended the group, or 0
    bool exited = false;          // ended through exit or return from main
    int exitStatus = 0;           // when exited
    int signal = 0;               // the signal that ended it, when neither exited nor timed out
    double seconds = 0;           // wall time from start to end
};

ChildOutcome runChildProcess(const ChildRequest& request);

}  // namespace corvanecpplib
