#include "console/consolestreambufqt.h"

namespace corvanecpplib {
namespace qtgui {

ConsoleStreambufQt::ConsoleStreambufQt(ConsoleTarget& target, bool isStderr)
    : target(target), outputArea{}, isStderr(isStderr) {
    setp(outputArea, outputArea + kBufferSize);
}

void ConsoleStreambufQt::endLine(bool /*isStderr*/) {
    target.println(isStderr);
}

std::string ConsoleStreambufQt::readLine() {
    // Counted around the wait so that isBlocked() holds exactly while it lasts,
    // also when the target throws.
    struct Blocked {
        std::atomic<int>& count;
        explicit Blocked(std::atomic<int>& c) : count(c) { ++count; }
        ~Blocked() { --count; }
    } blocked(blockedCount);
    return target.readLine();
}

void ConsoleStreambufQt::putText(const std::string& text, bool /*isStderr*/) {
    target.print(text, isStderr);
}

bool ConsoleStreambufQt::isBlocked() {
    return blockedCount > 0;
}

bool ConsoleStreambufQt::flushOutput(int_type ch, bool /*isStderr*/) {
    std::string line;
    for (const char* p = pbase(); p != pptr(); ++p) {
        if (*p == '\n') {
            putText(line, isStderr);
            endLine(isStderr);
            line.clear();
        } else {
            line += *p;
        }
    }
    if (!line.empty()) {
        putText(line, isStderr);
    }
    setp(outputArea, outputArea + kBufferSize);
    if (traits_type::eq_int_type(ch, traits_type::eof())) {
        return false;
    }
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    return true;
}

void ConsoleStreambufQt::flushAs(bool isStderr) {
    flushOutput(traits_type::eof(), isStderr);
}

int ConsoleStreambufQt::sync() {
    flushAs(isStderr);
    return 0;
}

ConsoleStreambufQt::int_type ConsoleStreambufQt::overflow(int_type ch) {
    flushOutput(ch, isStderr);
    return traits_type::not_eof(ch);
}

bool ConsoleStreambufQt::isEndOfInput() const {
    return target.isEndOfInput();
}

}  // namespace qtgui
}  // namespace corvanecpplib
