/*
 * Turns a list of test results into one XML document, returned as a string. junitReport goes
 * through the cases twice: first for the totals, which stand in the opening tags, then to write
 * each case. The texts of the suite and its cases pass through xmlEscape, which moves along one
 * UTF-8 sequence at a time with the help of utf8Length, so the result stays well-formed whatever
 * bytes a test printed.
 */
#include "console/junitreport.h"

#include <cstdio>

namespace corvanecpplib {
namespace {

const char* const kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// Three decimals, so 0.12 becomes "0.120". snprintf stops at the size of the buffer, so a huge
// value is cut short and cannot overrun it.
std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

// The length of the valid UTF-8 sequence starting at text[at], or 0.
std::size_t utf8Length(const std::string& text, std::size_t at) {
    // char may be signed, which would make bytes from 0x80 up negative and break the range tests
    // below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned int code = 0;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        // The lead byte gives the top bits and each later byte adds six. For E2 82 AC, code goes
        // from 0x2 to 0x82 to 0x20AC.
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // Checked before the later bytes are read, so a sequence cut off by the end of the text is
    // invalid and not read past the end.
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // An overlong form spends more bytes than its code needs: E0 80 AF gives only 0x2F. Two-byte
    // forms need no test, because lead bytes start at C2 and the smallest code is then 0x80.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    const bool notCharacter = code == 0xFFFE || code == 0xFFFF || code > 0x10FFFF;
    return overlong || surrogate || notCharacter ? 0 : length;
}

}  // namespace

std::string xmlEscape(const std::string& text, bool forAttribute) {
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        const std::size_t length = utf8Length(text, at);
        if (length == 0) {
            escaped += kReplacement;
            // Moving on by one byte keeps the loop going and lets the next byte be judged by
            // itself: E2 82 at the end of the text gives two replacements.
            ++at;
            continue;
        }
        at += length;
        if (length > 1) {
            escaped.append(text, at - length, length);
            continue;
        }
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += forAttribute ? "&quot;" : "\"";
                break;
            case '\'':
                escaped += forAttribute ? "&apos;" : "'";
                break;
            case '\n':
                escaped += forAttribute ? "&#10;" : "\n";
                break;
            case '\r':
                // Escaped in both modes, because an XML parser turns a raw carriage return into a
                // newline.
                escaped += "&#13;";
                break;
            case '\t':
                escaped += forAttribute ? "&#9;" : "\t";
                break;
            default:
                // Tab, newline and carriage return have their own cases above. The other control
                // characters below 0x20 cannot appear in XML 1.0 even as numeric references, so
                // they are replaced, not escaped.
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                    escaped += kReplacement;
                } else {
                    escaped += c;
                }
        }
    }
    return escaped;
}

std::string junitReport(const std::string& suiteName, const std::vector<JUnitCase>& cases) {
    int failures = 0;
    double seconds = 0;
    for (const JUnitCase& testCase : cases) {
        failures += testCase.failed ? 1 : 0;
        seconds += testCase.seconds;
    }
    // There is just one suite, so the same totals serve both the outer and the inner element.
    const std::string counts = " tests=\"" + std::to_string(cases.size()) + "\" failures=\"" +
                               std::to_string(failures) + "\" errors=\"0\" time=\"" +
                               secondsText(seconds) + "\"";
    const std::string suite = xmlEscape(suiteName, true);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += "<testsuites name=\"" + suite + "\"" + counts + ">\n";
    xml += "  <testsuite name=\"" + suite + "\"" + counts + " skipped=\"0\">\n";
    for (const JUnitCase& testCase : cases) {
        xml += "    <testcase name=\"" + xmlEscape(testCase.name, true) + "\" classname=\"" +
               suite + "\" time=\"" + secondsText(testCase.seconds) + "\"";
        // A passed case without output closes its own tag. A failed one gets a failure element
        // even if its message and text are empty.
        if (!testCase.failed && testCase.output.empty()) {
            xml += "/>\n";
            continue;
        }
        xml += ">\n";
        if (testCase.failed) {
            xml += "      <failure message=\"" + xmlEscape(testCase.failureMessage, true) + "\">" +
                   xmlEscape(testCase.failureText, false) + "</failure>\n";
        }
        if (!testCase.output.empty()) {
            xml += "      <system-out>" + xmlEscape(testCase.output, false) + "</system-out>\n";
        }
        xml += "    </testcase>\n";
    }
    xml += "  </testsuite>\n</testsuites>\n";
    return xml;
}

}  // namespace corvanecpplib
