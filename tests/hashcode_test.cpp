/*
 * Pins the exact numbers hashValue returns, so that a change to its arithmetic or final mask shows
 * up here. Text is folded byte by byte from 5381 with multiplier 33; the int and narrower integers
 * tested under Integers keep their bits apart from the sign bit; the remaining plain values are
 * hashed over their bytes.
 */
#include "collections/hashcode.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(HashCode, Strings) {
    EXPECT_EQ(5381, hashValue(std::string()));
    EXPECT_EQ(177670, hashValue(std::string("a")));
    EXPECT_EQ(177670, hashValue("a"));
    EXPECT_EQ((5381 * 33 + 'a') * 33 + 'b', hashValue("ab"));
    // Bytes above 127 count as negative, and the arithmetic wraps.
    EXPECT_EQ(5381 * 33 - 1, hashValue(std::string("\xff")));
    // A hundred characters overflow 32 bits many times over. The expected value is folded in
    // unsigned arithmetic, where wrapping is defined, and loses its sign bit only at the end.
    const std::string longText(100, 'z');
    int expected = 5381;
    for (char ch : longText) {
        expected = static_cast<int>(static_cast<unsigned>(expected) * 33u + ch);
    }
    EXPECT_EQ(expected & 0x7FFFFFFF, hashValue(longText));
    EXPECT_GE(hashValue(longText), 0);
}

TEST(HashCode, Integers) {
    EXPECT_EQ(42, hashValue(42));
    // All 32 bits of -1 are set, so clearing the sign bit leaves 0x7FFFFFFF; INT_MIN has only that
    // bit set and becomes 0.
    EXPECT_EQ(0x7FFFFFFF, hashValue(-1));
    EXPECT_EQ(0, hashValue(INT_MIN));
    EXPECT_EQ(0x7FFFFFFE, hashValue(static_cast<short>(-2)));
    EXPECT_EQ(0x7FFFFFFD, hashValue(static_cast<signed char>(-3)));
    EXPECT_EQ(200, hashValue(static_cast<unsigned char>(200)));
    EXPECT_EQ(60000, hashValue(static_cast<unsigned short>(60000)));
}

// Fixed figures, worked out by hand from the byte rule (little-endian bytes, each
// as a signed char, seed 5381, multiplier 33, 32-bit wrap, masked).
TEST(HashCode, OtherPlainValuesHashTheirBytes) {
    struct Case {
        const char* label;
        int hash;
        int expected;
    } cases[] = {
        {"char 'a' (like the string \"a\")", hashValue('a'), 177670},
        {"char 0xff (a negative byte)", hashValue(static_cast<char>(0xff)), 177572},
        {"bool true", hashValue(true), 177574},
        {"long 0x0102", hashValue(0x0102L), 556871816},
        {"long -1", hashValue(-1L), 1074751101},
        {"double 1.0", hashValue(1.0), 2075346996},
        {"double -1.5", hashValue(-1.5), 2075347132},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, c.hash) << c.label;
    }
}

}  // namespace
