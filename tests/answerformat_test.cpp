// The answer pipe's text: what the answering program writes reads back the same,
// names of any bytes survive, and anything but one whole answer is refused with a
// reason.
#include <gtest/gtest.h>

#include "answer/answerformat.h"

// Every field is compared for every problem, also those the problem has no use for. A field the
// text does not carry must therefore come back with the value a fresh SolverAnswer has, and a
// reader that filled in a stray one would fail here.
TEST(AnswerFormat, EachProblemsAnswerReadsBackAsWritten) {
    SolverAnswer doctors;
    doctors.problem = AnswerProblem::Doctors;
    doctors.yes = true;
    // Hard names on purpose: one with a blank, an empty patient name, one with a percent sign, and
    // a doctor whose set of patients is empty and must not vanish on the way.
    doctors.schedule = {{"Dr. Ash", {"Bo", ""}}, {"Lee 100%", {}}};
    SolverAnswer disaster;
    disaster.problem = AnswerProblem::Disaster;
    disaster.yes = true;
    disaster.count = 2;
    disaster.cities = {"Salt Lake", "Kane\tCounty"};
    SolverAnswer election;
    election.problem = AnswerProblem::Election;
    election.votes = 98;
    election.states = {"New York", "Ohio"};
    // Only the flag is set; votes and states keep their defaults and must read back so.
    SolverAnswer impossible;
    impossible.problem = AnswerProblem::Election;
    impossible.impossible = true;
    for (const SolverAnswer& answer : {doctors, disaster, election, impossible}) {
        const ReadAnswer read = readAnswer(answerText(answer), answer.problem);
        // Stops at a refused text, since comparing the fields of a refused answer would only bury
        // the reason printed here.
        ASSERT_TRUE(read.wellFormed) << read.problem << "\n" << answerText(answer);
        EXPECT_EQ(read.answer.yes, answer.yes);
        EXPECT_EQ(read.answer.schedule, answer.schedule);
        EXPECT_EQ(read.answer.count, answer.count);
        EXPECT_EQ(read.answer.cities, answer.cities);
        EXPECT_EQ(read.answer.impossible, answer.impossible);
        EXPECT_EQ(read.answer.votes, answer.votes);
        EXPECT_EQ(read.answer.states, answer.states);
    }
}

// An escape is a percent sign and the byte in two upper-case hex digits: a blank is %20, a line
// end %0A. The percent sign itself becomes %25, or reading back could not tell it from the start
// of an escape.
TEST(AnswerFormat, NamesAreEscapedSoThatNoLineHoldsABlankOrALineEnd) {
    EXPECT_EQ(escapeAnswerName("Dr. Ash"), "Dr.%20Ash");
    EXPECT_EQ(escapeAnswerName("a%b\nc"), "a%25b%0Ac");
    // Escaping goes byte by byte, so a letter of two UTF-8 bytes gives two escapes.
    EXPECT_EQ(escapeAnswerName("Bogot\xC3\xA1"), "Bogot%C3%A1");
    std::string name;
    EXPECT_TRUE(unescapeAnswerName("Dr.%20Ash", name));
    EXPECT_EQ(name, "Dr. Ash");
    // In turn: no digits after the sign, one digit only, two characters that are not hex digits,
    // and a bare blank, which the writer would have escaped.
    for (const char* bad : {"50%", "50%2", "%zz", "a b"}) {
        EXPECT_FALSE(unescapeAnswerName(bad, name)) << bad;
    }
}

