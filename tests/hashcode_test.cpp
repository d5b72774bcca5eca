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
    EXPECT_EQ(0x7FFFFFFF, hashValue(-1));
    EXPECT_EQ(0, hashValue(INT_MIN));
    EXPECT_EQ(0x7FFFFFFE, hashValue(static_cast<short>(-2)));
    EXPECT_EQ(0x7FFFFFFD, hashValue(static_cast<signed char>(-3)));
    EXPECT_EQ(200, hashValue(static_cast<unsigned char>(200)));
    EXPECT_EQ(60000, hashValue(static_cast<unsigned short>(60000)));
}

TEST(HashCode, OtherPlainValuesHashTheirBytes) {
    const long value = 0x0102;
    EXPECT_EQ(collections::hashBytes(&value, sizeof value), hashValue(value));
    EXPECT_NE(hashValue(1.0), hashValue(2.0));
    EXPECT_GE(hashValue(-1.5), 0);
}

}  // namespace
