/*
 * Converts font strings to QFont and back, and uses that round trip to change the font of an
 * interactor. Both parsers split the text at "-" and finish in makeFont, which bounds the size and
 * attaches a style hint for the family. The interactor helpers read the current font string, build
 * a changed QFont and write it back as a string, so just what a font string can express survives:
 * family, bold, italic and point size.
 */
#include "graphics/gfont.h"

#include <QFontInfo>
#include <algorithm>
#include <cctype>

#include "system/argcheck.h"
#include "util/stringutils.h"
#include "widgets/ginteractor.h"

namespace {

const int kDefaultPointSize = 12;

bool endsWithText(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool isAnyOf(const std::string& text, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(),
                       [&text](const char* name) { return text == name; });
}

// The toolkit's weights that count as bold: demi-bold, bold, extra-bold and black.
bool isBoldWeight(int weight) {
    return weight == QFont::DemiBold || weight == QFont::Bold || weight == QFont::ExtraBold ||
           weight == QFont::Black;
}

QFont makeFont(const std::string& family, int pointSize, bool bold, bool italic) {
    // The lower bound keeps a size of 0 from reaching the QFont constructor, which does not accept
    // sizes below 1: "Arial-0" becomes a 1-point font.
    QFont font(QString::fromStdString(family), std::max(1, pointSize),
               bold ? QFont::Bold : QFont::Normal, italic);
    font.setStyleHint(GFont::getStyleHint(family), QFont::PreferDefault);
    return font;
}

// Reads at most two parts after the family: a size and/or a style, in either order.
void readStyleParts(const Vector<std::string>& parts, int& size, bool& bold, bool& italic) {
    // Part 0 is the family. Parts after the second are ignored, so in "Arial-bold-20-italic" the
    // italic has no effect.
    for (int i = 1; i < parts.size() && i <= 2; ++i) {
        const std::string part = toLowerCase(trim(parts[i]));
        if (stringIsInteger(part)) {
            size = stringToInteger(part);
        }
        // Separate tests, not an else chain, let one part set both flags, as "bolditalic" must for
        // the strings toFontString writes.
        if (part.find("bold") != std::string::npos) {
            bold = true;
        }
        if (part.find("italic") != std::string::npos) {
            italic = true;
        }
    }
}

}  // namespace

QFont::StyleHint GFont::getStyleHint(const std::string& fontFamily) {
    const std::string family = toLowerCase(trim(fontFamily));
    if (isAnyOf(family, {"arial", "helvetica", "sansserif", "sans-serif"})) {
        return QFont::SansSerif;
    }
    if (isAnyOf(family, {"serif", "times", "times roman", "times new roman"})) {
        return QFont::Serif;
    }
    // The suffix starts with a space, so "DejaVu Sans Mono" matches but a family called just
    // "Mono" does not.
    if (isAnyOf(family, {"courier", "courier new", "consolas", "monospace", "monospaced"}) ||
        endsWithText(family, " mono")) {
        return QFont::Monospace;
    }
    if (isAnyOf(family, {"comic sans", "comic sans ms", "fantasy"})) {
        return QFont::Fantasy;
    }
    if (family == "cursive") {
        return QFont::Cursive;
    }
    if (family == "system") {
        return QFont::System;
    }
    return QFont::AnyStyle;
}

QFont GFont::toQFont(const std::string& fontString) {
    const Vector<std::string> parts = stringSplit(trim(fontString), "-");
    if (parts.isEmpty()) {
        return QFont();
    }
    std::string family = trim(parts[0]);
    // The star is replaced before makeFont runs, so the style hint is looked up for "SansSerif"
    // and not for "*".
    if (family == "*") {
        family = "SansSerif";
    }
    int size = kDefaultPointSize;
    bool bold = false;
    bool italic = false;
    readStyleParts(parts, size, bold, italic);
    return makeFont(family, size, bold, italic);
}

QFont GFont::deriveQFont(const QFont& base, const std::string& fontString) {
    const Vector<std::string> parts = stringSplit(trim(fontString), "-");
    // The base supplies the starting values, so whatever the string leaves out is kept. A string
    // can turn bold or italic on but has no way to turn them off.
    std::string family = base.family().toStdString();
    int size = base.pointSize();
    bool bold = base.weight() > 57;
    bool italic = base.italic();
    if (!parts.isEmpty()) {
        const std::string first = trim(parts[0]);
        if (first != "*" && !first.empty()) {
            family = first;
        }
    }
    // Unlike readStyleParts, each part sets one thing here: the first test that matches ends the
    // chain.
    for (int i = 1; i < parts.size() && i <= 2; ++i) {
        const std::string part = toLowerCase(trim(parts[i]));
        if (stringIsInteger(part)) {
            size = stringToInteger(part);
        } else if (part.find("bold") != std::string::npos) {
            bold = true;
        } else if (part.find("italic") != std::string::npos) {
            italic = true;
        }
    }
    return makeFont(family, size, bold, italic);
}

std::string GFont::toFontString(const QFont& font) {
    std::string text = font.family().toStdString();
    const bool bold = isBoldWeight(font.weight());
    if (bold) {
        text += "-bold";
    }
    if (font.style() == QFont::StyleItalic || font.style() == QFont::StyleOblique) {
        // Both styles share one part, "Arial-bolditalic-20". Written as two parts they would push
        // the size into third place, where the parsers no longer read it.
        text += bold ? "italic" : "-italic";
    }
    return text + "-" + std::to_string(font.pointSize());
}

QFont GFont::changeFontSize(const QFont& font, int delta) {
    // The bound holds for large negative steps: 20 points with delta -30 gives max(1, -10) = 1.
    QFont changed(font.family(), std::max(1, font.pointSize() + delta), font.weight(),
                  font.italic());
    // The new QFont starts without the old one's hint and strategy, so they are copied over to
    // keep the same fallback when the family is not installed.
    changed.setStyleHint(font.styleHint(), font.styleStrategy());
    return changed;
}

void GFont::changeFontSize(GInteractor* interactor, int delta) {
    checkNonNull("GFont::changeFontSize", interactor, "interactor");
    // The change goes through the font string: "Arial-bold-12" with delta 3 is written back as
    // "Arial-bold-15".
    const QFont current = toQFont(interactor->getFont());
    interactor->setFont(toFontString(changeFontSize(current, delta)));
}

void GFont::boldFont(GInteractor* interactor) {
    checkNonNull("GFont::boldFont", interactor, "interactor");
    const QFont current = toQFont(interactor->getFont());
    // The size comes from a default-constructed QFont, not from current, so a 30-point font does
    // not stay at 30 unless that is the default.
    QFont bold(current.family(), QFont().pointSize(), QFont::Bold, current.italic());
    interactor->setFont(toFontString(bold));
}
