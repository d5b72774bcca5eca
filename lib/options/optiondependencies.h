// The rules between options that the rows state: options that cannot come together
// (apartFrom) and options that mean something only beside another (brings).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "options/optionrow.h"

namespace corvanecpplib {

// The first rule that the options given break, as one line: "--check and --test-solvers
// go separately" (the two in table order), or "--timeout goes with --check or
// --test-solvers" (every row of this program that brings it); "" when none is broken.
// Only the rows of this program (`windowed`) count.
std::string brokenOptionRule(const std::map<std::string, std::string>& given,
                             const std::vector<OptionRow>& table, bool windowed);

}  // namespace corvanecpplib
