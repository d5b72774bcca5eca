/*
 * Checks the console prompting functions by exact text: the value returned, each prompt on
 * standard output and each complaint on standard error. The fixture swaps the buffers of the
 * standard streams, a test queues its lines with type() and then calls the functions, which read
 * on from wherever the previous call stopped. Output piles up over a whole test, so the expected
 * strings join the prompts of several calls. The last test does without the fixture and reads a
 * real pipe in a child process.
 */
#include "console/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <sstream>
#include <string>

#include "errorcapture.h"
#include "system/error.h"
#include "testsupport.h"

namespace {

// Points the standard streams at string streams for one test: what is typed goes
// in, what is printed comes out separately for standard output and error.
class ConsoleInput : public ::testing::Test {
  protected:
    // Replaces whatever is still unread and starts again at the beginning of the new text.
    // std::cin sees it because it shares the buffer of in_, but its own state flags are separate
    // and stay as they are.
    void type(const std::string& text) {
        in_.str(text);
        in_.clear();
    }
    std::string out() const { return out_.str(); }
    std::string err() const { return err_.str(); }

    // rdbuf(x) returns the buffer it replaces, which is kept so that TearDown can put it back.
    void SetUp() override {
        oldIn_ = std::cin.rdbuf(in_.rdbuf());
        oldOut_ = std::cout.rdbuf(out_.rdbuf());
        oldErr_ = std::cerr.rdbuf(err_.rdbuf());
        std::cin.clear();
    }
    // Has to run while the string streams still exist, or the standard streams would be left
    // pointing at destroyed buffers. The final clear() drops an end-of-input state that a test may
    // have caused.
    void TearDown() override {
        std::cin.rdbuf(oldIn_);
        std::cout.rdbuf(oldOut_);
        std::cerr.rdbuf(oldErr_);
        std::cin.clear();
    }

  private:
    std::istringstream in_;
    std::ostringstream out_;
    std::ostringstream err_;
    std::streambuf* oldIn_ = nullptr;
    std::streambuf* oldOut_ = nullptr;
    std::streambuf* oldErr_ = nullptr;
};

}  // namespace

TEST(AppendSpace, OnlyWhenTextEndsInNonBlank) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""}, {"Name?", "Name? "}, {"Name? ", "Name? "}, {"x\t", "x\t"}, {"x\n", "x\n"}};
    // Tab and newline count as blanks just like a space, and an empty text stays empty instead of
    // becoming a lone space.
    for (const auto& c : cases) {
        std::string s = c.in;
        appendSpace(s);
        EXPECT_EQ(c.out, s) << "'" << c.in << "'";
    }
}

// Blanks around the number are ignored. The two prompts stand on one line in the expected output
// because the typed newline is not echoed.
TEST_F(ConsoleInput, GetIntegerKeepsATrailingBlankAndAddsAMissingOne) {
    type(" 4 \n7\n");
    EXPECT_EQ(4, getInteger("Enter your choice: "));
    EXPECT_EQ(7, getInteger("Count:"));
    EXPECT_EQ("Enter your choice: Count: ", out());
    EXPECT_EQ("", err());
}

// With an empty prompt the first attempt is silent and the default prompt appears only after a
// failure: "x" and "12 13" fail, giving two prompts and two complaints, and -7 ends the loop.
TEST_F(ConsoleInput, GetIntegerWithEmptyPromptUsesDefaultsAfterAFailure) {
    type("x\n12 13\n-7\n");
    EXPECT_EQ(-7, getInteger());
    EXPECT_EQ("Enter an integer: Enter an integer: ", out());
    EXPECT_EQ("Illegal integer format. Try again.\nIllegal integer format. Try again.\n", err());
}

// The empty line, trailing letters, a fraction, hexadecimal and a value one above the largest
// 32-bit int all fail. Five failures and one success make six prompts.
TEST_F(ConsoleInput, GetIntegerRejectsEverythingButOneWholeDecimalInt) {
    type("\n12abc\n1.5\n0x1F\n2147483648\n 12 \n");
    EXPECT_EQ(12, getInteger("n", "Bad."));
    EXPECT_EQ("n n n n n n ", out());
    EXPECT_EQ("Bad.\nBad.\nBad.\nBad.\nBad.\n", err());
}

