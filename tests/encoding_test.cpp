/*
 * Compares the HTML and URL encoders and decoders with exact strings, and checks that urlDecode
 * undoes urlEncode for all 256 byte values. Bad input goes through a helper that returns the
 * raised message, so its wording is compared too.
 */
#include "util/encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "errorcapture.h"
#include "system/error.h"

namespace {

std::string decodeError(const std::string& text) {
    return errorMessageOf([&] { urlDecode(text); });
}

}  // namespace

TEST(Html, EncodesAmpersandFirstAndDecodesItLast) {
    // The input already holds "&lt;". Were "&" replaced after "<", the entity just made for "<b>"
    // would turn into "&amp;lt;".
    EXPECT_EQ("a &amp;lt; &lt;b&gt; &quot;q&quot;", htmlEncode("a &lt; <b> \"q\""));
    EXPECT_EQ("a &lt; <b> \"q\"", htmlDecode("a &amp;lt; &lt;b&gt; &quot;q&quot;"));
    EXPECT_EQ("&nbsp;'", htmlDecode("&nbsp;'"));  // unknown entities stay
}

TEST(Url, EncodesEveryOtherByteAsUpperCaseHex) {
    EXPECT_EQ("a+b%26", urlEncode("a b&"));
    // The length 14 is passed because the literal contains a NUL, at which the plain constructor
    // would stop after 12 bytes.
    EXPECT_EQ("Az09-._~*%2F%25%2B%00%FF", urlEncode(std::string("Az09-._~*/%+\0\xFF", 14)));
}

TEST(Url, DecodesPlusAndPercentEscapesInEitherCase) {
    EXPECT_EQ("a b/", urlDecode("a+b%2f"));
    EXPECT_EQ("a b/", urlDecode("a+b%2F"));
    EXPECT_EQ(std::string("\0\xFF", 2), urlDecode("%00%fF"));
    const std::string everyByte = [] {
        std::string s;
        for (int b = 0; b < 256; ++b) {
            s += static_cast<char>(b);
        }
        return s;
    }();
    EXPECT_EQ(everyByte, urlDecode(urlEncode(everyByte)));
}

TEST(Url, DecodingErrors) {
    for (const char* bad : {"%4", "%zz", "%", "ab%", "%g1", "%1g"}) {
        EXPECT_EQ("urlDecode: Invalid percent-encoding", decodeError(bad)) << bad;
    }
    EXPECT_EQ("urlDecode: Unexpected character in string: 38 (&)", decodeError("a&b"));
    EXPECT_EQ("urlDecode: Unexpected character in string: 32 ( )", decodeError("a b"));
    // The code is that of a signed char.
    EXPECT_EQ("urlDecode: Unexpected character in string: -61 (\xC3)", decodeError("x\xC3"));
}
