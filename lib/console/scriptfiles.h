// Numbered input scripts and expected-output files: Ctrl+n in the console (n from
// 1 to 9) replays the first file whose path contains "input-n" and ends in ".txt",
// and compares the output with the first one containing "expected-output-n". They
// are looked for in ".", "./input" and "./output", in that order, each directory
// in sorted order. The test is a containment test, so "input-12.txt" also answers
// to 1; the first match wins.
//
//     NumberedScriptFiles files = findNumberedScriptFiles(3);
//     if (!files.inputScript.empty()) { ... }
#pragma once

#include <string>

struct NumberedScriptFiles {
    std::string inputScript;     // "" when none was found
    std::string expectedOutput;  // "" when none was found
};

NumberedScriptFiles findNumberedScriptFiles(int number);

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
