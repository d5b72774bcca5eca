/*
 * Converts between text and values, and edits byte strings, keeping no state between calls. The
 * stringTo and stringIs functions for numbers share parseWholeNumber and parseReal, so both accept
 * the same text; the first raise on failure, the second return false. Trimming, case and replacing
 * do their work in the InPlace functions, and the versions that return a string run those on a
 * copy.
 */
#include "util/stringutils.h"

#include <cstdint>
#include <iomanip>
#include <sstream>

#include "system/error.h"
#include "util/charclass.h"

namespace {

// True when the last extraction succeeded and left nothing unread. Some
// extractions (bool in word mode) stop at the end without setting eofbit.
bool readWholeText(std::istream& in) {
    return !in.fail() && (in.eof() || in.peek() == std::char_traits<char>::eof());
}

// Reads one whole number of type T from the trimmed text; see the header for the
// radix rules. Range overflow makes the extraction fail.
template <typename T>
bool parseWholeNumber(const std::string& s, int radix, T& value) {
    // Trailing blanks must go first, since readWholeText would count them as unread text and
    // refuse "42 ".
    std::istringstream in(trim(s));
    // Base 0 lets the prefix decide: with radix 2, "0x1F" gives 31, "017" gives 15 and "12" gives
    // 12.
    if (radix == 8) {
        in >> std::oct;
    } else if (radix == 16) {
        in >> std::hex;
    } else if (radix != 10) {
        in >> std::setbase(0);
    }
    in >> value;
    return readWholeText(in);
}

// A negative number in octal or hex prints as the unsigned pattern of T, so the length depends on
// the type: -1 gives "ffffffff" as a 32-bit int and sixteen f's as a 64-bit long.
template <typename T>
std::string formatWholeNumber(T n, int radix) {
    std::ostringstream out;
    if (radix == 8) {
        out << std::oct;
    } else if (radix == 16) {
        out << std::hex;
    }
    out << n;
    return out.str();
}

std::string quoted(const std::string& s) {
    return "\"" + escapeControlCharacters(s) + "\"";
}

bool parseReal(const std::string& s, double& value) {
    std::istringstream in(trim(s));
    in >> value;
    return readWholeText(in);
}

// A negative start cast straight to size_t would become a huge position and find nothing, so it
// counts as 0.
std::size_t searchStart(int start) {
    return start < 0 ? 0 : static_cast<std::size_t>(start);
}

int indexOrMinusOne(std::size_t pos) {
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

}  // namespace

std::string boolToString(bool b) {
    return b ? "true" : "false";
}

std::string boolToString(int b) {
    // The comparison yields a bool and so picks the other overload; passing b itself would call
    // this function again without end.
    return boolToString(b != 0);
}

std::string charToString(char c) {
    return std::string(1, c);
}

int charToInteger(char c) {
    if (c < '0' || c > '9') {
        error("charToInteger: character is not numeric: '" + charToString(c) + "' (ASCII value " +
              std::to_string(static_cast<int>(c)) + ")");
    }
    return c - '0';
}

char integerToChar(int n) {
    if (n < 0 || n > 9) {
        error("integerToChar: number must be between 0-9: " + std::to_string(n));
    }
    return static_cast<char>('0' + n);
}

std::string integerToString(int n, int radix) {
    if (radix <= 0) {
        error("integerToString: Illegal radix: " + std::to_string(radix));
    }
    return formatWholeNumber(n, radix);
}

std::string longToString(long n, int radix) {
    if (radix <= 0) {
        error("longToString: Illegal radix: " + std::to_string(radix));
    }
    return formatWholeNumber(n, radix);
}

// The stream's default precision rounds, so reading the text back can give another number:
// 1234567.0 becomes "1.23457E+06".
std::string realToString(double d) {
    std::ostringstream out;
    out << std::uppercase << d;
    return out.str();
}

std::string pointerToString(const void* p) {
    if (p == nullptr) {
        return "nullptr";
    }
    std::ostringstream out;
    out << "0x" << std::hex << reinterpret_cast<std::uintptr_t>(p);
    return out.str();
}

int stringToInteger(const std::string& s, int radix) {
    if (radix <= 0) {
        error("stringToInteger: Illegal radix: " + std::to_string(radix));
    }
    int value = 0;
    if (!parseWholeNumber(s, radix, value)) {
        error("stringToInteger: Illegal integer format: " + quoted(s));
    }
    return value;
}

long stringToLong(const std::string& s, int radix) {
    if (radix <= 0) {
        error("stringToLong: Illegal radix: " + std::to_string(radix));
    }
    long value = 0;
    if (!parseWholeNumber(s, radix, value)) {
        error("stringToLong: Illegal long format " + quoted(s));
    }
    return value;
}

std::string escapeControlCharacters(const std::string& s) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(s.size());
    for (const char c : s) {
        // Plain char may be signed. Without the cast, bytes from 0x80 up could compare below 0x20,
        // and the shift would give a negative index into kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0) {
            out += "\\0";
        } else if ((byte < 0x20 && c != '\t') || byte == 0x7f) {
            // ESC is 0x1b: the high half gives '1', the low half is 11 and gives 'b'. Small values
            // still get two digits, so a newline becomes "\x0a".
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

double stringToReal(const std::string& s) {
    double value = 0;
    if (!parseReal(s, value)) {
        error("stringToReal: Illegal floating-point format (" + escapeControlCharacters(s) + ")");
    }
    return value;
}

bool stringToBool(const std::string& s) {
    // These exact matches come before trimming and the fallback reads words only, so "1" is true
    // while " 1 " is an error.
    if (s == "true" || s == "1") {
        return true;
    }
    if (s == "false" || s == "0") {
        return false;
    }
    std::istringstream in(trim(s));
    bool value = false;
    in >> std::boolalpha >> value;
    if (!readWholeText(in)) {
        error("stringToBool: Illegal bool format (" + escapeControlCharacters(s) + ")");
    }
    return value;
}

char stringToChar(const std::string& s) {
    const std::string trimmed = trim(s);
    if (trimmed.size() != 1) {
        error("stringToChar: string must contain exactly 1 non-whitespace character");
    }
    return trimmed[0];
}

bool stringIsInteger(const std::string& s, int radix) {
    if (radix <= 0) {
        error("stringIsInteger: Illegal radix: " + std::to_string(radix));
    }
    int value = 0;
    return parseWholeNumber(s, radix, value);
}

bool stringIsLong(const std::string& s, int radix) {
    if (radix <= 0) {
        error("stringIsLong: Illegal radix: " + std::to_string(radix));
    }
    long value = 0;
    return parseWholeNumber(s, radix, value);
}

bool stringIsReal(const std::string& s) {
    double value = 0;
    return parseReal(s, value);
}

// Narrower than stringToBool, which also takes "1", "0" and padded words, so false here does not
// mean that the conversion would raise.
bool stringIsBool(const std::string& s) {
    return s == "true" || s == "false";
}

std::string trim(const std::string& s) {
    std::string result = s;
    trimInPlace(result);
    return result;
}

std::string trimStart(const std::string& s) {
    std::string result = s;
    trimStartInPlace(result);
    return result;
}

std::string trimEnd(const std::string& s) {
    std::string result = s;
    trimEndInPlace(result);
    return result;
}

void trimInPlace(std::string& s) {
    trimEndInPlace(s);
    trimStartInPlace(s);
}

void trimStartInPlace(std::string& s) {
    std::size_t first = 0;
    while (first < s.size() && charclass::isSpace(s[first])) {
        ++first;
    }
    s.erase(0, first);
}

void trimEndInPlace(std::string& s) {
    std::size_t end = s.size();
    // end is unsigned, so it is tested against 0 before end - 1 is read. For "ab  " it goes from 4
    // to 2, and erase(2) drops the rest.
    while (end > 0 && charclass::isSpace(s[end - 1])) {
        --end;
    }
    s.erase(end);
}

std::string toLowerCase(const std::string& s) {
    std::string result = s;
    toLowerCaseInPlace(result);
    return result;
}

std::string toUpperCase(const std::string& s) {
    std::string result = s;
    toUpperCaseInPlace(result);
    return result;
}

void toLowerCaseInPlace(std::string& s) {
    for (char& c : s) {
        c = charclass::toLower(c);
    }
}

void toUpperCaseInPlace(std::string& s) {
    for (char& c : s) {
        c = charclass::toUpper(c);
    }
}

bool equalsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (charclass::toLower(a[i]) != charclass::toLower(b[i])) {
            return false;
        }
    }
    return true;
}

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

