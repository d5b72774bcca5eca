#include "widgets/goptionpane.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <cctype>
#include <set>

#include "graphics/gwindow.h"
#include "system/gthread.h"

std::vector<std::string> GOptionPane::withMnemonics(const std::vector<std::string>& options) {
    std::vector<std::string> texts = options;
    std::vector<bool> hasMnemonic(options.size(), false);
    std::set<char> taken;
    for (std::size_t pass = 0; pass < 3; ++pass) {
        for (std::size_t i = 0; i < options.size(); ++i) {
            if (hasMnemonic[i] || pass >= options[i].size()) {
                continue;
            }
            const char c =
                static_cast<char>(std::tolower(static_cast<unsigned char>(options[i][pass])));
            if (taken.count(c) != 0) {
                continue;
            }
            taken.insert(c);
            hasMnemonic[i] = true;
            texts[i] = options[i].substr(0, pass) + "&" + options[i].substr(pass);
        }
    }
    return texts;
}

std::string GOptionPane::showOptionDialog(QWidget* parent, const std::string& message,
                                          const std::vector<std::string>& options,
                                          const std::string& title,
                                          const std::string& /*initiallySelected*/) {
    const std::string shownTitle = title.empty() ? "Select an option" : title;
    std::string result;
    GThread::runOnQtGuiThread([&]() {
        // Without a parent, the dialog belongs to the most recently created window.
        QMessageBox box(parent != nullptr ? parent : GWindow::getLastWindow());
        box.setText(QString::fromStdString(message));
        box.setWindowTitle(QString::fromStdString(shownTitle));
        const std::vector<std::string> texts = withMnemonics(options);
        std::vector<QAbstractButton*> buttons;
        QAbstractButton* escape = nullptr;
        for (std::size_t i = 0; i < options.size(); ++i) {
            QPushButton* button =
                box.addButton(QString::fromStdString(texts[i]), QMessageBox::ActionRole);
            buttons.push_back(button);
            if (options[i] == "Cancel") {
                escape = button;
            }
        }
        if (escape != nullptr) {
            box.setEscapeButton(escape);
        }
        box.exec();
        QAbstractButton* clicked = box.clickedButton();
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i] == clicked && clicked != escape) {
                result = options[i];
            }
        }
    });
    return result;
}
