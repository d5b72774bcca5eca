// Color texts and packed values: names in any spelling, "#" forms with and without
// alpha, the reverse table with purple winning over magenta, and every range check.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "errorcapture.h"
#include "graphics/gcolor.h"

namespace {

// One row of the parsing table. The text is also printed on failure, so a broken row names itself.
struct TextToValue {
    std::string text;
    // The packed result as 0xRRGGBB, or 0xAARRGGBB for texts with eight digits. With an alpha of
    // 0x80 or more the top bit is set and the int is negative, hence the casts from unsigned in
    // the table.
    int value;
};

// Names match whatever their case and blanks, so " dark\tgray " finds the same entry as "darkgray"
// would. The empty text raises nothing and gives -1.
TEST(GColorParse, NamesAndHashFormsGiveTheirPackedValues) {
    const TextToValue cases[] = {
        {"Light_Gray", 0xBFBFBF},
        {"Light Gray", 0xBFBFBF},
        {"LIGHTGRAY", 0xBFBFBF},
        {" dark\tgray ", 0x595959},
        {"black", 0x000000},
        {"BROWN", 0x926239},
        {"magenta", 0xFF00FF},
        {"purple", 0xFF00FF},
        {"orange", 0xFFC800},
        {"pink", 0xFFAFAF},
        {"#FFCF60", 0xFFCF60},
        {"#ffcf60", 0xFFCF60},
        {"#000000", 0},
        {"#80ff0000", static_cast<int>(0x80FF0000u)},
        {"#FF0000FF", static_cast<int>(0xFF0000FFu)},
        {"", -1},
    };
    for (const TextToValue& c : cases) {
        // The quotes in the failure text make leading blanks and the empty case visible.
        EXPECT_EQ(c.value, GColor::convertColorToRGB(c.text)) << '"' << c.text << '"';
    }
}

// A leading "#" decides which message is raised: "red!" is an undefined name, while "#" alone is
// an illegal form. Blanks that a name may contain are refused in the hash form. "#-FFCF6" and
// "#0x12345" are there because a strtol-like reader would take a sign or a "0x" prefix as part of
// a hex number.
TEST(GColorParse, UnknownNamesAndMalformedHashFormsRaiseQuotingTheArgument) {
    const std::string undefined = "GColor::convertColorToRGB: Undefined color - ";
    const std::string illegal = "GColor::convertColorToRGB: Illegal color - ";
    const std::pair<std::string, std::string> cases[] = {
        {"chartreuse", undefined + "\"chartreuse\""}, {"red!", undefined + "\"red!\""},
        {"#FFCG60", illegal + "\"#FFCG60\""},         {"#", illegal + "\"#\""},
        {"#FFCF60 ", illegal + "\"#FFCF60 \""},       {"# FFCF60", illegal + "\"# FFCF60\""},
        {"#-FFCF6", illegal + "\"#-FFCF6\""},         {"#0x12345", illegal + "\"#0x12345\""},
        {"#123456789", illegal + "\"#123456789\""},
    };
    // The lambda captures a structured binding by reference, which needs C++20.
    for (const auto& [text, message] : cases) {
        EXPECT_EQ(message, errorMessageOf([&] { GColor::convertColorToRGB(text); })) << text;
    }
}

// A name is given for an exact match of the low 24 bits; 0x0000FE, one step from blue, comes back
// as digits. The digits are padded to six, so 0x0A0B0C keeps its leading zero.
TEST(GColorFormat, ValuesReadBackAsNamesOrUpperCaseHexDigits) {
    const std::pair<int, std::string> cases[] = {
        {0xFFFFFF, "white"},
        {0x000000, "black"},
        {0xFF00FF, "purple"},
        {0xBFBFBF, "lightgray"},
        {0xFFCF60, "#FFCF60"},
        {0x0000FE, "#0000FE"},
        {0x0A0B0C, "#0A0B0C"},
        // Alpha bits are ignored.
        {static_cast<int>(0x80FF0000u), "red"},
        {static_cast<int>(0xFF123456u), "#123456"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(text, GColor::convertRGBToColor(value)) << std::hex << value;
    }
}

// The RGB forms go through the name table, so (255, 0, 0) reads "red". The ARGB forms write eight
// digits even for a named color, because a name could not carry the alpha.
TEST(GColorFormat, ComponentFormsCheckEachComponent) {
    EXPECT_EQ("red", GColor::convertRGBToColor(255, 0, 0));
    EXPECT_EQ("#FFCF60", GColor::convertRGBToColor(255, 207, 96));
    EXPECT_EQ("#80FF0000", GColor::convertARGBToColor(128, 255, 0, 0));
    // Zero alpha is still written out, which keeps the text at nine characters, the length
    // hasAlpha looks for.
    EXPECT_EQ("#00010203", GColor::convertARGBToColor(0, 1, 2, 3));
    EXPECT_EQ("#80FF0000", GColor::convertARGBToColor(static_cast<int>(0x80FF0000u)));
    EXPECT_EQ("#FFFFCF60", GColor::convertARGBToColor(static_cast<int>(0xFFFFCF60u)));

    const std::string rgb = "GColor::convertRGBToColor: invalid RGB value (must be 0-255)";
    const std::string argb = "GColor::convertARGBToColor: invalid ARGB value (must be 0-255)";
    // Each call puts one component out of range, above or below, so that a check missing for that
    // position would show.
    EXPECT_EQ(rgb, errorMessageOf([] { GColor::convertRGBToColor(256, 0, 0); }));
    EXPECT_EQ(rgb, errorMessageOf([] { GColor::convertRGBToColor(0, -1, 0); }));
    EXPECT_EQ(rgb, errorMessageOf([] { GColor::convertRGBToColor(0, 0, 300); }));
    EXPECT_EQ(argb, errorMessageOf([] { GColor::convertARGBToColor(256, 0, 0, 0); }));
    EXPECT_EQ(argb, errorMessageOf([] { GColor::convertARGBToColor(0, 0, 0, -5); }));
}

TEST(GColorPack, PackAndUnpackAreInverseAndPackChecksRange) {
    EXPECT_EQ(0xFFCF60, GColor::packRGB(255, 207, 96));
    // The outputs start at -1, which no component can be, so one left unwritten fails the
    // comparison.
    int r = -1;
    int g = -1;
    int b = -1;
    GColor::unpackRGB(0xFFCF60, r, g, b);
    EXPECT_EQ(255, r);
    EXPECT_EQ(207, g);
    EXPECT_EQ(96, b);
    int a = -1;
    // The packed value is negative here. Alpha must still come out as 128 and not as a
    // sign-extended -128, so the shifted value has to be masked to eight bits.
    GColor::unpackARGB(static_cast<int>(0x80FF0102u), a, r, g, b);
    EXPECT_EQ(128, a);
    EXPECT_EQ(255, r);
    EXPECT_EQ(1, g);
    EXPECT_EQ(2, b);
    // The three triples break red, green and blue in turn, with 256, -1 and 1000.
    for (const auto& [pr, pg, pb] :
         {std::tuple{256, 0, 0}, std::tuple{0, -1, 0}, std::tuple{0, 0, 1000}}) {
        EXPECT_EQ("RGB values must be between 0-255",
                  errorMessageOf([&] { GColor::packRGB(pr, pg, pb); }));
    }
}

TEST(GColorAlpha, OnlyNineCharacterHashTextsCarryAlpha) {
    EXPECT_TRUE(GColor::hasAlpha("#80FF0000"));
    EXPECT_FALSE(GColor::hasAlpha("#FF0000"));
    EXPECT_FALSE(GColor::hasAlpha("lightgray"));  // nine characters, no "#"
    EXPECT_FALSE(GColor::hasAlpha(""));

    const QColor translucent = GColor::toQColorARGB(static_cast<int>(0x80FF0102u));
    EXPECT_EQ(128, translucent.alpha());
    EXPECT_EQ(255, translucent.red());
    EXPECT_EQ(1, translucent.green());
    EXPECT_EQ(2, translucent.blue());
    // Six digits leave the alpha bits of the packed value at zero, yet the QColor must be opaque.
    // Eight digits pass their own alpha on, 0x80 giving 128.
    EXPECT_EQ(255, GColor::toQColor("#FFCF60").alpha());
    EXPECT_EQ(128, GColor::toQColor("#80FFCF60").alpha());
    EXPECT_EQ(0xFFCF60, GColor::convertQColorToRGB(QColor(255, 207, 96)));
    EXPECT_EQ("purple", GColor::convertQColorToColor(QColor(255, 0, 255)));
}

}  // namespace
