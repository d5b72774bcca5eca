// Conversions between text and numbers, booleans and characters, and string helpers
// (trim, compare, search, replace, split, pad). Text is a byte string; character
// classes and case are those of the "C" locale, byte by byte, whatever the process
// locale is. Malformed input raises ErrorException; nothing here prints.
#pragma once

#include <limits>
#include <string>

#include "collections/vector.h"

// --- conversions ----------------------------------------------------------

std::string boolToString(bool b);
std::string boolToString(int b);  // non-zero is true
std::string charToString(char c);
int charToInteger(char c);  // '0'..'9' only
char integerToChar(int n);  // 0..9 only

// Radix 8 gives octal, 16 lower-case hexadecimal (negative numbers as their
// two's-complement pattern), any other positive radix decimal.
std::string integerToString(int n, int radix = 10);
std::string longToString(long n, int radix = 10);

// Six significant digits, the shorter of fixed and exponent form, upper-case "E".
std::string realToString(double d);

// "nullptr", or "0x" and the address in lower-case hexadecimal.
std::string pointerToString(const void* p);

// The text is trimmed and must be one whole number. Radix 8 reads octal, 16 hex
// (with an optional 0x), 10 decimal; any other positive radix lets a "0x" or "0"
// prefix choose the base. A value outside the type's range is a format error.
int stringToInteger(const std::string& s, int radix = 10);
long stringToLong(const std::string& s, int radix = 10);
double stringToReal(const std::string& s);
// "true"/"1" and "false"/"0" as given, else the trimmed words "true"/"false".
bool stringToBool(const std::string& s);
// Exactly one character once trimmed.
char stringToChar(const std::string& s);

// As the To functions would succeed; raise only for a radix <= 0.
bool stringIsInteger(const std::string& s, int radix = 10);
bool stringIsLong(const std::string& s, int radix = 10);
bool stringIsReal(const std::string& s);
// Exactly "true" or "false": no trimming, no digits.
bool stringIsBool(const std::string& s);

// The text with every control character except tab made visible, so that text
// read from a file can be echoed in a message without acting on the terminal:
// NUL as "\0", the others (and DEL) as "\x" and two lower-case hex digits, for
// example "\x1b" for ESC. Everything else, backslashes included, is unchanged.
std::string escapeControlCharacters(const std::string& s);

// --- trimming and case ----------------------------------------------------

std::string trim(const std::string& s);
std::string trimStart(const std::string& s);
std::string trimEnd(const std::string& s);
void trimInPlace(std::string& s);
void trimStartInPlace(std::string& s);
void trimEndInPlace(std::string& s);

std::string toLowerCase(const std::string& s);
std::string toUpperCase(const std::string& s);
void toLowerCaseInPlace(std::string& s);
void toUpperCaseInPlace(std::string& s);
bool equalsIgnoreCase(const std::string& a, const std::string& b);

// --- searching --------------------------------------------------------------

bool startsWith(const std::string& s, const std::string& prefix);
bool startsWith(const std::string& s, char c);
bool endsWith(const std::string& s, const std::string& suffix);
bool endsWith(const std::string& s, char c);

bool stringContains(const std::string& s, const std::string& x);
bool stringContains(const std::string& s, char c);
// First occurrence at or after start, or -1.
int stringIndexOf(const std::string& s, const std::string& x, int start = 0);
int stringIndexOf(const std::string& s, char c, int start = 0);
// Last occurrence beginning at or before start, or -1.
int stringLastIndexOf(const std::string& s, const std::string& x,
                      int start = std::numeric_limits<int>::max());
int stringLastIndexOf(const std::string& s, char c, int start = std::numeric_limits<int>::max());

// --- replacing, splitting, padding -------------------------------------------

// Left to right, at most limit replacements (limit <= 0: all). Text put in by a
// replacement is never searched again; an empty search text replaces nothing.
std::string stringReplace(const std::string& s, char oldChar, char newChar, int limit = -1);
std::string stringReplace(const std::string& s, const std::string& oldText,
                          const std::string& newText, int limit = -1);
int stringReplaceInPlace(std::string& s, char oldChar, char newChar, int limit = -1);
int stringReplaceInPlace(std::string& s, const std::string& oldText, const std::string& newText,
                         int limit = -1);

// Pieces between delimiters, at most limit splits (negative: no limit, 0: none).
// Empty pieces at the front and between delimiters are kept, a trailing one is
// not. An empty delimiter makes no split.
Vector<std::string> stringSplit(const std::string& s, const std::string& delimiter, int limit = -1);
Vector<std::string> stringSplit(const std::string& s, char delimiter, int limit = -1);

std::string padLeft(const std::string& s, int width, char fill = ' ');
std::string padRight(const std::string& s, int width, char fill = ' ');
