// The answer a solver gives for one test file, as the answering program writes it
// on its answer pipe and a judge reads it back. Text, one item a line:
//
//     recursion-lab answer 1
//     problem doctors              doctors | disaster | election
//     schedule yes                 doctors: yes | no, then each doctor of the
//     doctor Dr.%20Ash             schedule followed by the patients it sees
//     patient Bo
//     count 5 yes                  disaster: the count asked and yes | no, then
//     stockpile Utah               the cities of the set
//     votes 98                     election: the votes, or "impossible", then
//     state Alaska                 the states carried
//     end
//
// A name is written as its bytes, each byte outside '!'..'~' and each '%' as %XX
// (two upper-case hex digits), so a line never holds a blank or a line end of a
// name; an empty name is "doctor " with nothing after the blank. A failure of the
// answering program before it answered is the one line "failure stack-overflow" or
// "failure exception TEXT" (TEXT escaped as a name); it explains the lack of an
// answer and is never an answer.
#pragma once

#include <string>
#include <utility>
#include <vector>

enum class AnswerProblem { Doctors, Disaster, Election };

struct SolverAnswer {
    AnswerProblem problem = AnswerProblem::Doctors;
    bool yes = false;  // doctors: everyone scheduled; disaster: the count suffices
    int count = 0;     // disaster: the number of cities asked about
    // doctors: each doctor of the schedule with its patients, in the schedule's order
    std::vector<std::pair<std::string, std::vector<std::string>>> schedule;
    std::vector<std::string> cities;  // disaster: the stockpiles
    bool impossible = false;          // election: no choice of states wins
    long long votes = 0;              // election
    std::vector<std::string> states;  // election: the states carried
};

std::string escapeAnswerName(const std::string& name);
// false when `text` holds a '%' not followed by two hex digits.
bool unescapeAnswerName(const std::string& text, std::string& name);

std::string answerText(const SolverAnswer& answer);
std::string failureText(const std::string& kind, const std::string& detail = "");

// What a judge makes of what came on the pipe.
struct ReadAnswer {
    bool wellFormed = false;
    SolverAnswer answer;
    std::string problem;        // when not well formed: why, in one line
    std::string failureKind;    // "stack-overflow", "exception", or ""
    std::string failureDetail;  // the exception's message
};

// Exactly one answer, ending in "end" with nothing after it, for `expected`'s kind.
ReadAnswer readAnswer(const std::string& text, AnswerProblem expected);

// A batch's answers, one after another, each read as readAnswer reads one; false
// unless there are exactly `count` of them, all well formed.
bool readAnswers(const std::string& text, AnswerProblem expected, std::size_t count,
                 std::vector<SolverAnswer>& answers);