// The first call rejects "abc" and "1.5.2" before it takes .5, hence two default prompts; the
// other three calls succeed at once with one "r " each.
TEST_F(ConsoleInput, GetRealAcceptsStreamFloatingPointSyntax) {
    type("abc\n1.5.2\n .5 \n1e3\n-2.5\n3\n");
    EXPECT_DOUBLE_EQ(0.5, getReal(""));
    EXPECT_DOUBLE_EQ(1000.0, getReal("r"));
    EXPECT_DOUBLE_EQ(-2.5, getReal("r"));
    EXPECT_DOUBLE_EQ(3.0, getReal("r"));
    EXPECT_EQ("Enter a number: Enter a number: r r r ", out());
    EXPECT_EQ("Illegal numeric format. Try again.\nIllegal numeric format. Try again.\n", err());
}

TEST_F(ConsoleInput, GetIntegerInRangeRepeatsCallersPrompt) {
    // The first call uses up 5, -1 and 3, the second only 0, which makes four prompts. The
    // accepted answers are the two bounds themselves, so both must count as inside.
    type("5\n-1\n3\n0\n");
    EXPECT_EQ(3, getIntegerInRange("Your choice? ", 0, 3));
    EXPECT_EQ(0, getIntegerInRange("Your choice? ", 0, 3));
    EXPECT_EQ("Your choice? Your choice? Your choice? Your choice? ", out());
    EXPECT_EQ("Please type a value between 0 and 3.\nPlease type a value between 0 and 3.\n",
              err());
}

TEST_F(ConsoleInput, GetIntegerInRangeComplainsAboutFormatThenRange) {
    // "x" fails on format and brings up the default prompt. 9 then fails on range, after which the
    // caller's empty prompt is used again, so nothing more is printed before 2 is read.
    type("x\n9\n2\n");
    EXPECT_EQ(2, getIntegerInRange("", 1, 4));
    EXPECT_EQ("Enter an integer: ", out());  // the base function's default prompt
    EXPECT_EQ("Illegal integer format. Try again.\nPlease type a value between 1 and 4.\n", err());
}

TEST_F(ConsoleInput, GetRealInRangeWritesBoundsInDefaultFormat) {
    type("3\n0.4\n2\n0.5\n");
    EXPECT_DOUBLE_EQ(2.0, getRealInRange("x?", 0.5, 2));
    EXPECT_DOUBLE_EQ(0.5, getRealInRange("x?", 0.5, 2));  // both bounds are inside
    EXPECT_EQ("x? x? x? x? ", out());
    EXPECT_EQ("Please type a value between 0.5 and 2.\nPlease type a value between 0.5 and 2.\n",
              err());
}

TEST_F(ConsoleInput, GetYesOrNoLooksAtTheFirstCharacterOnly) {
    struct Case {
        const char* line;
        bool value;
    } accepted[] = {{"Yes", true}, {"y", true}, {"NO", false}, {"nope", false}};
    for (const auto& c : accepted) {
        type(std::string(c.line) + "\n");
        EXPECT_EQ(c.value, getYesOrNo("Again?")) << c.line;
    }
    // The error text is checked before the next part, because err() accumulates and the later
    // comparison expects exactly three complaints.
    EXPECT_EQ("", err());

    // The empty line, the leading blank in " yes" and the "m" of "maybe" are each refused, so a
    // blank is not skipped to find a letter. The first attempt with the empty prompt is silent,
    // and "Try again: " follows each refusal.
    type("\n yes\nmaybe\nn\n");
    EXPECT_FALSE(getYesOrNo(""));
    EXPECT_EQ(
        "Please type a word that starts with 'Y' or 'N'.\n"
        "Please type a word that starts with 'Y' or 'N'.\n"
        "Please type a word that starts with 'Y' or 'N'.\n",
        err());
    EXPECT_EQ("Again? Again? Again? Again? Try again: Try again: Try again: ", out());
}

// Each call consumes one empty line and takes its third argument as the answer. That argument is
// judged like typed text, so "y" and "No" both work.
TEST_F(ConsoleInput, GetYesOrNoUsesTheDefaultForAnEmptyLine) {
    type("\n\n");
    EXPECT_TRUE(getYesOrNo("More?", "", "y"));
    EXPECT_FALSE(getYesOrNo("More?", "", "No"));
    EXPECT_EQ("", err());
}

