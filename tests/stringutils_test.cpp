/*
 * Pins down the string helpers by exact results: number, bool and character conversions, trimming,
 * case mapping, searching, replacing, splitting and padding. Many tests walk a table of cases and
 * stream the input into the failure message, so a failing row can be identified. Failures are
 * checked through errorMessageOf, which runs a lambda and yields the error text for an exact
 * comparison, so a change of wording in the library breaks these tests. The tests share no state
 * and can run in any order.
 */
#include "util/stringutils.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "errorcapture.h"
#include "system/error.h"

namespace {

// Copies the library's Vector into a std::vector, so that the result can be compared with the
// expected lists.
std::vector<std::string> pieces(const Vector<std::string>& v) {
    return std::vector<std::string>(v.begin(), v.end());
}

}  // namespace

// Outside radix 10 a prefix wins over the radix given: "017" with radix 2 is read as octal, 1*8+7
// = 15, and "0x10" with radix 3 as hexadecimal, 16. Without a prefix, "101" with radix 2 is read
// as decimal 101. The first and last int values are included to fix the ends of the range.
TEST(StringToInteger, AcceptsWholeNumbersWithRadixRules) {
    struct Case {
        const char* text;
        int radix;
        int value;
    } cases[] = {
        {"  42 ", 10, 42},
        {"-7", 10, -7},
        {"+5", 10, 5},
        {"\t\n-2147483648\r", 10, INT_MIN},
        {"2147483647", 10, INT_MAX},
        {"0x1F", 16, 31},
        {"1f", 16, 31},
        {"0X1f", 16, 31},
        {"-10", 16, -16},
        {"17", 8, 15},
        {"017", 10, 17},  // radix 10 never looks at a prefix
        {"017", 2, 15},   // any other radix: the prefix picks the base
        {"101", 2, 101},
        {"0x10", 3, 16},
        {"-0x10", 36, -16},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value, stringToInteger(c.text, c.radix)) << c.text << " radix " << c.radix;
        // The predicate and the long version must agree with stringToInteger on every row, so one
        // table covers all three.
        EXPECT_TRUE(stringIsInteger(c.text, c.radix)) << c.text << " radix " << c.radix;
        EXPECT_EQ(c.value, stringToLong(c.text, c.radix)) << c.text << " radix " << c.radix;
    }
}

// "2147483648" is one above INT_MAX and "-2147483649" one below INT_MIN. "ffffffff" is 4294967295
// and must be refused, not wrapped to -1. "09" fails with radix 2 because the leading 0 picks
// octal, which has no digit 9.
TEST(StringToInteger, RejectsMalformedAndOutOfRangeQuotingTheUntrimmedText) {
    struct Case {
        const char* text;
        int radix;
    } cases[] = {
        {"42abc", 10},    {"", 10},           {"   ", 10},
        {"4 2", 10},      {"2147483648", 10}, {"-2147483649", 10},
        {"1.5", 10},      {"0x1F", 10},       {"0x", 16},
        {"ffffffff", 16}, {"8", 8},           {"09", 2},
        {"- 5", 10},      {"abc", 10},        {"12 13", 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string("stringToInteger: Illegal integer format: \"") + c.text + "\"",
                  errorMessageOf([&] { stringToInteger(c.text, c.radix); }))
            << c.text;
        EXPECT_FALSE(stringIsInteger(c.text, c.radix)) << c.text;
    }
    // The blanks around x come back inside the quotes, so the message must be built from the
    // argument as it was passed.
    EXPECT_EQ("stringToInteger: Illegal integer format: \"  x \"",
              errorMessageOf([] { stringToInteger("  x "); }));
}

TEST(StringToInteger, LongHasItsOwnMessagesAndRange) {
    EXPECT_EQ("stringToLong: Illegal long format \" 4x\"",
              errorMessageOf([] { stringToLong(" 4x"); }));
    EXPECT_FALSE(stringIsLong("4x"));
    // long is the platform's long: wider than int here.
    EXPECT_EQ(static_cast<long>(INT_MAX) + 1, stringToLong("2147483648"));
    // Twenty nines exceed even a 64-bit long, whose maximum is 9223372036854775807.
    EXPECT_FALSE(stringIsLong("99999999999999999999"));
}

