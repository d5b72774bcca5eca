// One frame of a call-stack listing.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace stacktrace {

struct entry {
    std::string file;      // source file, possibly with a directory
    int line = 0;          // source line; 0 when unknown
    std::string lineStr;   // the position as the symbol tool printed it ("file.cpp:12")
    std::string function;  // function name
    std::uintptr_t address = 0;
    std::uintptr_t address2 = 0;  // always 0
};

// file="..." then (line=N) or (lineStr="..."), then function="...".
std::ostream& operator<<(std::ostream& out, const entry& frame);

}  // namespace stacktrace
