// Windows programs receive one command-line text, which the C runtime splits into
// words again. These helpers write a word vector as that text, so that every word
// arrives as it was (blanks, quotes and backslashes included), and give the
// system's own text for an error code.
#pragma once

#include <string>
#include <vector>

namespace corvanecpplib {

// The words quoted by the rules of the C runtime's splitting, joined by blanks.
std::string windowsCommandLine(const std::vector<std::string>& words);

// FormatMessageA's text for a GetLastError code, without its trailing line end.
std::string windowsErrorText(unsigned long code);

}  // namespace corvanecpplib
