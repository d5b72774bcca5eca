// Numbered input scripts and expected-output files: Ctrl+n in the console (n from
// 1 to 9) replays the file named exactly "input-n.txt" and compares the output with
// "expected-output-n.txt". They are looked for in ".", "./input" and "./output", in
// that order; the first place that has one wins. Other names ("input-12.txt",
// "input-1-old.txt", "input-01.txt") are never taken for n.
//
//     NumberedScriptFiles files = findNumberedScriptFiles(3);
//     if (!files.inputScript.empty()) { ... }
//
// Both kinds are read whole, and only when they are regular files of at most 4 MB
// (kMaxConsoleFileBytes), far above any real script or transcript: a device, a FIFO
// or a runaway file is refused instead of hanging the console or filling memory.
#pragma once

#include <cstdint>
#include <string>

#include "collections/vector.h"

const std::uintmax_t kMaxConsoleFileBytes = 4u << 20;

struct NumberedScriptFiles {
    std::string inputScript;     // "" when none was found
    std::string expectedOutput;  // "" when none was found
};

NumberedScriptFiles findNumberedScriptFiles(int number);

// The text of an input script into `text`; false when it is not read, with the reason
// in `problem`: "" when the file is missing or not a regular file (nothing to say, as
// for a script that is not there), a message when it is too large.
bool readInputScript(const std::string& name, std::string& text, std::string& problem);

// The text of an expected-output file, or what stands for it when it is not read:
// "File not found: NAME" (missing, or not a regular file) or
// "File too large (over 4 MB): NAME".
std::string readExpectedOutput(const std::string& name);

// The lines an input script feeds, in order: its text cut at "\n", without "\r";
// nothing after the final line break, but every empty line before it.
Vector<std::string> inputScriptLines(const std::string& text);

// Recording a test names its files "input-N.txt" and "expected-output-N.txt".
enum class ScriptKind { Input, ExpectedOutput };

// "input-7.txt" or "expected-output-7.txt".
std::string scriptFileName(ScriptKind kind, int number);

// N when name is exactly scriptFileName(kind, N), else 0.
int scriptNumberOf(ScriptKind kind, const std::string& name);

// The number to propose for a new file: preferred when no file of that kind and
// number exists yet in the three places, else the smallest N from 1 for which
// neither "input-N.txt" nor "expected-output-N.txt" exists there.
int nextFreeScriptNumber(ScriptKind kind, int preferred);
