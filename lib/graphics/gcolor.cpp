/*
 * Translates between color texts, packed integers and QColor values, with one name table serving
 * both directions. Text is parsed by convertColorToRGB, which compares normalized names or reads
 * hexadecimal digits; convertRGBToColor goes the other way through a lookup built from the same
 * table. Bad names, digits and components are reported through error(). Apart from that lookup,
 * which does not change once built, no state is kept between calls.
 */
#include "graphics/gcolor.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>

#include "system/error.h"

namespace {

struct NamedColor {
    const char* name;
    int rgb;
};

// Order matters for the reverse table: a later entry with the same value wins,
// so 0xFF00FF reads back as "purple".
const NamedColor kColorTable[] = {
    {"black", 0x000000},    {"blue", 0x0000FF},   {"brown", 0x926239},  {"cyan", 0x00FFFF},
    {"darkgray", 0x595959}, {"gray", 0x999999},   {"green", 0x00FF00},  {"lightgray", 0xBFBFBF},
    {"magenta", 0xFF00FF},  {"orange", 0xFFC800}, {"pink", 0xFFAFAF},   {"purple", 0xFF00FF},
    {"red", 0xFF0000},      {"white", 0xFFFFFF},  {"yellow", 0xFFFF00},
};

// The longest text built with it has nine characters and a terminator, so it fits the buffer. Each
// format must take exactly one unsigned value.
std::string hexDigits(const char* format, unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// "#rrggbb" and "#ffrrggbb" (lower-case) to name, built once on first use.
const std::map<std::string, std::string>& reverseTable() {
    // The language guards the initialization of a local static, so threads arriving together still
    // see one finished table.
    static const std::map<std::string, std::string> table = [] {
        std::map<std::string, std::string> built;
        for (const NamedColor& entry : kColorTable) {
            const auto rgb = static_cast<unsigned>(entry.rgb);
            built[hexDigits("#%06x", rgb)] = entry.name;
            built[hexDigits("#ff%06x", rgb)] = entry.name;
        }
        return built;
    }();
    return table;
}

bool isByte(int value) {
    return value >= 0 && value <= 255;
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

// Lowers letters and drops blanks and "_" wherever they stand, so "Light_ Gray" becomes
// "lightgray". Names in kColorTable must already have this form or they could not match. The casts
// to unsigned char matter because the cctype functions are undefined for negative char values.
std::string GColor::canonicalColorName(const std::string& colorName) {
    std::string canonical;
    for (const char ch : colorName) {
        if (!std::isspace(static_cast<unsigned char>(ch)) && ch != '_') {
            canonical += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
    }
    return canonical;
}

int GColor::convertColorToRGB(const std::string& colorName) {
    if (colorName.empty()) {
        return -1;
    }
    if (colorName[0] != '#') {
        const std::string canonical = canonicalColorName(colorName);
        for (const NamedColor& entry : kColorTable) {
            if (canonical == entry.name) {
                return entry.rgb;
            }
        }
        error("GColor::convertColorToRGB: Undefined color - " + quoted(colorName));
    }
    // Only hexadecimal digits may follow "#", at least one and at most eight (a
    // 32-bit value); anything else, including blanks, a sign or "0x", is illegal.
    const std::size_t digitCount = colorName.size() - 1;
    // The length limit also protects the sum below: eight digits fill exactly 32 bits, so no high
    // digit is lost.
    bool legal = digitCount >= 1 && digitCount <= 8;
    std::uint32_t value = 0;
    for (std::size_t i = 1; legal && i < colorName.size(); ++i) {
        const char ch = colorName[i];
        legal = std::isxdigit(static_cast<unsigned char>(ch)) != 0;
        const int digit = std::isdigit(static_cast<unsigned char>(ch)) != 0
                              ? ch - '0'
                              : std::tolower(static_cast<unsigned char>(ch)) - 'a' + 10;
        // Each step moves the earlier digits up four bits: "#1F" gives 1, then 31. Short forms are
        // not widened, so "#F00" is 0xF00 and not red.
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    if (!legal) {
        error("GColor::convertColorToRGB: Illegal color - " + quoted(colorName));
    }
    // An alpha of 128 or more sets the sign bit, so "#80FF0000" comes back as a negative int;
    // treat the result as bits, not as a magnitude.
    return static_cast<int>(value);
}

std::string GColor::convertRGBToColor(int rgb) {
    // Masking first means 0x80FF0000 is looked up as "#ff0000" and reads back as "red".
    const std::string upper = hexDigits("#%06X", static_cast<unsigned>(rgb) & 0xFFFFFFu);
    std::string lower = upper;
    for (char& ch : lower) {
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    const auto& table = reverseTable();
    const auto found = table.find(lower);
    return found != table.end() ? found->second : upper;
}

std::string GColor::convertRGBToColor(int r, int g, int b) {
    if (!isByte(r) || !isByte(g) || !isByte(b)) {
        error("GColor::convertRGBToColor: invalid RGB value (must be 0-255)");
    }
    return convertRGBToColor(r * 65536 + g * 256 + b);
}

std::string GColor::convertARGBToColor(int a, int r, int g, int b) {
    if (!isByte(a) || !isByte(r) || !isByte(g) || !isByte(b)) {
        error("GColor::convertARGBToColor: invalid ARGB value (must be 0-255)");
    }
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", a, r, g, b);
    return text;
}

std::string GColor::convertARGBToColor(int argb) {
    int a = 0;
    int r = 0;
    int g = 0;
    int b = 0;
    unpackARGB(argb, a, r, g, b);
    return convertARGBToColor(a, r, g, b);
}

int GColor::convertQColorToRGB(const QColor& color) {
    return packRGB(color.red(), color.green(), color.blue());
}

std::string GColor::convertQColorToColor(const QColor& color) {
    return convertRGBToColor(color.red(), color.green(), color.blue());
}

// Tests the shape of the text only; the digits are checked by convertColorToRGB.
bool GColor::hasAlpha(const std::string& color) {
    return color.size() == 9 && color[0] == '#';
}

int GColor::packRGB(int r, int g, int b) {
    if (!isByte(r) || !isByte(g) || !isByte(b)) {
        error("RGB values must be between 0-255");
    }
    return r * 65536 + g * 256 + b;
}

void GColor::unpackRGB(int rgb, int& r, int& g, int& b) {
    r = (rgb >> 16) & 0xFF;
    g = (rgb >> 8) & 0xFF;
    b = rgb & 0xFF;
}

void GColor::unpackARGB(int argb, int& a, int& r, int& g, int& b) {
    // The shift is done unsigned so that a high alpha is not sign-extended: 0x80FF0000 gives 128,
    // not -128.
    a = static_cast<int>(static_cast<std::uint32_t>(argb) >> 24);
    unpackRGB(argb, r, g, b);
}

QColor GColor::toQColor(const std::string& color) {
    const int value = convertColorToRGB(color);
    // The QRgb constructor ignores alpha and makes an opaque color, so eight-digit texts take the
    // ARGB path to keep theirs.
    return hasAlpha(color) ? toQColorARGB(value) : QColor(QRgb(static_cast<unsigned>(value)));
}

QColor GColor::toQColorARGB(int argb) {
    int a = 0;
    int r = 0;
    int g = 0;
    int b = 0;
    unpackARGB(argb, a, r, g, b);
    return QColor(r, g, b, a);
}
