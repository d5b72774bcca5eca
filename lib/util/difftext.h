// diffText: a line-oriented comparison of an expected text with a student's text,
// written for people: each difference is a short message ("Line 2 does not match")
// followed by the lines involved, marked "EXPECTED < " and "STUDENT  > ".
//
//     std::cout << diffText(readEntireFile("expected-output-1.txt"), transcript);
//
// Lines are compared without their trailing white space and without "\r", so
// CR LF files compare equal to LF files. Student lines left over after the last
// expected line are not reported. When both texts resynchronise cheaply the
// cost of the comparison is linear in the number of lines; each resynchronisation
// looks ahead no further than half the lines it ends up skipping.
#pragma once

#include <string>

// What diffText returns for two texts that agree; every comparison that tells the user
// so says it with these words.
inline constexpr char kNoDifferences[] = "No differences found";

// Returns kNoDifferences, or the messages joined by "\n" and trimmed.
// `flags` is reserved; every value compares as 0 does.
std::string diffText(const std::string& expected, const std::string& student, int flags = 0);
