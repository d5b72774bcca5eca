/*
 * Checks what an ErrorException carries after error() throws it, and the exact text it gives
 * through prefixLines, dump and operator<<.
 */
#include "system/error.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(ErrorException, ErrorThrowsWithMessageAndDefaultKind) {
    try {
        error("Stack::pop: Attempting to pop an empty stack");
        FAIL() << "error() returned";
    } catch (const ErrorException& ex) {
        EXPECT_STREQ("Stack::pop: Attempting to pop an empty stack", ex.what());
        EXPECT_EQ("error", ex.getKind());
        EXPECT_FALSE(ex.hasStackTrace());
    }
}

TEST(ErrorException, PrefixLines) {
    // A line that already starts with "***" gets no second prefix, with or without a space after
    // it. A final newline opens an empty last line, which does get one.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"a", "a"},
        {"a\nb", "a\n*** b"},
        {"a\n*** b", "a\n*** b"},
        {"a\n***b\nc", "a\n***b\n*** c"},
        {"a\n", "a\n*** "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.out, prefixLines(c.in)) << "input: " << c.in;
    }
}

TEST(ErrorException, DumpWritesBannerMessageAndTrace) {
    ErrorException ex("first\nsecond");
    ex.setStackTrace("frame one\nframe two");
    std::ostringstream out;
    ex.dump(out);
    // The message goes out as it is, so "second" has no prefix, while the trace gets "*** " on its
    // second line.
    EXPECT_EQ(
        "\n***\n*** CORVANE C++ LIBRARY\n*** An ErrorException occurred during program "
        "execution:\n*** first\nsecond\nframe one\n*** frame two\n",
        out.str());
}

TEST(ErrorException, StreamOutput) {
    ErrorException ex("boom");
    std::ostringstream out;
    out << ex;
    EXPECT_EQ("ErrorException: boom", out.str());
    ex.setStackTrace("trace");
    std::ostringstream withTrace;
    withTrace << ex;
    // Nothing separates the message from "Stack trace:".
    EXPECT_EQ("ErrorException: boomStack trace:\ntrace", withTrace.str());
}