// A single space is a valid answer, so the line must not be trimmed: the first call refuses the
// empty line and "ab", then returns ' '. The second refuses "xy" and takes 'q'.
TEST_F(ConsoleInput, GetCharNeedsExactlyOneCharacter) {
    type("\nab\n \nxy\nq\n");
    EXPECT_EQ(' ', getChar("", "One!"));
    EXPECT_EQ('q', getChar("c"));
    EXPECT_EQ("Enter a character: Enter a character: c c ", out());
    // The caller's complaint, then the default one.
    EXPECT_EQ("One!\nOne!\nYou must type a single character. Try again.\n", err());
}

// Unlike the number functions, an empty prompt has no default here, so the second call adds
// nothing to the output.
TEST_F(ConsoleInput, GetLineKeepsWhiteSpace) {
    type("  two  words \nnext\n");
    EXPECT_EQ("  two  words ", getLine("Name:"));
    std::string filled;
    getLine("", filled);
    EXPECT_EQ("next", filled);
    EXPECT_EQ("Name: ", out());
}

TEST_F(ConsoleInput, GetLineFromAGivenStreamWritesNoPrompt) {
    std::istringstream source("first\nsecond");
    std::string line;
    EXPECT_EQ(&source, &getLine(source, line));
    EXPECT_EQ("first", line);
    getLine(source, line);
    EXPECT_EQ("second", line);  // a last line without newline still counts
    // Only the third read fails, when no character at all is left.
    EXPECT_EQ("getLine: End of input reached while waiting for line.",
              errorMessageOf([&] { getLine(source, line); }));
    EXPECT_EQ("", out());
}

// The range variants are expected to report under the name of getInteger or getReal, since these
// do the reading for them.
TEST_F(ConsoleInput, EndOfInputRaisesEachFunctionsMessage) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {"getLine", [] { getLine("p"); }, "getLine: End of input reached while waiting for line."},
        {"getLine&",
         [] {
             std::string s;
             getLine("p", s);
         },
         "getLine: End of input reached while waiting for line."},
        {"getInteger", [] { getInteger("p"); },
         "getInteger: End of input reached while waiting for integer value."},
        {"getIntegerInRange", [] { getIntegerInRange("p", 0, 3); },
         "getInteger: End of input reached while waiting for integer value."},
        {"getReal", [] { getReal("p"); },
         "getReal: End of input reached while waiting for real value."},
        {"getRealInRange", [] { getRealInRange("p", 0, 1); },
         "getReal: End of input reached while waiting for real value."},
        {"getYesOrNo", [] { getYesOrNo("p"); },
         "getYesOrNo: End of input reached while waiting for yes/no value."},
        {"getChar", [] { getChar("p"); },
         "getChar: End of input reached while waiting for character value."},
    };
    // For the getLine cases every line would be a valid answer, so they start with no input at
    // all.
    for (const auto& c : cases) {
        // A wrong answer first where one exists: the loop must still end.
        type(std::string(c.name).rfind("getLine", 0) == 0 ? "" : "wrong answer\n");
        EXPECT_EQ(c.message, errorMessageOf(c.call)) << c.name;
    }
}

TEST(ConsoleInputPiped, ReadsRealStandardInputAndEndsAtEndOfInput) {
    const auto result = testsupport::runInChild(
        [] {
            // "lots" is refused and " 3" accepted, which uses up the pipe, so the getLine call
            // that follows must raise the error.
            const int n = getInteger("How many?");
            std::cout << "got " << n << std::endl;
            try {
                getLine("more:");
            } catch (const ErrorException& ex) {
                // Caught and printed inside the child, so the message arrives in result.out and
                // the child still exits with status 0.
                std::cout << ex.what() << std::endl;
            }
        },
        "lots\n 3\n");
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(0, result.status);
    EXPECT_EQ(
        "How many? How many? got 3\nmore: getLine: End of input reached while waiting for line.\n",
        result.out);
    EXPECT_EQ("Illegal integer format. Try again.\n", result.err);
}
