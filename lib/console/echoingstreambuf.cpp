/*
 * The input and output sides work separately. A read that finds the input area empty calls
 * underflow, which takes one line from the source, stores it with a newline and echoes it before
 * the reader gets its first character. Written characters gather in the output area until overflow
 * or sync has countPendingOutput add them up and empty the area.
 */
#include "console/echoingstreambuf.h"

#include <cstring>
#include <string>

#include "system/error.h"

namespace plainconsole {

EchoingStreambuf::EchoingStreambuf(std::streambuf* source, std::ostream& echoTarget,
                                   int outputLimit)
    : input(source), echoTarget(echoTarget), inputArea{}, outputArea{}, outputLimit(outputLimit) {
    setg(inputArea, inputArea, inputArea);
    setp(outputArea, outputArea + kBufferSize);
}

EchoingStreambuf::int_type EchoingStreambuf::underflow() {
    std::string line;
    if (!std::getline(input, line)) {
        return traits_type::eof();
    }
    if (line.size() > kMaxLineLength) {
        error("EchoingStreambuf::underflow: String too long");
    }
    std::memcpy(inputArea, line.data(), line.size());
    // The longest accepted line, 4094 characters, fills the 4096-byte area exactly with these two.
    // The reader gets the newline but not the zero, so a blank line still yields one character.
    inputArea[line.size()] = '\n';
    inputArea[line.size() + 1] = '\0';
    setg(inputArea, inputArea, inputArea + line.size() + 1);
    echoTarget.write(inputArea, static_cast<std::streamsize>(line.size() + 1));
    echoTarget.flush();
    return traits_type::to_int_type(inputArea[0]);
}

void EchoingStreambuf::addToCount(std::size_t length) {
    outputCount += static_cast<int>(length);
    if (outputLimit > 0 && outputCount > outputLimit) {
        error("excessive output printed");
    }
}

void EchoingStreambuf::countPendingOutput() {
    const char* const end = pptr();
    const char* lineStart = pbase();
    // Emptied before counting, so that text is not counted again after addToCount raises. Newlines
    // are left out: "ab\ncd" adds 2 and 2.
    setp(outputArea, outputArea + kBufferSize);
    for (const char* p = lineStart; p != end; ++p) {
        if (*p == '\n') {
            addToCount(static_cast<std::size_t>(p - lineStart));
            lineStart = p + 1;
        }
    }
    if (lineStart != end) {
        addToCount(static_cast<std::size_t>(end - lineStart));
    }
}

EchoingStreambuf::int_type EchoingStreambuf::overflow(int_type ch) {
    countPendingOutput();
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(ch);
        pbump(1);
    }
    return traits_type::not_eof(ch);
}

int EchoingStreambuf::sync() {
    countPendingOutput();
    return 0;
}

}  // namespace plainconsole
