// Reading data files that cannot be trusted: lines are read up to a length limit,
// and counts past a limit are refused, both with a message naming the line and the
// limit, before anything is allocated in proportion to the excess.
//
//     int lineNumber = 0;
//     std::string line;
//     while (readLimitedLine(in, line, lineNumber, kMaxLineLength)) { ... }
//     if (states > kMaxStates) refuseOverLimit(lineNumber, "too many states", kMaxStates);
#pragma once

#include <cstddef>
#include <istream>
#include <string>

// Like std::getline, and counts the line read in `lineNumber`. A line of more than
// `maxLength` characters (not counting its end) is refused through `error` as soon
// as its first `maxLength` + 1 characters have been read.
bool readLimitedLine(std::istream& in, std::string& line, int& lineNumber, std::size_t maxLength);

// Reports through `error` "Line <n>: <what>: the limit is <limit> <unit>." with the
// limit grouped in thousands (no blank and unit when `unit` is empty).
[[noreturn]] void refuseOverLimit(int lineNumber, const std::string& what, long long limit,
                                  const std::string& unit = "");