TEST(AnswerFormat, AnythingButOneWholeAnswerIsRefused) {
    const std::string good =
        "recursion-lab answer 1\nproblem doctors\nschedule yes\n"
        "doctor Ash\npatient Bo\nend\n";
    // Shows first that the unchanged text reads, so that the rows made from it below are refused
    // for their one change.
    ASSERT_TRUE(readAnswer(good, AnswerProblem::Doctors).wellFormed);
    // The last line, "end" and its line end, is 4 characters: cutting 4 drops the line, cutting 1
    // leaves "end" unfinished. The votes of the last row exceed 9223372036854775807, the largest
    // signed 64-bit number.
    const struct {
        std::string text;
        AnswerProblem problem;
    } cases[] = {
        {"", AnswerProblem::Doctors},                               // nothing at all
        {good + good, AnswerProblem::Doctors},                      // two answers
        {good.substr(0, good.size() - 4), AnswerProblem::Doctors},  // no end
        {good.substr(0, good.size() - 1), AnswerProblem::Doctors},  // cut mid-line
        {good, AnswerProblem::Disaster},                            // another problem
        {"No differences found\n" + good, AnswerProblem::Doctors},  // no header first
        {"recursion-lab answer 1\nproblem doctors\nend\n", AnswerProblem::Doctors},
        {"recursion-lab answer 1\nproblem doctors\nschedule maybe\nend\n", AnswerProblem::Doctors},
        {"recursion-lab answer 1\nproblem doctors\nschedule yes\npatient Bo\nend\n",
         AnswerProblem::Doctors},  // a patient of no doctor
        {"recursion-lab answer 1\nproblem disaster\ncount -1 yes\nend\n", AnswerProblem::Disaster},
        {"recursion-lab answer 1\nproblem election\nvotes 12x\nend\n", AnswerProblem::Election},
        {"recursion-lab answer 1\nproblem election\nvotes 9999999999999999999\nend\n",
         AnswerProblem::Election},
    };
    for (const auto& c : cases) {
        const ReadAnswer read = readAnswer(c.text, c.problem);
        EXPECT_FALSE(read.wellFormed) << c.text;
        EXPECT_FALSE(read.problem.empty()) << c.text;
    }
}

TEST(AnswerFormat, AFailureLineSaysWhyNoAnswerCameAndIsNeverAnAnswer) {
    const ReadAnswer overflow = readAnswer(failureText("stack-overflow"), AnswerProblem::Doctors);
    EXPECT_FALSE(overflow.wellFormed);
    EXPECT_EQ(overflow.failureKind, "stack-overflow");
    // The detail holds blanks, colons and brackets and must come back whole.
    const ReadAnswer thrown = readAnswer(
        failureText("exception", "vector::at: n (which is 3) >= size"), AnswerProblem::Election);
    EXPECT_FALSE(thrown.wellFormed);
    EXPECT_EQ(thrown.failureKind, "exception");
    EXPECT_EQ(thrown.failureDetail, "vector::at: n (which is 3) >= size");
}

TEST(AnswerFormat, ABatchsAnswersAreReadInOrderAndOnlyWhenAllAreThere) {
    SolverAnswer first;
    first.problem = AnswerProblem::Disaster;
    first.count = 1;
    first.yes = true;
    first.cities = {"B"};
    // A copy, so each field that should differ has to be reset: this one becomes a "no" for 0
    // cities with no cities listed.
    SolverAnswer second = first;
    second.count = 0;
    second.yes = false;
    second.cities.clear();
    const std::string both = answerText(first) + answerText(second);
    std::vector<SolverAnswer> answers;
    ASSERT_TRUE(readAnswers(both, AnswerProblem::Disaster, 2, answers));
    EXPECT_EQ(answers[0].count, 1);
    EXPECT_EQ(answers[0].cities, std::vector<std::string>{"B"});
    EXPECT_EQ(answers[1].count, 0);
    EXPECT_FALSE(answers[1].yes);
    // The count must match exactly: asking for 3 of 2 answers fails, and so do one answer where 2
    // are due, a line left over after the last, and answers to another problem.
    EXPECT_FALSE(readAnswers(both, AnswerProblem::Disaster, 3, answers));
    EXPECT_FALSE(readAnswers(answerText(first), AnswerProblem::Disaster, 2, answers));
    EXPECT_FALSE(readAnswers(both + "stray\n", AnswerProblem::Disaster, 2, answers));
    EXPECT_FALSE(readAnswers(both, AnswerProblem::Doctors, 2, answers));
}
