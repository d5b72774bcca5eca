// Where the running program's executable file lies, asked of the operating system
// (not taken from argv[0], which may be a bare name or a relative path).
//
//     const std::string exe = corvanecpplib::executablePath();  // "" when unknown
#pragma once

#include <string>

namespace corvanecpplib {

// The executable's full path, or the empty string when the system cannot tell.
std::string executablePath();

// The folder holding the executable, without a trailing separator; "." when the
// system cannot tell.
std::string executableFolder();

}  // namespace corvanecpplib
