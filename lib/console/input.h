// Console input: each function writes its prompt to standard output, reads one
// whole line from standard input and either returns a value or writes a complaint
// to standard error and asks again, without limit. End of input (or a failed read)
// raises ErrorException with the function's fixed message; nothing else does.
// A non-empty prompt that does not end in white space gets one blank appended; an
// empty prompt prints nothing until the first failure, then the default prompt.
// An empty reprompt selects the function's default complaint.
#pragma once

#include <iosfwd>
#include <string>

// The line as typed, without its newline; white space is kept.
std::string getLine(const std::string& prompt = "");
void getLine(const std::string& prompt, std::string& out);
// Reads one line from the given stream, with no prompt.
std::istream& getLine(std::istream& input, std::string& out);

// One decimal int (optional sign), blanks around it allowed.
int getInteger(const std::string& prompt = "", const std::string& reprompt = "");
// Asks again with "Please type a value between low and high." until low <= n <= high.
int getIntegerInRange(const std::string& prompt, int low, int high);

double getReal(const std::string& prompt = "", const std::string& reprompt = "");
double getRealInRange(const std::string& prompt, double low, double high);

// True when the line (or defaultValue when the line is empty) starts with 'y' or
// 'Y', false for 'n' or 'N'.
bool getYesOrNo(const std::string& prompt = "", const std::string& reprompt = "",
                const std::string& defaultValue = "");

// Exactly one character; a blank counts.
char getChar(const std::string& prompt = "", const std::string& reprompt = "");

// Appends one blank unless the text is empty or already ends in white space.
void appendSpace(std::string& prompt);
