/*
 * Checks that strings written by writeValueText come back unchanged from readValueText, and pins
 * down the text form between the two. The reader takes one value and leaves the rest of the stream
 * for the next call, so several tests read on from the same stream. It returns false when no value
 * of the wanted type is there, while a quote left open raises an error.
 */
#include "collections/collectionio.h"

#include "errorcapture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// A double quote is written as octal \042 and a backslash is doubled. Bytes without a letter
// escape, such as 0x1b or 0xc3, become three octal digits; the fixed width keeps a digit that
// follows from joining the escape.
TEST(CollectionIo, WriteValueTextEscapesStrings) {
    struct Case {
        std::string value;
        std::string text;
    } cases[] = {
        {"", R"("")"},
        {"plain text's", R"("plain text's")"},
        {"a\"b", R"("a\042b")"},
        {"back\\slash", R"("back\\slash")"},
        {"\a\b\t\n\v\f\r", R"("\a\b\t\n\v\f\r")"},
        {std::string("nul\0!", 5), R"("nul\000!")"},
        {"\x1b\x7f\xc3\xa9", R"("\033\177\303\251")"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        writeValueText(out, c.value);
        EXPECT_EQ(c.text, out.str());
        std::istringstream in(out.str());
        std::string back;
        ASSERT_TRUE(readValueText(in, back)) << c.text;
        EXPECT_EQ(c.value, back) << c.text;
    }
}

TEST(CollectionIo, WriteValueTextOfOtherValues) {
    std::ostringstream out;
    writeValueText(out, 42);
    out << ' ';
    writeValueText(out, true);
    out << ' ';
    writeValueText(out, 2.5);
    out << ' ';
    writeValueText(out, 'c');
    EXPECT_EQ("42 true 2.5 c", out.str());
}

// Unquoted text ends before a comma, colon, closing bracket or line break and loses its outer
// blanks. An octal escape takes at most three digits: "\1234" is \123, an S, followed by a plain
// 4.
TEST(CollectionIo, ReadValueTextOfStrings) {
    struct Case {
        std::string input;
        std::string value;
        std::string rest;  // what is left for the next reader
    } cases[] = {
        {R"(  "quoted, with: stops" x)", "quoted, with: stops", " x"},
        {R"('single "inner"'!)", "single \"inner\"", "!"},
        {R"("\x41\x4a\101\7\q\'\"")", "AJA\aq'\"", ""},
        {R"("\1234")", "S4", ""},
        {R"("\x100041-")", "A-", ""},  // only the low byte of a long hex escape counts
        {"plain words  , next", "plain words", ", next"},
        {"key:value", "key", ":value"},
        {"a) b] c}", "a", ") b] c}"},
        {"line one\nline two", "line one", "\nline two"},
        {"  to the end  ", "to the end", ""},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.input);
        std::string value;
        ASSERT_TRUE(readValueText(in, value)) << c.input;
        EXPECT_EQ(c.value, value) << c.input;
        in.clear();
        // Taken straight from the stream buffer, so blanks are not skipped and the space in " x"
        // has to be there.
        std::string rest(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(c.rest, rest) << c.input;
    }
}

TEST(CollectionIo, UnterminatedStrings) {
    for (const char* input : {R"("abc\)", R"("abc)", R"('abc")", R"(")"}) {
        std::istringstream in(input);
        std::string value = "kept";
        EXPECT_EQ("Unterminated string", errorMessageOf([&] { readValueText(in, value); }))
            << input;
        // The error must leave the caller's variable as it was, with no half-read text in it.
        EXPECT_EQ("kept", value);
    }
    // Blanks alone are a missing value, not an error.
    std::istringstream empty("   ");
    std::string value;
    EXPECT_FALSE(readValueText(empty, value));
}

TEST(CollectionIo, ReadValueTextOfTruthValuesAndNumbers) {
    std::istringstream in(" true false 1 0 maybe");
    bool a = false, b = true, c = false, d = true, e = false;
    EXPECT_TRUE(readValueText(in, a) && readValueText(in, b) && readValueText(in, c) &&
                readValueText(in, d));
    EXPECT_TRUE(a && !b && c && !d);
    // A word that is no truth value fails the read instead of counting as false.
    EXPECT_FALSE(readValueText(in, e));
    std::istringstream numbers(" -12 3.25");
    int i = 0;
    double x = 0;
    EXPECT_TRUE(readValueText(numbers, i) && readValueText(numbers, x));
    EXPECT_EQ(-12, i);
    EXPECT_EQ(3.25, x);
}

}  // namespace
