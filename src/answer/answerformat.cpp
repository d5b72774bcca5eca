/*
 * Turns a solver's answer into lines of text and reads such text back strictly. answerText and
 * failureText write; readAnswer cuts the text into lines and feeds those after the header to a
 * Reader, whose flags enforce the order: problem, result line, names, end. The first rule broken
 * stops the reading, with its reason kept in the result. Names pass through escapeAnswerName and
 * unescapeAnswerName, so blanks and line ends can serve as separators. readAnswers splits a batch
 * at its end lines and gives each piece to readAnswer.
 */
#include "answer/answerformat.h"

#include <cstdlib>
#include <sstream>

namespace {

// Written by answerText and compared as a whole line by readAnswer, so any change here makes text
// written before it unreadable.
const char* const kHeader = "recursion-lab answer 1";

// Used for writing and for checking, so both sides agree on the words. The return after the switch
// is reached only by a value outside the enumerators.
const char* problemWord(AnswerProblem problem) {
    switch (problem) {
        case AnswerProblem::Doctors:
            return "doctors";
        case AnswerProblem::Disaster:
            return "disaster";
        case AnswerProblem::Election:
            return "election";
    }
    return "";
}

// Takes lower-case digits too, although escapeAnswerName writes only upper-case ones. -1 marks any
// other character.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// "keyword rest": the keyword and, after one blank, the rest of the line.
void splitLine(const std::string& line, std::string& keyword, std::string& rest, bool& hasRest) {
    // Only the first blank splits, so "count 5 yes" gives "count" and "5 yes". hasRest tells
    // "doctor " (an empty name) from "doctor" (no name at all), since rest is empty in both.
    const std::size_t blank = line.find(' ');
    hasRest = blank != std::string::npos;
    keyword = hasRest ? line.substr(0, blank) : line;
    rest = hasRest ? line.substr(blank + 1) : "";
}

// A whole decimal number of at most 18 digits, optionally negative.
bool parseNumber(const std::string& text, long long& value) {
    // The index of the first digit: 1 after a minus sign, else 0. A lone "-" then has size 1 ==
    // digits and is refused, as is empty text.
    const std::size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    // Eighteen digits stay below the long long maximum of about 9.2e18, so strtoll cannot overflow
    // and needs no error check.
    if (text.size() == digits || text.size() - digits > 18) {
        return false;
    }
    for (std::size_t i = digits; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    value = std::strtoll(text.c_str(), nullptr, 10);
    return true;
}

// The state of one reading, carried from line to line. The three flags only ever go from false to
// true, and reading must stop at the first false that line() returns.
struct Reader {
    AnswerProblem expected;
    ReadAnswer result;
    bool sawProblem = false;
    bool sawResult = false;
    bool sawEnd = false;

    // Returns false so that a caller can record the reason and give up in one statement.
    bool fail(const std::string& why) {
        result.problem = why;
        return false;
    }

    bool name(const std::string& rest, bool hasRest, const std::string& keyword, std::string& out) {
        if (!hasRest || !unescapeAnswerName(rest, out)) {
            return fail("a malformed " + keyword + " line");
        }
        return true;
    }

    // Reads the one line that holds the result itself. Which keyword is accepted depends on the
    // expected problem; a result keyword of another problem falls through to the last fail.
    bool resultLine(const std::string& keyword, const std::string& rest, bool hasRest) {
        SolverAnswer& answer = result.answer;
        if (sawResult) {
            return fail("two " + keyword + " lines");
        }
        sawResult = true;
        if (keyword == "schedule" && expected == AnswerProblem::Doctors) {
            if (rest != "yes" && rest != "no") {
                return fail("a schedule line that is neither yes nor no");
            }
            answer.yes = rest == "yes";
            return true;
        }
        if (keyword == "count" && expected == AnswerProblem::Disaster) {
            const std::size_t blank = rest.find(' ');
            long long count = 0;
            const std::string word = blank == std::string::npos ? "" : rest.substr(blank + 1);
            // The missing blank is tested before substr uses its position. For "5 yes", blank is
            // 1, the number is "5" and the word "yes"; "5 yes x" fails because the word would be
            // "yes x". The upper limit of 1000000000 keeps the cast to int exact.
            if (!hasRest || blank == std::string::npos ||
                !parseNumber(rest.substr(0, blank), count) || count < 0 || count > 1000000000 ||
                (word != "yes" && word != "no")) {
                return fail("a malformed count line");
            }
            answer.count = static_cast<int>(count);
            answer.yes = word == "yes";
            return true;
        }
        if (keyword == "votes" && expected == AnswerProblem::Election) {
            // Tested before the number is parsed; votes then keeps its default of 0.
            if (rest == "impossible") {
                answer.impossible = true;
                return true;
            }
            if (!parseNumber(rest, answer.votes)) {
                return fail("a votes line that is neither a number nor impossible");
            }
            return true;
        }
        return fail("a " + keyword + " line in an answer for " + problemWord(expected));
    }

    bool line(const std::string& text) {
        // Comes first, so that even an empty line after the end is refused.
        if (sawEnd) {
            return fail("more after the end of the answer");
        }
        std::string keyword;
        std::string rest;
        bool hasRest = false;
        splitLine(text, keyword, rest, hasRest);
        SolverAnswer& answer = result.answer;
        // "end" followed by a blank is not taken here and ends up refused by a later check.
        if (keyword == "end" && !hasRest) {
            if (!sawProblem || !sawResult) {
                return fail("an answer that ends before it is given");
            }
            sawEnd = true;
            return true;
        }
        if (keyword == "problem") {
            // A second problem line fails here too, even when it names the right problem.
            if (sawProblem || rest != problemWord(expected)) {
                return fail("an answer for another problem");
            }
            sawProblem = true;
            return true;
        }
        if (!sawProblem) {
            return fail("an answer that does not say its problem first");
        }
        if (keyword == "schedule" || keyword == "count" || keyword == "votes") {
            return resultLine(keyword, rest, hasRest);
        }
        // From here on only name lines are left, and they must follow the result line.
        if (!sawResult) {
            return fail("a " + keyword + " line before the answer");
        }
        std::string value;
        if (keyword == "doctor" && expected == AnswerProblem::Doctors) {
            if (!name(rest, hasRest, keyword, value)) {
                return false;
            }
            // Opens an empty patient list; the patient lines that follow go to this last doctor
            // until another doctor line comes.
            answer.schedule.emplace_back(value, std::vector<std::string>());
            return true;
        }
        if (keyword == "patient" && expected == AnswerProblem::Doctors) {
            // back() on an empty schedule would be undefined behaviour, so a doctor must come
            // first.
            if (answer.schedule.empty()) {
                return fail("a patient line before any doctor line");
            }
            if (!name(rest, hasRest, keyword, value)) {
                return false;
            }
            answer.schedule.back().second.push_back(value);
            return true;
        }
        if (keyword == "stockpile" && expected == AnswerProblem::Disaster) {
            if (!name(rest, hasRest, keyword, value)) {
                return false;
            }
            answer.cities.push_back(value);
            return true;
        }
        if (keyword == "state" && expected == AnswerProblem::Election) {
            if (!name(rest, hasRest, keyword, value)) {
                return false;
            }
            answer.states.push_back(value);
            return true;
        }
        return fail("an unknown line in the answer");
    }
};

}  // namespace

std::string escapeAnswerName(const std::string& name) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        // Where char is signed, bytes from 0x80 up are negative; unconverted, they would give the
        // shift below a negative index into kHex.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte > ' ' && byte < 0x7f && byte != '%') {
            out += c;
        } else {
            out += '%';
            // High half first: a blank, 0x20, becomes "%20".
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    return out;
}

