// GFont: conversions between the library's font strings and toolkit fonts. A font
// string is a family, then up to two parts each introduced by "-": a style (any
// part containing "bold" and/or "italic", in any case) and a point size (default
// 12), in either order. The family "*" means "SansSerif". A malformed font string
// never fails: unknown parts are ignored and defaults used.
//
//     QFont f = GFont::toQFont("Monospace-BOLD-20");  // bold, 20 points
//     GFont::toFontString(f);                          // "Monospace-bold-20"
//     GFont::toQFont("*-italic");                      // italic 12-point SansSerif
#pragma once

#include <QFont>
#include <string>

class GInteractor;

class GFont {
  public:
    GFont() = delete;

    static QFont toQFont(const std::string& fontString);
    // Starts from base's family, bold flag, italic flag and size; "*" keeps the
    // base family, and each later part is a size, a "bold" or an "italic".
    static QFont deriveQFont(const QFont& base, const std::string& fontString);
    static std::string toFontString(const QFont& font);

    // The same family, weight and italic flag at size + delta points, at least 1.
    static QFont changeFontSize(const QFont& font, int delta);
    // Sets the interactor's font to its current font with the size changed by delta.
    static void changeFontSize(GInteractor* interactor, int delta);
    // Sets the interactor's font to the same family and italic flag, bold, at the
    // toolkit's default size.
    static void boldFont(GInteractor* interactor);

    // The style hint used when the family is not installed, from the family name.
    static QFont::StyleHint getStyleHint(const std::string& fontFamily);
};
