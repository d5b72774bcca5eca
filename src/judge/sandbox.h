// Runs one piece of student code (a build, or one run of the answering program) in a
// sandbox and judges it from outside: how it ended, what it printed, what it answered.
//
//     SandboxRequest request;
//     request.command = {"/srv/grade/bin/recursion-lab-answer", "exact-fit.dwo"};
//     request.workFolder = "/srv/grade/runs/1";      // prepareWorkFolder(folder, 1) first
//     request.answerPipe = true;
//     request.environment = {{"QT_QPA_PLATFORM", "offscreen"}};
//     const SandboxResult result = runSandboxed(request, 1);
//
// Under bubblewrap the run sees an empty root with /usr read-only, what the dynamic
// loader needs, a private /proc, /dev and /tmp, the work folder (writable, the
// working folder) and the paths of readOnly and readWrite, each at its own path. It
// has no network, and every process it starts ends with it (a PID namespace).
// Where bubblewrap cannot run (sandboxmode.h) the command runs with the same limits
// in a session of its own, as the slot's uid when the caller is root, and every
// process left of it is killed after the run.
//
// When the caller is root, the run (bubblewrap itself included) is uid
// sandboxUid(slot), with no groups: the work folder and the readWrite folders must be
// writable by that uid (prepareWorkFolder does it for the work folder), and every path
// the caller binds, the command itself included, must be readable by it, its parent
// folders searchable. Files only root may read stay unreadable to the run in every
// mode. Runs at the same time need different slots, from 1 to 29999 (the mode probe
// takes one above).
#pragma once

#include <string>
#include <utility>
#include <vector>

struct SandboxLimits {
    double seconds = 10;                   // wall-clock time of the whole run
    long long memoryBytes = 2048LL << 20;  // address space (RLIMIT_AS)
    long long outputBytes = 1 << 20;       // stdout+stderr kept; more ends the run (OutputCapped)
    long long fileBytes = 64LL << 20;      // any file written (RLIMIT_FSIZE)
    int processes = 64;                    // processes and threads of the run (RLIMIT_NPROC)
};

struct SandboxRequest {
    std::vector<std::string> command;    // argv, command[0] an absolute path
    std::string workFolder;              // the only writable folder; the working folder
    std::vector<std::string> readOnly;   // host folders or files visible read-only at the same path
    std::vector<std::string> readWrite;  // further folders writable (the build's folder), same path
    std::string stdinFile;               // empty: /dev/null
    bool answerPipe = false;             // fd 3 in the command is the write end of a pipe
    SandboxLimits limits;
    // The only variables set, besides PATH=/usr/bin:/bin, HOME=workFolder, LANG=C.UTF-8
    // and PWD=workFolder.
    std::vector<std::pair<std::string, std::string>> environment;
    // false: the fallback even where bubblewrap runs (CVL_SANDBOX=off does it for
    // every run); for tests of the fallback and for machines that mis-detect.
    bool bubblewrap = true;
    // true: the run keeps the caller's uid instead of the slot's. For a build, which
    // runs no student code (the compiler only reads it) and must write the caller's
    // build folder; everything else about the sandbox holds.
    bool asCaller = false;
};

enum class SandboxEnd { Exited, Signaled, TimedOut, OutputCapped, CouldNotStart };

struct SandboxResult {
    SandboxEnd end = SandboxEnd::CouldNotStart;
    // Exited: the exit status; Signaled: the signal. Under bubblewrap a command that
    // itself exits with 128+N (N up to 64) reads as signal N, as it does in a shell.
    int status = 0;
    double seconds = 0;
    std::string output;         // stdout and stderr interleaved as they came, at most outputBytes
    long long outputTotal = 0;  // bytes printed in all (counted up to where the run was ended)
    std::string answer;         // what came on fd 3; past kAnswerCapBytes the run ends OutputCapped
    std::string problem;        // CouldNotStart: why (bubblewrap's own message, when it said one)
};

const long long kAnswerCapBytes = 16LL << 20;

SandboxResult runSandboxed(const SandboxRequest& request, int slot = 1);

// The uid a run of `slot` has when the caller is root: 60000 + slot.
int sandboxUid(int slot);

// Makes `folder` an empty folder (removing what it held) of mode 0700, owned by
// sandboxUid(slot) when the caller is root. Throws std::filesystem::filesystem_error.
void prepareWorkFolder(const std::string& folder, int slot);
