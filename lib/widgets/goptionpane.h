// GOptionPane: modal dialogs callable from any thread; each runs on the GUI thread
// while the caller waits. Only the option dialog exists so far.
#pragma once

#include <string>
#include <vector>

class QWidget;

class GOptionPane {
  public:
    // Shows message with one button per option (in order) over parent (the most
    // recently created window when parent is null) and returns the text of
    // the option clicked, or "" when the dialog is closed or escaped. A button
    // "Cancel" is the escape button, and choosing it also returns "".
    static std::string showOptionDialog(QWidget* parent, const std::string& message,
                                        const std::vector<std::string>& options,
                                        const std::string& title = "",
                                        const std::string& initiallySelected = "");

    // The button texts with keyboard mnemonics: in up to three passes (character 0,
    // 1, 2) a button without one takes the character at that position unless another
    // button took it, marked by "&" in front.
    static std::vector<std::string> withMnemonics(const std::vector<std::string>& options);
};
