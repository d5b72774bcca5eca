/*
 * Writes strings in a quoted, escaped form and reads strings and bools back from a stream. A
 * string is read by peeking at its first character: a quote leads to the quoted reader, which
 * decodes escapes, and anything else is taken as bare text up to a delimiter that stays in the
 * stream for the caller. Missing or unknown values set failbit and return false, while an unclosed
 * quote raises an error.
 */
#include "collections/collectionio.h"

#include "system/error.h"

#include <cctype>
#include <cstring>
#include <utility>

namespace {

// Escapes for the codes 7 to 13, in order: bell, backspace, tab, line feed, vertical
// tab, form feed, carriage return.
const char kControlEscapes[] = "abtnvfr";

// Three digits are written even for small bytes, so a digit that follows in the text is not read
// as part of the escape: byte 1 becomes \001.
void writeOctalEscape(std::ostream& out, unsigned char byte) {
    out << '\\' << static_cast<char>('0' + ((byte >> 6) & 7))
        << static_cast<char>('0' + ((byte >> 3) & 7)) << static_cast<char>('0' + (byte & 7));
}

// Expects a character that already passed isxdigit; 'F' gives 15.
int hexDigitValue(int ch) {
    if (ch >= '0' && ch <= '9') {
        return ch - '0';
    }
    return std::tolower(ch) - 'a' + 10;
}

[[noreturn]] void reportUnterminated() {
    error("Unterminated string");
}

// The character of an escape whose backslash and first character are already read.
char readEscape(std::istream& in, int first) {
    if (first == 'x') {
        // Any number of digits; like a char literal, only the low byte counts.
        unsigned code = 0;
        // Masking at each step keeps long digit runs from overflowing: \x141 ends as 0x41.
        while (std::isxdigit(in.peek())) {
            code = (code * 16 + hexDigitValue(in.get())) & 0xFF;
        }
        return static_cast<char>(code);
    }
    if (first >= '0' && first <= '7') {
        int code = first - '0';
        // Stops after three digits in all, so \1012 is 'A' followed by a plain 2.
        for (int digits = 1; digits < 3 && in.peek() >= '0' && in.peek() <= '7'; ++digits) {
            code = code * 8 + (in.get() - '0');
        }
        return static_cast<char>(code);
    }
    // strchr also finds the terminating NUL, so a zero character has to be kept out of the search.
    const char* control = first != '\0' ? std::strchr(kControlEscapes, first) : nullptr;
    if (control != nullptr) {
        // The position gives the code: 'n' is at index 3, hence 10.
        return static_cast<char>(7 + (control - kControlEscapes));
    }
    return static_cast<char>(first);  // \\, \', \", \? and any other escaped character
}

// The next character must be the opening quote; only the same kind closes the string, and `value`
// is left alone until it does.
bool readQuoted(std::istream& in, std::string& value) {
    const int quote = in.get();
    std::string text;
    while (true) {
        const int ch = in.get();
        if (ch == std::char_traits<char>::eof()) {
            reportUnterminated();
        }
        if (ch == quote) {
            break;
        }
        if (ch != '\\') {
            text += static_cast<char>(ch);
            continue;
        }
        const int first = in.get();
        if (first == std::char_traits<char>::eof()) {
            reportUnterminated();
        }
        text += readEscape(in, first);
    }
    value = std::move(text);
    return true;
}

bool isUnquotedEnd(int ch) {
    return ch == std::char_traits<char>::eof() || ch == ',' || ch == ':' || ch == ')' ||
           ch == '}' || ch == ']' || ch == '\n';
}

}  // namespace

void writeValueText(std::ostream& out, const std::string& value) {
    out << std::boolalpha << '"';
    for (const char ch : value) {
        // A negative char would be undefined behaviour in isprint, so the unsigned value is used.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 7 && byte <= 13) {
            out << '\\' << kControlEscapes[byte - 7];
        } else if (ch == '\\') {
            out << "\\\\";
        } else if (ch == '"' || !std::isprint(byte)) {
            writeOctalEscape(out, byte);
        } else {
            out << ch;
        }
    }
    out << '"';
}

void writeValueText(std::ostream& out, const char* value) {
    writeValueText(out, std::string(value));
}

bool readValueText(std::istream& in, std::string& value) {
    in >> std::ws;
    const int first = in.peek();
    if (first == '"' || first == '\'') {
        return readQuoted(in, value);
    }
    // Only the end of input is a failure; a delimiter right away, as in ",", reads as an empty
    // string.
    if (first == std::char_traits<char>::eof()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    std::string text;
    while (!isUnquotedEnd(in.peek())) {
        text += static_cast<char>(in.get());
    }
    // Blanks before the delimiter are dropped but inner ones stay: "New York ," gives "New York".
    const auto last = text.find_last_not_of(" \t\r\f\v");
    text.erase(last == std::string::npos ? 0 : last + 1);
    value = std::move(text);
    return true;
}

bool readValueText(std::istream& in, bool& value) {
    in >> std::ws;
    std::string word;
    // Takes the whole word before judging it, so "true1" is refused rather than read as true.
    while (std::isalnum(in.peek())) {
        word += static_cast<char>(in.get());
    }
    if (word == "true" || word == "1") {
        value = true;
    } else if (word == "false" || word == "0") {
        value = false;
    } else {
        in.setstate(std::ios::failbit);
        return false;
    }
    return true;
}
