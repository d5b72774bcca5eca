// The text rules of the call-stack listing, free of any capture: reading the
// symbol tool's output, cleaning up function names, hiding the frames of the
// library's error machinery, the runtime and Qt, and laying out the listing.
//
//   stacktrace::entry frame;
//   stacktrace::parseToolLine("fill(int) at grid.cpp:40", frame);
//   bool hidden = shouldFilterOutFromStackTrace(frame.function);
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "collections/vector.h"
#include "system/stackentry.h"

// Whether a frame with this function name, file or position text is left out of
// the listing: empty texts, the runtime's and Qt's frames, and the library's own
// error and listing machinery.
bool shouldFilterOutFromStackTrace(const std::string& text);

namespace stacktrace {

// Strips namespaces of the standard library, template argument lists and the like,
// so "std::__cxx11::basic_string<char, ...> const&" reads "const string&".
std::string cleanUpFunctionName(std::string name);

// Reads one line of the symbol tool ("function at file:line") into frame. The
// function is taken only when frame has none yet; a mangled name is demangled.
void parseToolLine(const std::string& line, entry& frame);

// The tool's output cut into one group per address: the address's own line
// first, then the functions it was inlined into, outermost last.
std::vector<std::vector<std::string>> splitToolOutput(const std::string& output);

// Writes the listing of frames (innermost first) to out: the header, one line per
// visible frame up to the program's main, the partial-stack note when asked for,
// and the closing "***". Writes nothing when no frame is visible. Cleans up the
// frames' function names in place.
void writeListing(std::ostream& out, Vector<entry>& frames, bool partial);

}  // namespace stacktrace
