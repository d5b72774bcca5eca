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
    // Taken out and the area emptied first, so that a failing or re-entering target
    // never sees the same text twice.
    const std::string pending(pbase(), pptr());
    setp(outputArea, outputArea + kBufferSize);
    std::size_t lineStart = 0;
    if (afterCarriageReturn && !pending.empty() && pending[0] == '\n') {
        // The "\n" of a "\r\n" cut by a flush: the "\r" has already ended the line.
        lineStart = 1;
    }
    for (std::size_t p = pending.find('\n', lineStart); p != std::string::npos;
         p = pending.find('\n', lineStart)) {
        // "\r\n" is one line break: the "\r" is not passed on to end a line of its own.
        const std::size_t end = p > lineStart && pending[p - 1] == '\r' ? p - 1 : p;
        putText(pending.substr(lineStart, end - lineStart), isStderr);
        endLine(isStderr);
        lineStart = p + 1;
    }
    if (lineStart < pending.size()) {
        putText(pending.substr(lineStart), isStderr);
    }
    if (!pending.empty()) {
        afterCarriageReturn = pending.back() == '\r';
    }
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
