/*
 * Carries a failure as a message, a kind, an optional trace text and the stack addresses captured
 * at construction. error() builds and throws it; the trace text stays empty until setStackTrace is
 * called, so hasStackTrace() is false on a fresh exception. dump() prints a starred frame through
 * prefixLines, while operator<< prints a plain form.
 */
#include "system/error.h"

#include <iostream>
#include <utility>

#include "system/stackcapture.h"

ErrorException::ErrorException(std::string message)
    : message_(std::move(message)), throwSite_(stacktrace::captureCurrentStack()) {}

const char* ErrorException::what() const noexcept {
    // The pointer is into message_, so setMessage or the exception's destruction invalidates it.
    return message_.c_str();
}

void ErrorException::dump() const {
    // A virtual call: a subclass that overrides the stream version changes this one too.
    dump(std::cerr);
}

void ErrorException::dump(std::ostream& out) const {
    out << std::endl;
    out << "***" << std::endl;
    out << "*** CORVANE C++ LIBRARY" << std::endl;
    out << "*** An ErrorException occurred during program execution:" << std::endl;
    if (!message_.empty()) {
        out << "*** " << message_ << std::endl;
    }
    out << prefixLines(stackTrace_) << std::endl;
    out.flush();
}

std::string ErrorException::getKind() const {
    return kind_;
}

std::string ErrorException::getMessage() const {
    return message_;
}

std::string ErrorException::getStackTrace() const {
    return stackTrace_;
}

bool ErrorException::hasStackTrace() const {
    return !stackTrace_.empty();
}

void ErrorException::setKind(const std::string& kind) {
    kind_ = kind;
}

void ErrorException::setMessage(const std::string& message) {
    message_ = message;
}

void ErrorException::setStackTrace(const std::string& stackTrace) {
    stackTrace_ = stackTrace;
}

void error(const std::string& message) {
    throw ErrorException(message);
}

// Splits at each '\n': "a\nb\n*** c" becomes "a\n*** b\n*** c". A trailing newline counts as
// starting one more, empty line, so "a\n" becomes "a\n*** ".
std::string prefixLines(const std::string& text) {
    std::string result;
    std::string::size_type start = 0;
    bool first = true;
    while (true) {
        const std::string::size_type end = text.find('\n', start);
        // After a trailing newline start equals text.size(), which substr accepts, giving an empty
        // line.
        const std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        if (first) {
            result += line;
            first = false;
        } else {
            result += '\n';
            if (line.compare(0, 3, "***") != 0) {
                result += "*** ";
            }
            result += line;
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return result;
}

std::ostream& operator<<(std::ostream& out, const ErrorException& ex) {
    out << "ErrorException: " << ex.what();
    if (ex.hasStackTrace()) {
        out << "Stack trace:" << std::endl << ex.getStackTrace();
    }
    return out << std::flush;
}