// A bad radix raises in the predicates too. For "junk" they would otherwise answer false, so the
// error shows that the radix is checked first.
TEST(StringToInteger, BadRadixRaisesBeforeLookingAtTheText) {
    EXPECT_EQ("stringToInteger: Illegal radix: 0",
              errorMessageOf([] { stringToInteger("12", 0); }));
    EXPECT_EQ("stringToLong: Illegal radix: -3", errorMessageOf([] { stringToLong("12", -3); }));
    EXPECT_EQ("stringIsInteger: Illegal radix: 0",
              errorMessageOf([] { stringIsInteger("junk", 0); }));
    EXPECT_EQ("stringIsLong: Illegal radix: -1", errorMessageOf([] { stringIsLong("junk", -1); }));
}

// Radix 2 prints decimal here, not binary. Octal and hexadecimal show the 32-bit pattern without a
// sign: -1 becomes ffffffff, or 37777777777 in octal, while decimal keeps the minus.
TEST(IntegerToString, RadixSelectsOctalHexOrDecimal) {
    struct Case {
        int n;
        int radix;
        const char* text;
    } cases[] = {
        {255, 16, "ff"}, {255, 2, "255"},        {255, 10, "255"},     {-255, 10, "-255"},
        {8, 8, "10"},    {-1, 8, "37777777777"}, {-1, 16, "ffffffff"}, {INT_MIN, 10, "-2147483648"},
        {0, 16, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, integerToString(c.n, c.radix)) << c.n << " radix " << c.radix;
    }
    EXPECT_EQ("-1", longToString(-1L));
    EXPECT_EQ("ff", longToString(255L, 16));
    EXPECT_EQ("integerToString: Illegal radix: 0", errorMessageOf([] { integerToString(7, 0); }));
    EXPECT_EQ("longToString: Illegal radix: -2", errorMessageOf([] { longToString(7, -2); }));
}

// Six significant digits are kept, so 1234567 rounds to 1.23457E+06. The switch to an exponent on
// the small side lies between 0.0001 and 0.00001, and the E is a capital, unlike that of plain %g.
TEST(RealConversions, FormatLikePercentG) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {3.14159265, "3.14159"}, {100.0, "100"}, {0.5, "0.5"},       {1234567.0, "1.23457E+06"},
        {1e20, "1E+20"},         {-2.5, "-2.5"}, {0.0001, "0.0001"}, {0.00001, "1E-05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, realToString(c.value)) << c.value;
    }
}

TEST(RealConversions, ParseWholeTrimmedText) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"1e3", 1000.0}, {" -2.5 ", -2.5}, {".5", 0.5}, {"3", 3.0}, {"5.", 5.0}, {"1E-2", 0.01},
    };
    for (const auto& c : cases) {
        // Allows a few units in the last place, since values such as 0.01 have no exact binary
        // form.
        EXPECT_DOUBLE_EQ(c.value, stringToReal(c.text)) << c.text;
        EXPECT_TRUE(stringIsReal(c.text)) << c.text;
    }
    // "1e400" is beyond the largest double, about 1.8e308. "inf", "nan" and "0x1p3" are forms the
    // C library's strtod accepts, but here they must be refused.
    for (const char* bad : {"1.5.2", "abc", "", "1e", "1e400", "inf", "nan", "0x1p3", "1 2"}) {
        EXPECT_EQ(std::string("stringToReal: Illegal floating-point format (") + bad + ")",
                  errorMessageOf([&] { stringToReal(bad); }))
            << bad;
        EXPECT_FALSE(stringIsReal(bad)) << bad;
    }
}

// Blanks are tolerated around the words but not around the digits: " true " converts and " 1"
// raises. The words are case-sensitive, so "TRUE" raises too.
TEST(BoolConversions, DigitsOnlyWithoutBlanksWordsTrimmed) {
    EXPECT_TRUE(stringToBool("1"));
    EXPECT_FALSE(stringToBool("0"));
    EXPECT_TRUE(stringToBool("true"));
    EXPECT_TRUE(stringToBool(" true "));
    EXPECT_FALSE(stringToBool("\tfalse  "));
    for (const char* bad : {" 1", "TRUE", "yes", "", "true x", "2"}) {
        EXPECT_EQ(std::string("stringToBool: Illegal bool format (") + bad + ")",
                  errorMessageOf([&] { stringToBool(bad); }))
            << bad;
    }
    EXPECT_TRUE(stringIsBool("true"));
    EXPECT_TRUE(stringIsBool("false"));
    // stringIsBool is stricter than stringToBool: "1" and " true" convert, yet the predicate says
    // false. A false answer therefore does not mean that the conversion would raise.
    for (const char* no : {"1", "0", " true", "True", ""}) {
        EXPECT_FALSE(stringIsBool(no)) << no;
    }
    EXPECT_EQ("true", boolToString(true));
    // The int arguments convert to bool first, so 0 gives false and any other value, such as -3,
    // gives true.
    EXPECT_EQ("false", boolToString(0));
    EXPECT_EQ("true", boolToString(-3));
}

