// A text cut to a width in a font, as the replay windows write names and calls that
// would not fit their place.
//
//     fittedText("Bonaventura Adeyemi-Okonkwo", "SansSerif-11", 80, " (2)")  // "Bonav... (2)"
#pragma once

#include <string>

// What a cut text ends with, before its kept ending.
extern const std::string kCutMark;

// `text` and then `ending` as they fit in `width` pixels in `font`: whole, or with the
// text cut and "..." after it, the ending kept (a patient's hours). On the GUI thread,
// which owns the fonts.
std::string fittedText(const std::string& text, const std::string& font, double width,
                       const std::string& ending = "");
