// Font strings both ways: parsing with its defaults and style hints, formatting of
// weights and italics, deriving from a base font, and size changes.
#include <gtest/gtest.h>

#include <QFont>
#include <string>

#include "errorcapture.h"
#include "graphics/gcanvas.h"
#include "graphics/gfont.h"
#include "system/gthread.h"

namespace {

// One row of the parsing table: the font string and the properties that must be read from it.
struct ParsedFont {
    std::string text;
    std::string family;
    int pointSize;
    bool bold;
    bool italic;
    // Derived from the family name, it tells Qt what kind of font to substitute when the family is
    // not installed.
    QFont::StyleHint hint;
};

// Missing parts fall back to SansSerif, 12 points and a plain style. Size and style may come in
// either order, and case and blanks around the parts do not matter. In "Times-italic-16-bold" the
// last part is a third one after the family, so the font stays italic without becoming bold.
TEST(GFontParse, FontStringsGiveFamilySizeStyleAndHint) {
    const ParsedFont cases[] = {
        {"Monospace-BOLD-20", "Monospace", 20, true, false, QFont::Monospace},
        {"Dialog-13", "Dialog", 13, false, false, QFont::AnyStyle},
        {"*-italic", "SansSerif", 12, false, true, QFont::SansSerif},
        {"Serif-14-bold", "Serif", 14, true, false, QFont::Serif},
        {"  Arial  ", "Arial", 12, false, false, QFont::SansSerif},
        {"Courier-BOLDITALIC", "Courier", 12, true, true, QFont::Monospace},
        {"Times - 16 - Italic", "Times", 16, false, true, QFont::Serif},
        // Only the two parts after the family are read.
        {"Times-italic-16-bold", "Times", 16, false, true, QFont::Serif},
        // Unknown parts are ignored.
        {"Dialog-huge-wide", "Dialog", 12, false, false, QFont::AnyStyle},
        {"DejaVu Sans Mono-9", "DejaVu Sans Mono", 9, false, false, QFont::Monospace},
        {"Comic Sans MS-18", "Comic Sans MS", 18, false, false, QFont::Fantasy},
        {"cursive", "cursive", 12, false, false, QFont::Cursive},
        {"System-10", "System", 10, false, false, QFont::System},
        {"Times New Roman-11", "Times New Roman", 11, false, false, QFont::Serif},
    };
    for (const ParsedFont& c : cases) {
        const QFont font = GFont::toQFont(c.text);
        // Names the font string in the failure of any check below it.
        SCOPED_TRACE(c.text);
        // QFont::family gives the requested name, not that of the font found, so these checks do
        // not depend on the installed fonts.
        EXPECT_EQ(c.family, font.family().toStdString());
        EXPECT_EQ(c.pointSize, font.pointSize());
        EXPECT_EQ(c.bold, font.weight() == QFont::Bold);
        EXPECT_EQ(c.italic, font.italic());
        EXPECT_EQ(c.hint, font.styleHint());
    }
}

// A string with no parts gives Qt's default font and not the 12 point SansSerif that "*" stands
// for.
TEST(GFontParse, NothingToReadGivesTheDefaultFontAndNothingFails) {
    EXPECT_EQ(QFont(), GFont::toQFont(""));
    EXPECT_EQ(QFont(), GFont::toQFont("   "));
    // A zero size cannot be shown; the smallest real size is used instead.
    EXPECT_EQ(1, GFont::toQFont("Dialog-0").pointSize());
    // The number does not fit an int and is passed over like an unknown part, which leaves the
    // default size.
    EXPECT_EQ(12, GFont::toQFont("Dialog-99999999999999").pointSize());
}

// Weights above Medium are written as "bold", so DemiBold and Black cannot be told apart
// afterwards. Medium and Normal add no style part.
TEST(GFontFormat, WeightsItalicsAndSizesAreWrittenBack) {
    struct Case {
        QFont font;
        std::string text;
    };
    const Case cases[] = {
        {QFont("Monospace", 20, QFont::Bold), "Monospace-bold-20"},
        {QFont("Arial", 12), "Arial-12"},
        {QFont("Arial", 12, QFont::Bold, true), "Arial-bolditalic-12"},
        {QFont("Arial", 12, QFont::Normal, true), "Arial-italic-12"},
        {QFont("Arial", 9, QFont::DemiBold), "Arial-bold-9"},
        {QFont("Arial", 9, QFont::ExtraBold), "Arial-bold-9"},
        {QFont("Arial", 9, QFont::Black), "Arial-bold-9"},
        {QFont("Arial", 9, QFont::Medium), "Arial-9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, GFont::toFontString(c.font));
    }
    // An oblique font has no word of its own and is written as italic.
    QFont oblique("Serif", 14);
    oblique.setStyle(QFont::StyleOblique);
    EXPECT_EQ("Serif-italic-14", GFont::toFontString(oblique));
    // A round trip settles on one spelling: lower-case style, placed before the size.
    EXPECT_EQ("Monospace-bold-20", GFont::toFontString(GFont::toQFont("Monospace-BOLD-20")));
}

// Here "*" keeps the family of the base font, unlike in toQFont, where it means the default
// family. A style is added to the existing one: bold plus "italic" gives both.
TEST(GFontDerive, LaterPartsChangeOnlyWhatTheyName) {
    const QFont base("Arial", 10, QFont::Bold);
    const QFont bigger = GFont::deriveQFont(base, "*-14");
    EXPECT_EQ("Arial", bigger.family().toStdString());
    EXPECT_EQ(14, bigger.pointSize());
    EXPECT_TRUE(bigger.bold());

    const QFont courier = GFont::deriveQFont(base, "Courier-italic");
    EXPECT_EQ("Courier", courier.family().toStdString());
    EXPECT_EQ(10, courier.pointSize());
    EXPECT_TRUE(courier.bold());
    EXPECT_TRUE(courier.italic());

    const QFont plain = GFont::deriveQFont(QFont("Serif", 8), "*-bold");
    EXPECT_TRUE(plain.bold());
    EXPECT_EQ(8, plain.pointSize());
}

// The amount is relative: 12 + 3 gives 15, and 12 - 20 would be -8, which is raised to 1.
TEST(GFontSize, ChangesKeepFamilyAndStyleAndStayPositive) {
    const QFont base("Serif", 12, QFont::Bold, true);
    const QFont larger = GFont::changeFontSize(base, 3);
    EXPECT_EQ(15, larger.pointSize());
    EXPECT_EQ("Serif", larger.family().toStdString());
    EXPECT_TRUE(larger.bold());
    EXPECT_TRUE(larger.italic());
    EXPECT_EQ(1, GFont::changeFontSize(base, -20).pointSize());
}

// The expected messages have two spaces after the colon, as they are compared exactly.
TEST(GFontInteractor, InteractorFormsCheckForNullAndChangeTheInteractorsFont) {
    EXPECT_EQ("GFont::changeFontSize:  interactor must be non-null",
              errorMessageOf([] { GFont::changeFontSize(nullptr, 2); }));
    EXPECT_EQ("GFont::boldFont:  interactor must be non-null",
              errorMessageOf([] { GFont::boldFont(nullptr); }));

    GCanvas canvas(50, 50);
    canvas.setFont("Dialog-13");
    // The result is written back into the canvas as a font string: 13 + 2 gives "Dialog-15".
    GFont::changeFontSize(&canvas, 2);
    EXPECT_EQ("Dialog-15", canvas.getFont());
    GFont::boldFont(&canvas);
    // The family is kept, while the expected size is that of a default QFont, looked up at run
    // time because it differs between platforms.
    EXPECT_EQ("Dialog-bold-" + std::to_string(QFont().pointSize()), canvas.getFont());
}

}  // namespace
