// Conversions between the library's text forms of colors and fonts ("red",
// "#FFCF60", "Monospace-12", "Serif-bold-14") and the toolkit's, as the text widgets
// use them.
#pragma once

#include <QColor>
#include <QFont>
#include <string>

namespace textstyle {

// An empty or unknown color text gives black.
QColor toQColor(const std::string& color);
// "#rrggbb", or "#aarrggbb" when not opaque.
std::string toColorString(const QColor& color);

QFont toQFont(const std::string& font);
std::string toFontString(const QFont& font);

}  // namespace textstyle