// Clears `name` first and appends as it goes, so after a false return it holds the part decoded
// before the bad byte.
bool unescapeAnswerName(const std::string& text, std::string& name) {
    name.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        // Refuses raw bytes that escapeAnswerName would have escaped, which includes blanks and
        // line ends.
        if (byte <= ' ' || byte >= 0x7f) {
            return false;
        }
        if (text[i] != '%') {
            name += text[i];
            continue;
        }
        // Both digits must exist: "%4" has size 2 and fails at i = 0, while "%41" has size 3 and
        // goes on to give 4 * 16 + 1 = 65, 'A'.
        if (i + 2 >= text.size()) {
            return false;
        }
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) {
            return false;
        }
        name += static_cast<char>(high * 16 + low);
        // Steps over the two digits; the loop's own ++i steps over the '%'.
        i += 2;
    }
    return true;
}

// The order of lines here is the order Reader insists on, so a change to one needs the same change
// in the other.
std::string answerText(const SolverAnswer& answer) {
    std::ostringstream out;
    out << kHeader << "\nproblem " << problemWord(answer.problem) << "\n";
    switch (answer.problem) {
        case AnswerProblem::Doctors:
            out << "schedule " << (answer.yes ? "yes" : "no") << "\n";
            for (const auto& doctor : answer.schedule) {
                out << "doctor " << escapeAnswerName(doctor.first) << "\n";
                for (const std::string& patient : doctor.second) {
                    out << "patient " << escapeAnswerName(patient) << "\n";
                }
            }
            break;
        case AnswerProblem::Disaster:
            out << "count " << answer.count << " " << (answer.yes ? "yes" : "no") << "\n";
            for (const std::string& city : answer.cities) {
                out << "stockpile " << escapeAnswerName(city) << "\n";
            }
            break;
        case AnswerProblem::Election:
            out << "votes ";
            if (answer.impossible) {
                out << "impossible";
            } else {
                out << answer.votes;
            }
            out << "\n";
            for (const std::string& state : answer.states) {
                out << "state " << escapeAnswerName(state) << "\n";
            }
            break;
    }
    out << "end\n";
    return out.str();
}

