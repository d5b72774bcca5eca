// GColor: conversions between the library's color texts and packed integers.
// A color text is a name from a fifteen-entry table (matched in any case, with
// blanks and "_" ignored: "Light Gray", "light_gray" and "LIGHTGRAY" are one name),
// "#" and six hexadecimal digits (RRGGBB), "#" and eight digits with alpha first
// (AARRGGBB), or the empty text for no color.
//
//     GColor::convertColorToRGB("Light_Gray");   // 0xBFBFBF
//     GColor::convertRGBToColor(0xFF00FF);       // "purple"
//     GColor::convertRGBToColor(0xFFCF60);       // "#FFCF60"
//     GColor::convertARGBToColor(128, 255, 0, 0); // "#80FF0000"
#pragma once

#include <QColor>
#include <string>

class GColor {
  public:
    GColor() = delete;

    // The packed value of a color text: RGB for names and six digits, ARGB for
    // eight digits, -1 for the empty text. Raises for an unknown name or a
    // malformed "#" form.
    static int convertColorToRGB(const std::string& colorName);

    // The color name of rgb when it has one, else "#" and six upper-case
    // hexadecimal digits. Alpha bits are ignored.
    static std::string convertRGBToColor(int rgb);
    // The same for the packed components, each checked to be 0-255.
    static std::string convertRGBToColor(int r, int g, int b);

    // "#" and eight upper-case hexadecimal digits, alpha first; each component is
    // checked to be 0-255.
    static std::string convertARGBToColor(int a, int r, int g, int b);
    static std::string convertARGBToColor(int argb);

    static int convertQColorToRGB(const QColor& color);
    static std::string convertQColorToColor(const QColor& color);

    // Nine characters starting with "#": a color text that carries alpha.
    static bool hasAlpha(const std::string& color);

    // r * 65536 + g * 256 + b; raises unless each component is 0-255.
    static int packRGB(int r, int g, int b);
    static void unpackRGB(int rgb, int& r, int& g, int& b);
    static void unpackARGB(int argb, int& a, int& r, int& g, int& b);

    static QColor toQColor(const std::string& color);
    static QColor toQColorARGB(int argb);

  private:
    static std::string canonicalColorName(const std::string& colorName);
};
