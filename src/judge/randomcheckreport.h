// What a student is told about the random cases of one problem: for a failure, the
// seed, what was wrong, and the smallest failing case as the text of its file, to
// save and load in the program.
#pragma once

#include <string>

#include "judge/randomcheck.h"

// Lines ending in a line feed. For a check that passed, one line saying so.
std::string describeFailure(const RandomCheck& check);