// An empty detail drops the blank as well, except for "exception", which keeps it: "failure
// stack-overflow" but "failure exception " with an empty message after the blank.
std::string failureText(const std::string& kind, const std::string& detail) {
    return "failure " + kind +
           (detail.empty() && kind != "exception" ? "" : " " + escapeAnswerName(detail)) + "\n";
}

ReadAnswer readAnswer(const std::string& text, AnswerProblem expected) {
    Reader reader{expected, {}};
    // Set before any line is read, so a failed reading also carries the expected problem.
    reader.result.answer.problem = expected;
    std::size_t start = 0;
    bool first = true;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // Each line must end in '\n', the last one included; text that stops short is taken as cut
        // off, even after a complete "end".
        if (end == std::string::npos) {
            reader.fail("an answer cut off in the middle of a line");
            return reader.result;
        }
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (first) {
            first = false;
            std::string keyword;
            std::string rest;
            bool hasRest = false;
            splitLine(line, keyword, rest, hasRest);
            // A failure counts only as the first line, in place of the header. It returns at once
            // with wellFormed still false, and whatever follows is not looked at.
            if (keyword == "failure") {
                const std::size_t blank = rest.find(' ');
                // Without a blank the position is npos, and substr then takes the whole rest as
                // the kind.
                reader.result.failureKind = rest.substr(0, blank);
                if (blank != std::string::npos) {
                    unescapeAnswerName(rest.substr(blank + 1), reader.result.failureDetail);
                }
                reader.result.problem = "the answering program failed";
                return reader.result;
            }
            if (line != kHeader) {
                reader.fail("no answer header");
                return reader.result;
            }
            continue;
        }
        if (!reader.line(line)) {
            return reader.result;
        }
    }
    // Still true only when the loop never ran, that is, for empty text.
    if (first) {
        reader.fail("no answer");
        return reader.result;
    }
    if (!reader.sawEnd) {
        reader.fail("an answer with no end");
        return reader.result;
    }
    reader.result.wellFormed = true;
    return reader.result;
}

// On false, `answers` may still hold the answers read before the bad one. Empty text is accepted
// when `count` is 0.
bool readAnswers(const std::string& text, AnswerProblem expected, std::size_t count,
                 std::vector<SolverAnswer>& answers) {
    answers.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        // The search cannot stop inside a name, because an escaped name holds no line end.
        std::size_t end = text.find("\nend\n", start);
        if (end == std::string::npos) {
            return false;
        }
        // The length of "\nend\n", so the piece keeps its end line and the next one starts right
        // after it.
        end += 5;
        const ReadAnswer read = readAnswer(text.substr(start, end - start), expected);
        if (!read.wellFormed) {
            return false;
        }
        answers.push_back(read.answer);
        start = end;
    }
    return answers.size() == count;
}
