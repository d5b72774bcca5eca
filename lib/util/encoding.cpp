/*
 * Converts byte strings to and from HTML entities and URL form encoding. The HTML pair works by
 * successive whole-string replacements, so their order matters, while the URL pair makes a single
 * pass over the bytes. Both URL directions share isUrlSafe, so the decoder accepts unescaped
 * exactly the characters that the encoder leaves alone, plus "+" for a space.
 */
#include "util/encoding.h"

#include "system/error.h"
#include "util/charclass.h"
#include "util/stringutils.h"

namespace {

bool isUrlSafe(char c) {
    return charclass::isAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '*';
}

// Needs a hex digit, which urlDecode checks first; 'F' becomes 'f' - 'a' + 10 = 15.
int hexValue(char c) {
    if (charclass::isDigit(c)) {
        return c - '0';
    }
    return charclass::toLower(c) - 'a' + 10;
}

}  // namespace

std::string htmlEncode(const std::string& s) {
    std::string result = s;
    stringReplaceInPlace(result, "&", "&amp;");
    stringReplaceInPlace(result, "<", "&lt;");
    stringReplaceInPlace(result, ">", "&gt;");
    stringReplaceInPlace(result, "\"", "&quot;");
    return result;
}

std::string htmlDecode(const std::string& s) {
    std::string result = s;
    stringReplaceInPlace(result, "&lt;", "<");
    stringReplaceInPlace(result, "&gt;", ">");
    stringReplaceInPlace(result, "&quot;", "\"");
    // "&amp;" comes last so that "&amp;lt;" decodes to "&lt;" and not on to "<".
    stringReplaceInPlace(result, "&amp;", "&");
    return result;
}

std::string urlEncode(const std::string& s) {
    static const char digits[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(s.size());
    for (char c : s) {
        if (isUrlSafe(c)) {
            result += c;
        } else if (c == ' ') {
            result += '+';
        } else {
            // Where char is signed, bytes from 0x80 up are negative and would index outside
            // digits; as unsigned, 0xE9 gives "%E9".
            const auto byte = static_cast<unsigned char>(c);
            result += '%';
            result += digits[byte >> 4];
            result += digits[byte & 0x0F];
        }
    }
    return result;
}

std::string urlDecode(const std::string& s) {
    std::string result;
    result.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (isUrlSafe(c)) {
            result += c;
        } else if (c == '+') {
            result += ' ';
        } else if (c == '%') {
            // The length test comes first and guards both reads, so "%4" at the end of the text is
            // an error.
            if (i + 2 >= s.size() || !charclass::isXDigit(s[i + 1]) ||
                !charclass::isXDigit(s[i + 2])) {
                error("urlDecode: Invalid percent-encoding");
            }
            // "%41" gives 4 * 16 + 1 = 65, the letter A. Lower-case hex digits are accepted too.
            result += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else {
            // Going through signed char prints the same number whether or not char is signed: byte
            // 0xE9 shows as -23.
            error("urlDecode: Unexpected character in string: " +
                  std::to_string(static_cast<int>(static_cast<signed char>(c))) + " (" +
                  std::string(1, c) + ")");
        }
    }
    return result;
}