bool startsWith(const std::string& s, char c) {
    return !s.empty() && s.front() == c;
}

bool endsWith(const std::string& s, const std::string& suffix) {
    // The size test must come first, as the subtraction would wrap around for a longer suffix. For
    // "report.txt" and ".txt" the comparison starts at 10 - 4 = 6.
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool endsWith(const std::string& s, char c) {
    return !s.empty() && s.back() == c;
}

bool stringContains(const std::string& s, const std::string& x) {
    return s.find(x) != std::string::npos;
}

bool stringContains(const std::string& s, char c) {
    return s.find(c) != std::string::npos;
}

int stringIndexOf(const std::string& s, const std::string& x, int start) {
    // A start past the end gives -1. An empty x is found at start itself while that lies within
    // the text.
    return indexOrMinusOne(s.find(x, searchStart(start)));
}

int stringIndexOf(const std::string& s, char c, int start) {
    return indexOrMinusOne(s.find(c, searchStart(start)));
}

int stringLastIndexOf(const std::string& s, const std::string& x, int start) {
    // Unlike in stringIndexOf, a negative start finds nothing, since no match begins before 0.
    // Cast to size_t it would search the whole string.
    if (start < 0) {
        return -1;
    }
    // rfind limits where a match begins, not where it ends: in "abcabc", "bc" gives 1 from start 3
    // and 4 from start 4.
    return indexOrMinusOne(s.rfind(x, static_cast<std::size_t>(start)));
}

int stringLastIndexOf(const std::string& s, char c, int start) {
    if (start < 0) {
        return -1;
    }
    return indexOrMinusOne(s.rfind(c, static_cast<std::size_t>(start)));
}

std::string stringReplace(const std::string& s, char oldChar, char newChar, int limit) {
    std::string result = s;
    stringReplaceInPlace(result, oldChar, newChar, limit);
    return result;
}

std::string stringReplace(const std::string& s, const std::string& oldText,
                          const std::string& newText, int limit) {
    std::string result = s;
    stringReplaceInPlace(result, oldText, newText, limit);
    return result;
}

int stringReplaceInPlace(std::string& s, char oldChar, char newChar, int limit) {
    int count = 0;
    for (char& c : s) {
        if (limit > 0 && count >= limit) {
            break;
        }
        if (c == oldChar) {
            c = newChar;
            ++count;
        }
    }
    return count;
}

int stringReplaceInPlace(std::string& s, const std::string& oldText, const std::string& newText,
                         int limit) {
    // An empty text is found at every position, so without a limit the loop below would never end.
    if (oldText.empty()) {
        return 0;
    }
    int count = 0;
    std::size_t pos = s.find(oldText);
    while (pos != std::string::npos && (limit <= 0 || count < limit)) {
        s.replace(pos, oldText.size(), newText);
        ++count;
        // The search resumes behind the inserted text. Replacing "a" by "aa" in "aaa" finds
        // matches at 0, 2 and 4 and stops with six letters and a count of 3; resuming at pos would
        // match the new text forever.
        pos = s.find(oldText, pos + newText.size());
    }
    return count;
}

// rest is where the text not yet split begins. "a,b,,c," at "," gives "a", "b", "" and "c"; with
// limit 1 it gives "a" and "b,,c,".
Vector<std::string> stringSplit(const std::string& s, const std::string& delimiter, int limit) {
    Vector<std::string> result;
    std::size_t rest = 0;  // the working copy is s from here on
    if (limit != 0 && !delimiter.empty()) {
        int splits = 0;
        std::size_t pos = s.find(delimiter, rest);
        while (pos != std::string::npos) {
            result.add(s.substr(rest, pos - rest));
            rest = pos + delimiter.size();
            ++splits;
            if (limit > 0 && splits >= limit) {
                break;
            }
            pos = s.find(delimiter, rest);
        }
    }
    // After a delimiter at the very end, rest equals the size and no empty piece is added. The
    // same test makes an empty s give an empty result.
    if (rest < s.size()) {
        result.add(s.substr(rest));
    }
    return result;
}

Vector<std::string> stringSplit(const std::string& s, char delimiter, int limit) {
    return stringSplit(s, std::string(1, delimiter), limit);
}

std::string padLeft(const std::string& s, int width, char fill) {
    // A width of 0 or less must be caught before the cast, which would turn a negative one into a
    // huge size. Past this test the subtraction cannot wrap: "42" at width 5 gets 3 fill
    // characters.
    if (width <= 0 || s.size() >= static_cast<std::size_t>(width)) {
        return s;
    }
    return std::string(static_cast<std::size_t>(width) - s.size(), fill) + s;
}

std::string padRight(const std::string& s, int width, char fill) {
    if (width <= 0 || s.size() >= static_cast<std::size_t>(width)) {
        return s;
    }
    return s + std::string(static_cast<std::size_t>(width) - s.size(), fill);
}
