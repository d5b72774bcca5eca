// Naming the place in a data file where reading it failed. A loader counts the
// lines it reads and, when one of them is malformed, raises the line's own error
// message with one more line that names the file and the line:
//
//     Line should have exactly two components.
//     In file bad.dwo, line 3.
//
// Errors found only after the whole file was read name its end instead:
//     In file bad.dwo, after its last line (line 7).
#pragma once

#include <string>

#include "system/error.h"

// The added line for line `lineNumber` (counted from 1) of `fileName`.
std::string placeInFile(const std::string& fileName, int lineNumber);

// The added line for an error found after reading all `lineCount` lines.
std::string placeAtEndOfFile(const std::string& fileName, int lineCount);

// Raises ErrorException with `failure`'s message followed by the line `place`;
// with no file name (text that came from no file) raises `failure` unchanged.
[[noreturn]] void failWithPlace(const ErrorException& failure, const std::string& fileName,
                                const std::string& place);

// Raises `failure` again with one more line after its message. Both keep the stack
// `failure` was raised on, so its listing starts where the fault was found.
[[noreturn]] void failWithAddedLine(const ErrorException& failure, const std::string& line);
