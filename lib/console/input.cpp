/*
 * Asks for values on the console in layers. readLine writes a prompt and fetches one line;
 * promptUntilValid repeats that until an accept function has turned the line into a value; and the
 * typed functions supply that accept function with their fixed texts. The range functions loop
 * once more around these to check the limits, while getLine takes any line as it is. A loop ends
 * with a valid value or with the error that readLine raises when the stream gives no more lines.
 */
#include "console/input.h"

#include <iostream>

#include "system/error.h"
#include "util/charclass.h"
#include "util/stringutils.h"

namespace {

// The fixed texts of one prompting function.
struct PromptTexts {
    const char* complaint;      // written when the reprompt is empty
    const char* defaultPrompt;  // replaces an empty prompt after a failure
    const char* endOfInput;     // message raised when the stream ends
};

// Reads one line from standard input after writing the prompt; the prompt is
// flushed first because standard input is tied to standard output.
std::string readLine(const std::string& prompt, const char* endOfInput) {
    std::cout << prompt;
    std::string line;
    // A last line without a newline still counts as read: with "42" at the very end of the input,
    // this call returns "42" and the next one raises the error.
    if (!std::getline(std::cin, line)) {
        // The loops that call this rely on error() not returning; otherwise they would go on for
        // ever at the end of the input.
        error(endOfInput);
    }
    return line;
}

void complain(const std::string& reprompt, const char* defaultComplaint) {
    // Standard output is flushed first so that the prompt appears before the complaint, which goes
    // to another stream.
    std::cout.flush();
    std::cerr << (reprompt.empty() ? std::string(defaultComplaint) : reprompt) << std::endl;
}

// The common frame: prompt, read, check with accept(line, value), complain, repeat.
template <typename T, typename Accept>
T promptUntilValid(const std::string& prompt, const std::string& reprompt, const PromptTexts& texts,
                   Accept accept) {
    std::string promptCopy = prompt;
    appendSpace(promptCopy);
    while (true) {
        const std::string line = readLine(promptCopy, texts.endOfInput);
        // A fresh value for each attempt, so a rejected line leaves nothing behind for the next
        // one.
        T value{};
        if (accept(line, value)) {
            return value;
        }
        complain(reprompt, texts.complaint);
        // This can happen once at most, as the default prompt is not empty. getInteger("") given
        // "x" first prints nothing, then the complaint, then "Enter an integer: ". The default
        // prompts already end in a blank, so appendSpace is not needed again.
        if (promptCopy.empty()) {
            promptCopy = texts.defaultPrompt;
        }
    }
}

template <typename T>
void complainOutOfRange(T low, T high) {
    std::cout.flush();
    std::cerr << "Please type a value between " << low << " and " << high << "." << std::endl;
}

const char* const kLineEnd = "getLine: End of input reached while waiting for line.";

}  // namespace

// The test for an empty string must come first, as back() is undefined there. "Age?" becomes "Age?
// ", while "Age:\n" stays as it is.
void appendSpace(std::string& prompt) {
    if (!prompt.empty() && !charclass::isSpace(prompt.back())) {
        prompt += ' ';
    }
}

std::string getLine(const std::string& prompt) {
    std::string line;
    getLine(prompt, line);
    return line;
}

void getLine(const std::string& prompt, std::string& out) {
    // The prompt is copied and out is assigned only after a successful read, so out keeps its old
    // text if the read raises an error, and one string may serve as both arguments.
    std::string promptCopy = prompt;
    appendSpace(promptCopy);
    out = readLine(promptCopy, kLineEnd);
}

std::istream& getLine(std::istream& input, std::string& out) {
    // Reads straight into out, so unlike the overload above a failed read can leave out empty.
    if (!std::getline(input, out)) {
        error(kLineEnd);
    }
    return input;
}

int getInteger(const std::string& prompt, const std::string& reprompt) {
    static const PromptTexts texts{
        "Illegal integer format. Try again.",
        "Enter an integer: ", "getInteger: End of input reached while waiting for integer value."};
    return promptUntilValid<int>(prompt, reprompt, texts, [](const std::string& line, int& value) {
        // The text is checked before it is converted, so stringToInteger sees only lines that
        // passed and a bad one leads to another prompt.
        if (!stringIsInteger(line)) {
            return false;
        }
        value = stringToInteger(line);
        return true;
    });
}

// Two checks with two complaints: with limits 1 and 10, "x" is turned down inside getInteger, "12"
// gets the range message here, and "7" is returned. low must not exceed high, or no number could
// end the loop.
int getIntegerInRange(const std::string& prompt, int low, int high) {
    while (true) {
        const int value = getInteger(prompt);
        if (low <= value && value <= high) {
            return value;
        }
        complainOutOfRange(low, high);
    }
}

double getReal(const std::string& prompt, const std::string& reprompt) {
    static const PromptTexts texts{"Illegal numeric format. Try again.", "Enter a number: ",
                                   "getReal: End of input reached while waiting for real value."};
    return promptUntilValid<double>(prompt, reprompt, texts,
                                    [](const std::string& line, double& value) {
                                        if (!stringIsReal(line)) {
                                            return false;
                                        }
                                        value = stringToReal(line);
                                        return true;
                                    });
}

double getRealInRange(const std::string& prompt, double low, double high) {
    while (true) {
        const double value = getReal(prompt);
        // Both limits are included. A limit that is NaN excludes nothing, as comparisons with it
        // are false.
        if (!(value < low) && !(value > high)) {
            return value;
        }
        complainOutOfRange(low, high);
    }
}

bool getYesOrNo(const std::string& prompt, const std::string& reprompt,
                const std::string& defaultValue) {
    static const PromptTexts texts{
        "Please type a word that starts with 'Y' or 'N'.",
        "Try again: ", "getYesOrNo: End of input reached while waiting for yes/no value."};
    return promptUntilValid<bool>(
        prompt, reprompt, texts, [&defaultValue](const std::string& line, bool& value) {
            // The default takes the place of an empty line only and passes through the same test,
            // so a default that starts with neither letter leads to another prompt. Just the first
            // character counts: "Yeah" gives true and "nope" gives false, but " yes" is turned
            // down for its leading blank.
            const std::string& answer = line.empty() ? defaultValue : line;
            if (answer.empty()) {
                return false;
            }
            const char first = charclass::toLower(answer[0]);
            value = first == 'y';
            return first == 'y' || first == 'n';
        });
}

char getChar(const std::string& prompt, const std::string& reprompt) {
    static const PromptTexts texts{
        "You must type a single character. Try again.",
        "Enter a character: ", "getChar: End of input reached while waiting for character value."};
    return promptUntilValid<char>(prompt, reprompt, texts,
                                  [](const std::string& line, char& value) {
                                      // The size is in bytes, so a single character that takes two
                                      // bytes in UTF-8 is turned down as well.
                                      if (line.size() != 1) {
                                          return false;
                                      }
                                      value = line[0];
                                      return true;
                                  });
}