TEST(CharConversions, DigitsAndSingleCharacters) {
    EXPECT_EQ(7, charToInteger('7'));
    EXPECT_EQ("charToInteger: character is not numeric: 'a' (ASCII value 97)",
              errorMessageOf([] { charToInteger('a'); }));
    // 0 and 9 are the ends of the accepted range; 10 and -1 below are the nearest values outside
    // it.
    EXPECT_EQ('0', integerToChar(0));
    EXPECT_EQ('9', integerToChar(9));
    EXPECT_EQ("integerToChar: number must be between 0-9: 10",
              errorMessageOf([] { integerToChar(10); }));
    EXPECT_EQ("integerToChar: number must be between 0-9: -1",
              errorMessageOf([] { integerToChar(-1); }));
    EXPECT_EQ("x", charToString('x'));
    EXPECT_EQ('x', stringToChar(" x "));
    for (const char* bad : {"xy", "  ", ""}) {
        EXPECT_EQ("stringToChar: string must contain exactly 1 non-whitespace character",
                  errorMessageOf([&] { stringToChar(bad); }))
            << bad;
    }
}

TEST(PointerToString, NullAndHexAddress) {
    EXPECT_EQ("nullptr", pointerToString(nullptr));
    // The address is only printed and never read through, so an invented one will do.
    EXPECT_EQ("0x1f0", pointerToString(reinterpret_cast<const void*>(0x1f0)));
}

// The byte A0 is a no-break space in Latin-1 but not one of the six, so trimming from the right
// stops at it and removes only what follows.
TEST(Trim, RemovesTheSixWhitespaceBytesOnly) {
    const std::string s = " \t\n\v\f\rab c\xA0 \r\n";
    EXPECT_EQ("ab c\xA0", trim(s));
    EXPECT_EQ("ab c\xA0 \r\n", trimStart(s));
    EXPECT_EQ(" \t\n\v\f\rab c\xA0", trimEnd(s));
    EXPECT_EQ("", trim("  \t "));
    std::string inPlace = "  x  ";
    trimInPlace(inPlace);
    EXPECT_EQ("x", inPlace);
    inPlace = "  x  ";
    trimStartInPlace(inPlace);
    EXPECT_EQ("x  ", inPlace);
    inPlace = "  x  ";
    trimEndInPlace(inPlace);
    EXPECT_EQ("  x", inPlace);
}

// The bytes C4 and E4 are the two cases of one letter in Latin-1. They must pass through unchanged
// and must not compare equal, so the result does not depend on a locale.
TEST(CaseMapping, AsciiLettersOnly) {
    EXPECT_EQ("abc-\xC4z", toLowerCase("AbC-\xC4Z"));
    EXPECT_EQ("ABC-\xE4Z", toUpperCase("abC-\xE4z"));
    std::string s = "MiXeD";
    toLowerCaseInPlace(s);
    EXPECT_EQ("mixed", s);
    toUpperCaseInPlace(s);
    EXPECT_EQ("MIXED", s);
    EXPECT_TRUE(equalsIgnoreCase("Seattle.DST", "seattle.dst"));
    EXPECT_FALSE(equalsIgnoreCase("abc", "abcd"));
    EXPECT_FALSE(equalsIgnoreCase("\xC4", "\xE4"));
}

