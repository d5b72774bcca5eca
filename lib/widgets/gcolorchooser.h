// GColorChooser: the modal colour dialog, callable from any thread. Colours are
// colour strings such as "red" or "#FFCF60".
//
//     std::string color = GColorChooser::showDialog(nullptr, "Text colour", "black");
//     if (!color.empty()) { ... }
#pragma once

#include <string>

class QWidget;

class GColorChooser {
  public:
    // Starts from initialColor (white when empty); returns the chosen colour as a
    // colour string, or "" when cancelled.
    static std::string showDialog(QWidget* parent, const std::string& title = "",
                                  const std::string& initialColor = "");
};
