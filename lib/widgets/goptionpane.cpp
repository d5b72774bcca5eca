/*
 * Shows modal message, confirm and option dialogs on the GUI thread and turns the clicked button
 * into a constant or a string. Type checks and default titles are settled on the calling thread
 * first. Where there is a result, it is written to a captured local whose starting value stands
 * for cancel. Apart from the about box, the dialogs are built as an _Internal_AnswerBox, run with
 * exec and then asked for their answer.
 */
#include "widgets/goptionpane.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QString>
#include <cctype>
#include <set>
#include <vector>

#include "system/error.h"
#include "system/gthread.h"
#include "widgets/answerbox.h"

namespace {

QString toQString(const std::string& text) {
    return QString::fromStdString(text);
}

// Types other than error and warning share the information icon.
QMessageBox::Icon iconOf(int messageType) {
    switch (messageType) {
        case GOptionPane::ERROR_MESSAGE:
            return QMessageBox::Critical;
        case GOptionPane::WARNING_MESSAGE:
            return QMessageBox::Warning;
        default:
            return QMessageBox::Information;
    }
}

// "&" in an option's own text is shown as it is, not taken as a mnemonic.
std::string escapeAmpersands(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        escaped += c;
        if (c == '&') {
            escaped += '&';
        }
    }
    return escaped;
}

}  // namespace

// Picks a keyboard mnemonic for an option from its first three characters. First characters are
// tried for all options before any second one, so a second letter cannot take a letter that a
// later option starts with. For Save, Skip, Cancel, pass 0 takes s and c, Skip fails on s, and
// pass 1 gives it k: "&Save", "S&kip", "&Cancel".
Vector<std::string> GOptionPane::withMnemonics(const Vector<std::string>& options) {
    const int count = options.size();
    Vector<std::string> texts;
    std::vector<bool> hasMnemonic(count, false);
    std::vector<std::size_t> position(count, 0);
    std::set<char> taken;
    for (std::size_t pass = 0; pass < 3; ++pass) {
        for (int i = 0; i < count; ++i) {
            if (hasMnemonic[i] || pass >= options[i].size()) {
                continue;
            }
            // Mnemonics ignore case, so "S" and "s" must clash. The unsigned char cast is needed
            // because tolower is undefined for negative values other than EOF.
            const char c =
                static_cast<char>(std::tolower(static_cast<unsigned char>(options[i][pass])));
            if (taken.count(c) != 0) {
                continue;
            }
            taken.insert(c);
            hasMnemonic[i] = true;
            position[i] = pass;
        }
    }
    for (int i = 0; i < count; ++i) {
        const std::string& option = options[i];
        if (!hasMnemonic[i]) {
            // Reached by an empty option, or one whose first three characters were all taken.
            texts.add(escapeAmpersands(option));
            continue;
        }
        // The halves are escaped separately so that the marker between them stays a single "&".
        texts.add(escapeAmpersands(option.substr(0, position[i])) + "&" +
                  escapeAmpersands(option.substr(position[i])));
    }
    return texts;
}

void GOptionPane::showMessageDialog(QWidget* parent, const std::string& message,
                                    const std::string& title, int messageType) {
    if (messageType < PLAIN_MESSAGE || messageType > ABOUT_MESSAGE) {
        error("GOptionPane::showMessageDialog: Illegal dialog type");
    }
    const QString shownTitle = toQString(title.empty() ? "Message" : title);
    GThread::runOnQtGuiThread([&]() {
        if (messageType == ABOUT_MESSAGE) {
            QMessageBox::about(parent, shownTitle, toQString(message));
            return;
        }
        _Internal_AnswerBox box(parent);
        box.setIcon(iconOf(messageType));
        box.setWindowTitle(shownTitle);
        box.setText(toQString(message));
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
    });
}

int GOptionPane::showConfirmDialog(QWidget* parent, const std::string& message,
                                   const std::string& title, int confirmType) {
    // A negative type turns into a huge unsigned number, so one comparison rejects both ends of
    // the range.
    if (static_cast<unsigned>(confirmType) > static_cast<unsigned>(CONFIRM_OK_CANCEL)) {
        error("GOptionPane::showConfirmDialog: Illegal dialog type");
    }
    const QString shownTitle = toQString(title.empty() ? "Select an option" : title);
    // Stays in place when the answer is null or the Cancel button.
    int answer = CONFIRM_CANCEL;
    GThread::runOnQtGuiThread([&]() {
        _Internal_AnswerBox box(parent);
        box.setIcon(QMessageBox::Question);
        box.setWindowTitle(shownTitle);
        box.setText(toQString(message));
        switch (confirmType) {
            case CONFIRM_YES_NO:
                box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
                box.setDefaultButton(QMessageBox::No);
                break;
            case CONFIRM_YES_NO_CANCEL:
                box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
                box.setDefaultButton(QMessageBox::Cancel);
                box.setEscapeButton(QMessageBox::Cancel);
                break;
            default:
                box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
                box.setDefaultButton(QMessageBox::Cancel);
                box.setEscapeButton(QMessageBox::Cancel);
                break;
        }
        box.exec();
        // QMessageBox::button returns null for a standard button the box does not have. Without
        // the null checks below, a null answer would equal that and be read as Yes.
        QAbstractButton* clicked = box.answer();
        // OK is the affirmative answer of its type and counts as Yes, so that it
        // cannot be mistaken for Cancel.
        if (clicked != nullptr &&
            (clicked == box.button(QMessageBox::Yes) || clicked == box.button(QMessageBox::Ok))) {
            answer = CONFIRM_YES;
        } else if (clicked != nullptr && clicked == box.button(QMessageBox::No)) {
            answer = CONFIRM_NO;
        }
    });
    return answer;
}

std::string GOptionPane::showOptionDialog(QWidget* parent, const std::string& message,
                                          const Vector<std::string>& options,
                                          const std::string& title,
                                          const std::string& initiallySelected) {
    const QString shownTitle = toQString(title.empty() ? "Select an option" : title);
    std::string result;
    GThread::runOnQtGuiThread([&]() {
        _Internal_AnswerBox box(parent);
        box.setWindowTitle(shownTitle);
        box.setText(toQString(message));
        const Vector<std::string> texts = withMnemonics(options);
        std::vector<QAbstractButton*> buttons;
        // -1 matches no button, so without a "Cancel" option every click returns its text.
        int escapeIndex = -1;
        for (int i = 0; i < options.size(); ++i) {
            QPushButton* button = box.addButton(toQString(texts[i]), QMessageBox::ActionRole);
            buttons.push_back(button);
            // The match is exact: "cancel" would be an ordinary option whose text is returned.
            if (options[i] == "Cancel") {
                escapeIndex = i;
                box.setEscapeButton(button);
            }
            if (!initiallySelected.empty() && options[i] == initiallySelected) {
                box.setDefaultButton(button);
            }
        }
        box.exec();
        QAbstractButton* clicked = box.answer();
        for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
            if (clicked != nullptr && buttons[i] == clicked && i != escapeIndex) {
                // Taken from options, because the button's own text may carry added "&" signs.
                // Cancel is skipped, so it gives the same empty result as no answer.
                result = options[i];
            }
        }
    });
    return result;
}
