// A text cut to a width: whole when it fits, else cut with "..." and its ending kept,
// never wider than the width unless not even "..." and the ending fit.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QString>
#include <string>

#include "graphics/gfont.h"
#include "system/gthread.h"
#include "watch/fittedtext.h"

namespace {

const std::string kFont = "SansSerif-11";

// What `fittedText` gives and how wide it is, on the GUI thread, which owns the fonts.
std::pair<std::string, int> fitted(const std::string& text, double width,
                                   const std::string& ending) {
    std::pair<std::string, int> result;
    GThread::runOnQtGuiThread([&] {
        result.first = fittedText(text, kFont, width, ending);
        result.second = QFontMetrics(GFont::toQFont(kFont))
                            .horizontalAdvance(QString::fromStdString(result.first));
    });
    return result;
}

}  // namespace

TEST(FittedText, WholeWhenItFitsElseCutWithItsEndingKept) {
    const std::string longName = "Bonaventura Adeyemi-Okonkwo";
    const struct {
        std::string text;
        double width;
        std::string ending;
        std::string starts;  // what the result begins with
        std::string ends;    // and ends with
        bool whole;          // the text and the ending, as they are
    } cases[] = {
        {"Ann", 200, " (3)", "Ann (3)", "Ann (3)", true},
        {"Ann", 200, "", "Ann", "Ann", true},
        {longName, 80, " (2)", "Bo", "... (2)", false},
        {longName, 80, "", "Bo", "...", false},
        {std::string(200, 'x'), 100, "", "xx", "...", false},
    };
    for (const auto& c : cases) {
        const auto [text, pixels] = fitted(c.text, c.width, c.ending);
        const std::string what = c.text.substr(0, 12) + " in " + std::to_string(c.width);
        EXPECT_EQ(c.starts, text.substr(0, c.starts.size())) << what << ": " << text;
        ASSERT_GE(text.size(), c.ends.size()) << what;
        EXPECT_EQ(c.ends, text.substr(text.size() - c.ends.size())) << what << ": " << text;
        EXPECT_EQ(c.whole, text == c.text + c.ending) << what << ": " << text;
        EXPECT_LE(pixels, c.width) << what << ": " << text;
    }
    // Too narrow for anything but the mark and the ending: those are kept all the same.
    EXPECT_EQ("... (3)", fitted("Ann", 1, " (3)").first);
}
