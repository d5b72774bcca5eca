/*
 * Refills the stream's get area one line at a time with what the subclass's readLine returns.
 */
#include "console/consolestreambuf.h"

#include <cstdio>
#include <cstring>

#include "system/error.h"

namespace corvanecpplib {

ConsoleStreambuf::ConsoleStreambuf() : inputArea{} {
    // Three equal pointers mean an empty get area, so the first read calls underflow.
    setg(inputArea, inputArea, inputArea);
}

ConsoleStreambuf::int_type ConsoleStreambuf::underflow() {
    const std::string line = readLine();
    std::fflush(stdout);
    if (isEndOfInput()) {
        return traits_type::eof();
    }
    if (line.size() > kMaxLineLength) {
        error("ConsoleStreambuf::underflow: String too long");
    }
    std::memcpy(inputArea, line.data(), line.size());
    inputArea[line.size()] = '\n';
    inputArea[line.size() + 1] = '\0';
    // The readable range stops before the zero: "abc" gives four characters, an empty line just
    // "\n".
    setg(inputArea, inputArea, inputArea + line.size() + 1);
    return traits_type::to_int_type(inputArea[0]);
}

}  // namespace corvanecpplib
