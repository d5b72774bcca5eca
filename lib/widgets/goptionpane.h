// GOptionPane: modal message, confirmation and option dialogs. Callable from any
// thread: each dialog runs on the GUI thread while the caller waits for the answer.
//
//     GOptionPane::showMessageDialog(nullptr, "Saved.", "", GOptionPane::INFORMATION_MESSAGE);
//     if (GOptionPane::showConfirmDialog(nullptr, "Save?", "", GOptionPane::CONFIRM_YES_NO)
//             == GOptionPane::CONFIRM_YES) { ... }
//     std::string pick = GOptionPane::showOptionDialog(nullptr, "Which?", {"Red", "Blue",
//     "Cancel"});
#pragma once

#include <string>

#include "collections/vector.h"

class QWidget;

class GOptionPane {
  public:
    // Message types.
    static constexpr int PLAIN_MESSAGE = -1;
    static constexpr int ERROR_MESSAGE = 0;
    static constexpr int INFORMATION_MESSAGE = 1;
    static constexpr int WARNING_MESSAGE = 2;
    static constexpr int QUESTION_MESSAGE = 3;
    static constexpr int ABOUT_MESSAGE = 4;

    // Confirm types, with their buttons (the default button last).
    static constexpr int CONFIRM_YES_NO = 0;         // Yes, No
    static constexpr int CONFIRM_YES_NO_CANCEL = 1;  // Yes, No, Cancel
    static constexpr int CONFIRM_OK_CANCEL = 2;      // OK, Cancel

    // Confirmation answers.
    static constexpr int CONFIRM_CANCEL = -1;
    static constexpr int CONFIRM_NO = 0;
    static constexpr int CONFIRM_YES = 1;

    // One OK button (an about box for ABOUT_MESSAGE); the message may be HTML. An
    // empty title becomes "Message". A type outside -1..4 raises ErrorException
    // "GOptionPane::showMessageDialog: Illegal dialog type".
    static void showMessageDialog(QWidget* parent, const std::string& message,
                                  const std::string& title = "",
                                  int messageType = INFORMATION_MESSAGE);

    // CONFIRM_YES (1) for Yes or OK, CONFIRM_NO (0) for No, CONFIRM_CANCEL (-1) for
    // anything else: Cancel, Escape or closing the box. An empty title becomes
    // "Select an option". A type outside 0..2 raises ErrorException
    // "GOptionPane::showConfirmDialog: Illegal dialog type".
    static int showConfirmDialog(QWidget* parent, const std::string& message,
                                 const std::string& title = "", int confirmType = CONFIRM_YES_NO);

    // One button per option, in order, each with a keyboard mnemonic
    // (withMnemonics); returns the text of the option chosen, or "" when the box is
    // escaped or closed. A button "Cancel" is the escape button, and choosing it also
    // returns "". An option equal to initiallySelected is the default button (Enter).
    // An empty title becomes "Select an option".
    static std::string showOptionDialog(QWidget* parent, const std::string& message,
                                        const Vector<std::string>& options,
                                        const std::string& title = "",
                                        const std::string& initiallySelected = "");

    // The button texts with keyboard mnemonics: in up to three passes (character 0,
    // 1, 2) a button without one takes the character at that position unless another
    // button took it (letters compared without case), marked by "&" in front.
    static Vector<std::string> withMnemonics(const Vector<std::string>& options);
};
