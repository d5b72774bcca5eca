/*
 * Turns vote counts into text, grouped or plain, with one reserved value printed as a word instead
 * of a number.
 */
#include "election/withcommas.h"

#include "election/mininfo.h"

std::string withCommas(long long value) {
    const std::string digits = std::to_string(value);
    const std::size_t first = (digits[0] == '-') ? 1 : 0;
    std::string result;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::size_t remaining = digits.size() - i;
        // Counting from the right puts a comma before each full group of three; i > first keeps
        // -123 from becoming "-,123".
        if (i > first && remaining % 3 == 0) {
            result += ',';
        }
        result += digits[i];
    }
    return result;
}

std::string votesNeededText(long long votes) {
    return votes == MinInfo::kImpossible ? MinInfo::kImpossibleText : withCommas(votes);
}

std::string votesText(long long votes) {
    return votes == MinInfo::kImpossible ? MinInfo::kImpossibleText : std::to_string(votes);
}
