// GFontChooser: the modal font dialog, callable from any thread. Fonts are font
// strings such as "Monospace-BOLD-14".
//
//     std::string font = GFontChooser::showDialog(nullptr, "Console font", "Monospace-12");
//     if (!font.empty()) { ... }
#pragma once

#include <string>

class QWidget;

class GFontChooser {
  public:
    // Starts from initialFont; returns the chosen font as a font string, or "" when
    // cancelled.
    static std::string showDialog(QWidget* parent, const std::string& title = "",
                                  const std::string& initialFont = "");
};
