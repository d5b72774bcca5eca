// Helpers that every test driver shares: finding and opening a test file the user
// names, warning about a file that lacks the expected suffix, and wording counts.
#pragma once

#include <fstream>
#include <string>

// Asks for a file name with `prompt` until one opens, looking beside the executable
// in `folder` first, then in `folder` under the working directory, then at the name
// as typed. The open file is handed over in `in`; returns the path that opened.
// After each name that does not open, says so and lists the test files there are
// (see testFileListing), so that the next try can be right.
std::string promptForTestFile(std::ifstream& in, const std::string& prompt,
                              const std::string& folder, const std::string& suffix);

// One line naming the files with `suffix` in the two folders a name is looked up in,
// in that order, each folder with its sorted names:
//   "Test files in /opt/lab/Maps: a.dst, b.dst; in Maps: mine.dst"
// A folder without such files is left out; when neither has any:
//   "No test files in /opt/lab/Maps"
std::string testFileListing(const std::string& folder, const std::string& suffix);

// True when the file name part of `path` ends with `suffix` (case-sensitive).
// Otherwise warns on standard error and asks whether to go on anyway.
bool confirmSuffix(const std::string& path, const std::string& suffix);

// "1 hour", "0 hours", "-1 hours": the count, a blank, and the singular word only
// for a count of exactly 1. The two-argument form makes the plural with "s".
std::string pluralize(int count, const std::string& singular);
std::string pluralize(int count, const std::string& singular, const std::string& plural);
