// Character classes and case mapping of the "C" locale, byte by byte. Unlike
// <cctype> these never depend on the process locale (which the GUI toolkit sets
// from the environment) and accept every char value: bytes 0x80-0xFF are neither
// letters, digits nor white space and have no case.
#pragma once

namespace charclass {

// Space, tab, line feed, vertical tab, form feed, carriage return.
inline bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

inline bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

inline bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}

inline bool isAlnum(char c) {
    return isDigit(c) || isUpper(c) || isLower(c);
}

inline bool isXDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

inline char toLower(char c) {
    return isUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

inline char toUpper(char c) {
    return isLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace charclass