TEST(Searching, PrefixesSuffixesAndPositions) {
    EXPECT_TRUE(startsWith("maps/a.dst", "maps/"));
    EXPECT_TRUE(startsWith("", ""));
    EXPECT_FALSE(startsWith("ma", "maps"));
    EXPECT_TRUE(startsWith("x", 'x'));
    EXPECT_FALSE(startsWith("", 'x'));
    EXPECT_TRUE(endsWith("a.dst", ".dst"));
    EXPECT_TRUE(endsWith("a", ""));
    EXPECT_FALSE(endsWith("st", ".dst"));
    EXPECT_TRUE(endsWith("ab", 'b'));
    EXPECT_FALSE(endsWith("", 'b'));

    EXPECT_TRUE(stringContains("hello", "ll"));
    EXPECT_FALSE(stringContains("hello", 'z'));
    EXPECT_EQ(2, stringIndexOf("hello", "ll"));
    // In "hello" the letter l stands at 2 and 3. A start of 3 still finds the second one, 4 finds
    // none, and a negative start counts as 0.
    EXPECT_EQ(3, stringIndexOf("hello", 'l', 3));
    EXPECT_EQ(-1, stringIndexOf("hello", 'l', 4));
    EXPECT_EQ(-1, stringIndexOf("hello", "l", 99));
    EXPECT_EQ(2, stringIndexOf("hello", 'l', -5));
    EXPECT_EQ(3, stringLastIndexOf("hello", 'l'));
    EXPECT_EQ(2, stringLastIndexOf("hello", 'l', 2));
    EXPECT_EQ(-1, stringLastIndexOf("hello", 'l', 1));
    // The last argument limits where a match may begin, not where it ends: "ll" at 2 is found with
    // limit 2 although it reaches position 3.
    EXPECT_EQ(2, stringLastIndexOf("hello", "ll", 2));
    EXPECT_EQ(-1, stringLastIndexOf("hello", "ll", 1));
    EXPECT_EQ(-1, stringLastIndexOf("hello", "h", -1));
}

TEST(Replace, NeverRescansInsertedTextAndHonoursLimit) {
    std::string s = "aaa";
    // Each a is replaced once and the count returned is 3. Searching the inserted text again would
    // never end, since "aa" contains "a".
    EXPECT_EQ(3, stringReplaceInPlace(s, "a", "aa"));
    EXPECT_EQ("aaaaaa", s);
    EXPECT_EQ("xxa", stringReplace("aaa", "a", "x", 2));
    // A limit of 0 means no limit, just like the negative one further down, and not zero
    // replacements.
    EXPECT_EQ("xxx", stringReplace("aaa", "a", "x", 0));
    EXPECT_EQ("b-b", stringReplace("abab-abab", "abab", "b"));
    EXPECT_EQ("abc", stringReplace("abc", "", "x"));  // empty search text: no change
    s = "a.b.c";
    EXPECT_EQ(1, stringReplaceInPlace(s, '.', '/', 1));
    EXPECT_EQ("a/b.c", s);
    EXPECT_EQ("a/b/c", stringReplace("a.b.c", '.', '/'));
    EXPECT_EQ("a/b/c", stringReplace("a.b.c", '.', '/', -4));
}

// Only an empty piece at the very end is dropped: "a,,b," gives a, an empty piece and b. The limit
// counts splits, not pieces, so 1 turns "a,b,c" into a and "b,c". Here 0 means no split at all,
// unlike the limit of stringReplace.
TEST(Split, EmptyPieceRulesAndLimit) {
    using V = std::vector<std::string>;
    struct Case {
        const char* text;
        const char* delimiter;
        int limit;
        V expected;
    } cases[] = {
        {"a,,b,", ",", -1, V{"a", "", "b"}},
        {",a", ",", -1, V{"", "a"}},
        {"", ",", -1, V{}},
        {"a,b,", ",", -1, V{"a", "b"}},
        {"a,b,c", ",", 1, V{"a", "b,c"}},
        {"a,b,c", ",", 0, V{"a,b,c"}},
        {"a,b,c", ",", 5, V{"a", "b", "c"}},
        {",", ",", -1, V{""}},
        {"a::b::", "::", -1, V{"a", "b"}},
        {"abc", "", -1, V{"abc"}},  // empty delimiter: no split
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, pieces(stringSplit(c.text, c.delimiter, c.limit)))
            << "'" << c.text << "' at '" << c.delimiter << "' limit " << c.limit;
    }
    // The extra parentheses keep the preprocessor from taking the comma inside the braces as a
    // separator of macro arguments.
    EXPECT_EQ((V{"x", "y z"}), pieces(stringSplit("x y z", ' ', 1)));
}

TEST(Pad, FillsToWidth) {
    EXPECT_EQ("  7", padLeft("7", 3, ' '));
    EXPECT_EQ("7..", padRight("7", 3, '.'));
    // Text already longer than the width is neither cut nor padded, and a negative width likewise
    // leaves it as it is.
    EXPECT_EQ("1234", padLeft("1234", 3, '0'));
    EXPECT_EQ("ab", padRight("ab", -1, ' '));
}
