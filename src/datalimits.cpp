/*
 * Takes characters straight from the stream buffer, so an overlong line is stopped before its
 * excess is stored, and words the refusal.
 */
#include "datalimits.h"

#include "system/error.h"

namespace {

std::string grouped(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Goes from right to left so the positions still to come stay valid: 1234567 gets commas at 4,
    // then 1.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

bool readLimitedLine(std::istream& in, std::string& line, int& lineNumber, std::size_t maxLength) {
    line.clear();
    // The true keeps leading blanks and empty lines from being skipped.
    const std::istream::sentry ready(in, true);
    if (!ready) {
        return false;
    }
    std::streambuf* const buffer = in.rdbuf();
    bool readAny = false;
    while (true) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // A last line without a newline still counts as read, so failbit waits for the next
            // call.
            in.setstate(readAny ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
            break;
        }
        if (!readAny) {
            readAny = true;
            ++lineNumber;
        }
        if (c == '\n') {
            break;
        }
        // The newline is tested first, so a line of exactly maxLength characters passes.
        if (line.size() == maxLength) {
            refuseOverLimit(lineNumber, "line too long", static_cast<long long>(maxLength),
                            "characters");
        }
        line.push_back(static_cast<char>(c));
    }
    return readAny;
}

void refuseOverLimit(int lineNumber, const std::string& what, long long limit,
                     const std::string& unit) {
    error("Line " + std::to_string(lineNumber) + ": " + what + ": the limit is " + grouped(limit) +
          (unit.empty() ? "" : " " + unit) + ".");
}
