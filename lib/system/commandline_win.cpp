/*
 * Joins words into one command-line text, quoting each where needed so that the C runtime splits
 * it back into the same words, and turns system error codes into readable text.
 */
#include "system/commandline_win.h"

#include <windows.h>

namespace corvanecpplib {
namespace {

// A plain word passes unchanged. An empty one becomes a pair of quotes, as it would otherwise
// vanish between the blanks.
std::string quoted(const std::string& word) {
    if (!word.empty() && word.find_first_of(" \t\n\v\"") == std::string::npos) {
        return word;
    }
    std::string text = "\"";
    std::size_t backslashes = 0;
    for (char ch : word) {
        // Backslashes are held back until the next character is known, since they are special just
        // before a quote: one before a quote is written as three, one before a letter stays one.
        if (ch == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote itself escaped.
        text.append(ch == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        text += ch;
    }
    // Backslashes before the closing quote are doubled too.
    text.append(2 * backslashes, '\\');
    text += '"';
    return text;
}

}  // namespace

std::string windowsCommandLine(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) {
            text += ' ';
        }
        text += quoted(word);
    }
    return text;
}

std::string windowsErrorText(unsigned long code) {
    char buffer[512] = {};
    const DWORD length =
        ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                         0, buffer, sizeof buffer, nullptr);
    std::string text(buffer, length);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    // A code the system has no text for leaves length 0 and gives, for example, "error 12345".
    return text.empty() ? "error " + std::to_string(code) : text;
}

}  // namespace corvanecpplib
