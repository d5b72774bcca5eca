// Text that goes into a student's feedback, a gradebook, JSON or XML: valid UTF-8
// whatever the bytes were (a compiler message in Latin-1, a student's binary
// output), no control characters but line ends and tabs, and at most a cap of
// bytes, cut at a character boundary with a note of what was cut.
#pragma once

#include <string>

// Invalid sequences become U+FFFD; other control characters are dropped.
std::string validUtf8(const std::string& bytes);

// validUtf8, then cut to at most `most` bytes (plus the note " ... (N bytes cut)").
std::string cappedText(const std::string& bytes, std::size_t most);

// One line: tabs, CR and LF become blanks, then capped.
std::string oneLineText(const std::string& bytes, std::size_t most);

// A JSON string literal, quotes included, of text that is valid UTF-8.
std::string jsonString(const std::string& text);
