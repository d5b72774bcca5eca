// The option dialog and the dialog chooser of main functions, answered by a timer
// on the GUI thread that clicks a button of the open dialog.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "system/gthread.h"
#include "system/mainregistry.h"
#include "widgets/goptionpane.h"

namespace {

// Once the dialog is open, clicks the button whose text (without "&") is
// buttonText, or presses Escape when buttonText is empty.
void answerNextDialog(const std::string& buttonText) {
    GThread::runOnQtGuiThreadAsync([buttonText] {
        auto answer = std::make_shared<std::function<void()>>();
        *answer = [buttonText, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                QTimer::singleShot(5, *answer);
                return;
            }
            if (buttonText.empty()) {
                box->reject();
                return;
            }
            for (QAbstractButton* button : box->buttons()) {
                if (button->text().remove('&').toStdString() == buttonText) {
                    button->click();
                    return;
                }
            }
            box->reject();
        };
        QTimer::singleShot(5, *answer);
    });
}

TEST(GOptionPane, MnemonicsTakeTheFirstFreeCharacterInUpToThreePasses) {
    EXPECT_EQ((std::vector<std::string>{"&Yes", "Y&et", "&Cancel"}),
              GOptionPane::withMnemonics({"Yes", "Yet", "Cancel"}));
    EXPECT_EQ((std::vector<std::string>{"&aaa", "aa&b", "aa&c", "aab"}),
              GOptionPane::withMnemonics({"aaa", "aab", "aac", "aab"}));
}

TEST(GOptionPane, ReturnsTheChosenOptionOrEmptyOnCancelAndEscape) {
    const std::vector<std::string> options{"Yes", "Yet", "Cancel"};
    answerNextDialog("Yet");
    EXPECT_EQ("Yet", GOptionPane::showOptionDialog(nullptr, "Pick", options, "Title"));
    answerNextDialog("Cancel");
    EXPECT_EQ("", GOptionPane::showOptionDialog(nullptr, "Pick", options));
    answerNextDialog("");
    EXPECT_EQ("", GOptionPane::showOptionDialog(nullptr, "Pick", options));
}

TEST(DialogChooser, RunsTheChosenEntryAndNothingOnCancel) {
    std::vector<std::string> ran;
    corvanecpplib::addMainFunction("alpha", [&ran] {
        ran.push_back("alpha");
        return 5;
    });
    corvanecpplib::addMainFunction("beta", [&ran] {
        ran.push_back("beta");
        return 6;
    });
    answerNextDialog("beta");
    EXPECT_EQ(6, corvanecpplib::chooseMainFunctionByDialog());
    answerNextDialog("Cancel");
    EXPECT_EQ(0, corvanecpplib::chooseMainFunctionByDialog());
    answerNextDialog("");
    EXPECT_EQ(0, corvanecpplib::chooseMainFunctionByDialog());
    EXPECT_EQ(std::vector<std::string>{"beta"}, ran);
}

}  // namespace
