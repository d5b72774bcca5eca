// The modal dialogs, called from the program thread as a program would call them
// and answered on the GUI thread by driving the real dialog: keys and clicks sent
// to the modal widget once it is open. Also the start-up's dialog chooser.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "errorcapture.h"
#include "graphics/gwindow.h"
#include "system/gthread.h"
#include "system/mainregistry.h"
#include "widgets/gcolorchooser.h"
#include "widgets/gfilechooser.h"
#include "widgets/gfontchooser.h"
#include "widgets/goptionpane.h"

namespace {

// Once a modal dialog of type Dialog is open, visible and the active window, runs action on it
// (on the GUI thread). The action must end the dialog. A key sent before the dialog is active
// is lost to its mnemonics, and the dialog a previous action ended may still be visible for a
// moment, so a dialog is acted on only once it is active and only once. Every wait has its
// limit: a dialog that never opens, or stays open after the action, fails the test with what
// was waited for, and the dialog is closed so that the test goes on.
template <typename Dialog>
void whenDialogOpens(std::function<void(Dialog*)> action) {
    // The two limits apply one after the other: 10 s from the start of the watch until the dialog
    // is active, then 10 s from the action until it has closed.
    constexpr int kOpenLimitMs = 10000;
    constexpr int kCloseLimitMs = 10000;
    // Asynchronous, so the test goes on to the call that opens the dialog and blocks there. The
    // polling then runs inside the dialog's own event loop. The action is captured by copy,
    // because it is used after this function has returned.
    GThread::runOnQtGuiThreadAsync([action] {
        // State carried from one timer tick to the next. The shared pointer held by the connected
        // lambda keeps it alive until the timer is deleted.
        struct Watch {
            QElapsedTimer clock;
            bool acted = false;
            // QPointer becomes null when the dialog is destroyed, so a later tick can ask about it
            // without touching freed memory.
            QPointer<Dialog> dialog;  // the one acted on, until it closes
        };
        // The application is the parent, and the timer is created on the GUI thread so that its
        // ticks, and with them the action, run there.
        auto* timer = new QTimer(qApp);
        auto watch = std::make_shared<Watch>();
        watch->clock.start();
        // Called from within the timer's own timeout signal, so the timer is deleted later by the
        // event loop. Stopping it first prevents another tick in the meantime.
        const auto finish = [timer] {
            timer->stop();
            timer->deleteLater();
        };
        QObject::connect(timer, &QTimer::timeout, [action, watch, finish] {
            // Second phase: the action has run, and the ticks now only wait for the dialog to go
            // away.
            if (watch->acted) {
                // Destroyed and merely hidden both count as closed, since a dialog object may
                // outlive its time on screen.
                if (watch->dialog.isNull() || !watch->dialog->isVisible()) {
                    finish();
                } else if (watch->clock.elapsed() > kCloseLimitMs) {
                    // ADD_FAILURE records the failure without leaving the function, so the dialog
                    // can still be rejected below. That releases the test thread, which is blocked
                    // in the dialog call.
                    ADD_FAILURE() << "the dialog stayed open for " << kCloseLimitMs / 1000
                                  << " s after the test's action";
                    finish();
                    watch->dialog->reject();
                }
                return;
            }
            // The cast gives null when no modal widget is open and also when the open one has
            // another type. Both are treated as "not open yet".
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            // The null test comes first because the other conditions dereference the dialog. A
            // dialog marked by an earlier watch is passed over, so two watches in a row cannot act
            // on the same box.
            if (dialog == nullptr || !dialog->isVisible() || !dialog->isActiveWindow() ||
                dialog->property("cvlTestActedOn").toBool()) {
                if (watch->clock.elapsed() > kOpenLimitMs) {
                    ADD_FAILURE() << "no new dialog was open and active within "
                                  << kOpenLimitMs / 1000 << " s";
                    finish();
                    // A dialog can be present here, for instance one that is visible but never
                    // became active. It is rejected so that the blocked caller returns.
                    if (dialog != nullptr) {
                        dialog->reject();
                    }
                }
                return;
            }
            // The mark sits on the dialog itself, not in Watch, because a later watch has its own
            // state and must still recognize it. It is set before the action, since a click or key
            // may run further events.
            dialog->setProperty("cvlTestActedOn", true);
            watch->acted = true;
            watch->dialog = dialog;
            // Restarted so that time spent waiting for the dialog to open does not count against
            // the limit for closing it.
            watch->clock.restart();
            // Comes last: by now the state says "acted", so a tick that fires during the action
            // lands in the waiting phase and does not run it again.
            action(dialog);
        });
        timer->start(5);
    });
}

// Works on a copy, because remove changes the string in place. All ampersands go, so "&Yes"
// becomes "Yes" and "R&&D" becomes "RD".
std::string plain(const QString& buttonText) {
    return QString(buttonText).remove('&').toStdString();
}

std::vector<std::string> buttonTexts(QMessageBox* box) {
    std::vector<std::string> texts;
    for (QAbstractButton* button : box->buttons()) {
        texts.push_back(plain(button->text()));
    }
    // Button order depends on the platform's style, so the texts are sorted to make comparison
    // stable. Sorting goes by character code: "Cancel" comes before "alpha".
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Compares labels without their mnemonic marks, so "Yet" finds the button shown as "Y&et". With
// equal labels the first one is returned.
QAbstractButton* buttonNamed(QMessageBox* box, const std::string& text) {
    for (QAbstractButton* button : box->buttons()) {
        if (plain(button->text()) == text) {
            return button;
        }
    }
    ADD_FAILURE() << "no button " << text;
    return nullptr;
}

// How a test ends a message box.
enum class Answer { Enter, Escape, Close };

// Ends the box by clicking the button named answer, or by Enter, Escape or closing.
void answer(QMessageBox* box, const std::string& button, Answer how = Answer::Enter) {
    // A button name takes precedence, and how is then ignored. The key or close is used only with
    // an empty name.
    if (!button.empty()) {
        buttonNamed(box, button)->click();
    } else if (how == Answer::Enter) {
        // Enter goes to the box, not to a chosen button, so it triggers whichever button is the
        // default.
        QTest::keyClick(box, Qt::Key_Return);
    } else if (how == Answer::Escape) {
        QTest::keyClick(box, Qt::Key_Escape);
    } else {
        box->close();
    }
}

TEST(MessageDialog, RejectsTypesOutsideMinusOneToFour) {
    // The values next to each end of the range, -2 and 5, plus some far outside. No watcher is set
    // up, so the error has to be raised before a dialog opens.
    for (int type : {-2, 5, 100, -100}) {
        EXPECT_EQ("GOptionPane::showMessageDialog: Illegal dialog type", errorMessageOf([type] {
                      GOptionPane::showMessageDialog(nullptr, "m", "", type);
                  }))
            << type;
    }
}

TEST(MessageDialog, ShowsTheIconOfItsTypeTheTitleAndOneOkButton) {
    // title is what the caller passes and shownTitle what the box must display: an empty title
    // becomes "Message", while "Careful" is kept.
    struct Case {
        int type;
        std::string title;
        QMessageBox::Icon icon;
        std::string shownTitle;
    };
    // Question and plain messages have no icon of their own here: both expect the information
    // icon.
    const Case cases[] = {
        {GOptionPane::ERROR_MESSAGE, "", QMessageBox::Critical, "Message"},
        {GOptionPane::WARNING_MESSAGE, "Careful", QMessageBox::Warning, "Careful"},
        {GOptionPane::INFORMATION_MESSAGE, "", QMessageBox::Information, "Message"},
        {GOptionPane::QUESTION_MESSAGE, "Q", QMessageBox::Information, "Q"},
        {GOptionPane::PLAIN_MESSAGE, "", QMessageBox::Information, "Message"},
    };
    for (const Case& c : cases) {
        const std::string context = std::to_string(c.type);
        // The case and its context are captured by copy, so the action owns what it needs when it
        // runs on the GUI thread.
        whenDialogOpens<QMessageBox>([c, context](QMessageBox* box) {
            EXPECT_EQ(c.icon, box->icon()) << context;
            EXPECT_EQ(c.shownTitle, box->windowTitle().toStdString()) << context;
            EXPECT_EQ("<b>Saved</b> at last", box->text().toStdString()) << context;
            EXPECT_EQ(std::vector<std::string>{"OK"}, buttonTexts(box)) << context;
            answer(box, "OK");
        });
        GOptionPane::showMessageDialog(nullptr, "<b>Saved</b> at last", c.title, c.type);
    }
}

TEST(MessageDialog, TheAboutTypeShowsAnAboutBox) {
    whenDialogOpens<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ("About this", box->windowTitle().toStdString());
        EXPECT_EQ("<html>A <b>library</b></html>", box->text().toStdString());
        // Only the number of buttons is checked, not the label. The box is then ended by Escape,
        // so no label is needed for that either.
        EXPECT_EQ(1u, buttonTexts(box).size());
        answer(box, "", Answer::Escape);
    });
    GOptionPane::showMessageDialog(nullptr, "<html>A <b>library</b></html>", "About this",
                                   GOptionPane::ABOUT_MESSAGE);
}

TEST(ConfirmDialog, RejectsTypesOutsideZeroToTwo) {
    // -1 is refused here although showMessageDialog accepts it as a type; the two functions have
    // different ranges.
    for (int type : {3, -1, 100, -100}) {
        EXPECT_EQ("GOptionPane::showConfirmDialog: Illegal dialog type", errorMessageOf([type] {
                      GOptionPane::showConfirmDialog(nullptr, "m", "", type);
                  }))
            << type;
    }
}

TEST(ConfirmDialog, ButtonsDefaultsAndAnswersOfEachType) {
    struct Case {
        int type;
        std::vector<std::string> buttons;  // sorted
        std::string defaultButton;
        std::string click;  // "" for the key or close below
        Answer how;
        int expected;
    };
    const std::vector<std::string> yesNo{"No", "Yes"};
    const std::vector<std::string> yesNoCancel{"Cancel", "No", "Yes"};
    const std::vector<std::string> okCancel{"Cancel", "OK"};
    // Yes and OK give 1, No gives 0, and Cancel, Escape or closing gives -1. Enter alone follows
    // the default button: for type 0 that is No, so the result is 0, and for type 1 it is Cancel,
    // so -1. Type 0 still reports -1 on Escape, although it has no Cancel button.
    const Case cases[] = {
        {0, yesNo, "No", "Yes", Answer::Enter, 1},
        {0, yesNo, "No", "No", Answer::Enter, 0},
        {0, yesNo, "No", "", Answer::Enter, 0},
        {0, yesNo, "No", "", Answer::Escape, -1},
        {0, yesNo, "No", "", Answer::Close, -1},
        {1, yesNoCancel, "Cancel", "Yes", Answer::Enter, 1},
        {1, yesNoCancel, "Cancel", "No", Answer::Enter, 0},
        {1, yesNoCancel, "Cancel", "Cancel", Answer::Enter, -1},
        {1, yesNoCancel, "Cancel", "", Answer::Enter, -1},
        {1, yesNoCancel, "Cancel", "", Answer::Escape, -1},
        {1, yesNoCancel, "Cancel", "", Answer::Close, -1},
        {2, okCancel, "Cancel", "OK", Answer::Enter, 1},
        {2, okCancel, "Cancel", "Cancel", Answer::Enter, -1},
        {2, okCancel, "Cancel", "", Answer::Escape, -1},
    };
    for (const Case& c : cases) {
        // Joins type, button and way of ending, so a failure names its row: "0 Yes 0" is type 0
        // with Yes clicked.
        const std::string context =
            std::to_string(c.type) + " " + c.click + " " + std::to_string(static_cast<int>(c.how));
        whenDialogOpens<QMessageBox>([c, context](QMessageBox* box) {
            EXPECT_EQ(QMessageBox::Question, box->icon()) << context;
            EXPECT_EQ("Select an option", box->windowTitle().toStdString()) << context;
            EXPECT_EQ("Keep it?", box->text().toStdString()) << context;
            EXPECT_EQ(c.buttons, buttonTexts(box)) << context;
            // A failed ASSERT leaves only this lambda, before the null pointer would be used. The
            // box would then stay open until the watcher's limit rejects it.
            ASSERT_NE(nullptr, box->defaultButton()) << context;
            EXPECT_EQ(c.defaultButton, plain(box->defaultButton()->text())) << context;
            answer(box, c.click, c.how);
        });
        // The call blocks until the action has ended the box, so the action's checks are done by
        // the time the result is compared.
        EXPECT_EQ(c.expected, GOptionPane::showConfirmDialog(nullptr, "Keep it?", "", c.type))
            << context;
    }
}

// Counterpart to the empty titles above, which become "Select an option": a title that is given
// must appear unchanged.
TEST(ConfirmDialog, KeepsAGivenTitle) {
    whenDialogOpens<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ("Save configuration?", box->windowTitle().toStdString());
        answer(box, "Yes");
    });
    EXPECT_EQ(GOptionPane::CONFIRM_YES,
              GOptionPane::showConfirmDialog(nullptr, "Make this the default?",
                                             "Save configuration?", GOptionPane::CONFIRM_YES_NO));
}

TEST(InputDialog, ReturnsWhatWasTypedOrNothingWhenCancelled) {
    struct Case {
        const char* name;
        std::string title;
        std::string initial;
        QString typed;  // appended to the field
        int key;
        std::string expected;
    };
    // The typed text follows the initial value: "Grace" and " Hopper" give "Grace Hopper". In the
    // escaped row the field holds "Gracex", but the result is empty. Key_Return is the main key
    // and Key_Enter the one on the keypad; both must accept.
    const Case cases[] = {
        {"typed and Enter", "", "", "Ada Lovelace", Qt::Key_Return, "Ada Lovelace"},
        {"initial value kept", "Name", "Grace", "", Qt::Key_Return, "Grace"},
        {"initial value extended", "Name", "Grace", " Hopper", Qt::Key_Enter, "Grace Hopper"},
        {"escaped", "", "Grace", "x", Qt::Key_Escape, ""},
    };
    for (const Case& c : cases) {
        const std::string context = c.name;
        whenDialogOpens<QInputDialog>([c, context](QInputDialog* dialog) {
            EXPECT_EQ(c.title.empty() ? "Input" : c.title, dialog->windowTitle().toStdString())
                << context;
            EXPECT_EQ("Your name?", dialog->labelText().toStdString()) << context;
            // QInputDialog offers no access to its line edit, so the field is looked up among its
            // children.
            auto* field = dialog->findChild<QLineEdit*>();
            ASSERT_NE(nullptr, field) << context;
            EXPECT_EQ(c.initial, field->text().toStdString()) << context;
            field->setFocus();
            // Moves the cursor to the end and drops any selection. If the initial value were still
            // selected, the typed keys would replace it, leaving " Hopper" instead of "Grace
            // Hopper".
            field->end(false);
            QTest::keyClicks(field, c.typed);
            QTest::keyClick(field, static_cast<Qt::Key>(c.key));
        });
        EXPECT_EQ(c.expected,
                  GOptionPane::showInputDialog(nullptr, "Your name?", c.title, c.initial))
            << context;
    }
}

TEST(OptionDialog, MnemonicsTakeTheFirstFreeCharacterInUpToThreePasses) {
    struct Case {
        Vector<std::string> options;
        Vector<std::string> expected;
    };
    // An ampersand marks the character after it. In the second row "aaa" takes a, "aab" finds a
    // taken and uses b, "aac" uses c, and the last "aab" has no free letter and stays unmarked.
    // Case does not matter: after "yes" has taken y, "Yes" gets e. A real ampersand is doubled, so
    // "R&D" becomes "&R&&D".
    const Case cases[] = {
        {{"Yes", "Yet", "Cancel"}, {"&Yes", "Y&et", "&Cancel"}},
        {{"aaa", "aab", "aac", "aab"}, {"&aaa", "aa&b", "aa&c", "aab"}},
        {{"yes", "Yes"}, {"&yes", "Y&es"}},
        {{"ab", "ab", "ab"}, {"&ab", "a&b", "ab"}},
        {{"", "x"}, {"", "&x"}},
        {{"R&D", "Rent"}, {"&R&&D", "R&ent"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, GOptionPane::withMnemonics(c.options)) << c.options;
    }
}

TEST(OptionDialog, KeysMnemonicsEscapeAndClicksChooseAnOption) {
    struct Case {
        const char* name;
        std::function<void(QMessageBox*)> act;
        std::string expected;
    };
    // A letter chooses its option with or without Alt. Choosing Cancel gives the same empty result
    // as Escape or closing, so a caller cannot tell them apart.
    const Case cases[] = {
        {"key e", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_E); }, "Yet"},
        {"key y", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Y); }, "Yes"},
        {"Alt+E", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_E, Qt::AltModifier); },
         "Yet"},
        {"key c", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_C); }, ""},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, ""},
        {"close", [](QMessageBox* box) { box->close(); }, ""},
        {"click Yet", [](QMessageBox* box) { buttonNamed(box, "Yet")->click(); }, "Yet"},
        {"click Cancel", [](QMessageBox* box) { buttonNamed(box, "Cancel")->click(); }, ""},
    };
    for (const Case& c : cases) {
        const std::string context = c.name;
        whenDialogOpens<QMessageBox>([c, context](QMessageBox* box) {
            std::vector<std::string> texts;
            // Reads the labels raw instead of through buttonTexts, because the ampersands are what
            // is being checked. They also affect the order: "&" sorts before letters, so "Y&et"
            // comes last.
            for (QAbstractButton* button : box->buttons()) {
                texts.push_back(button->text().toStdString());
            }
            std::sort(texts.begin(), texts.end());
            EXPECT_EQ((std::vector<std::string>{"&Cancel", "&Yes", "Y&et"}), texts) << context;
            EXPECT_EQ("Select an option", box->windowTitle().toStdString()) << context;
            EXPECT_EQ("Which one?", box->text().toStdString()) << context;
            c.act(box);
        });
        // The result is the option as the caller wrote it, "Yet", without the mark shown on the
        // button.
        EXPECT_EQ(c.expected,
                  GOptionPane::showOptionDialog(nullptr, "Which one?", {"Yes", "Yet", "Cancel"}))
            << context;
    }
}

TEST(OptionDialog, EnterChoosesTheInitiallySelectedOption) {
    whenDialogOpens<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ("Pick", box->windowTitle().toStdString());
        QTest::keyClick(box, Qt::Key_Return);
    });
    // The selected option is the middle one, so a box that fell back to its first or last button
    // would fail.
    EXPECT_EQ("beta", GOptionPane::showOptionDialog(nullptr, "m", {"alpha", "beta", "gamma"},
                                                    "Pick", "beta"));
}

TEST(OptionDialog, WithoutACancelOptionEscapeStillChoosesNothing) {
    // Qt makes the only button of a message box its escape button, so Escape could pass for a
    // click on "only". The result must be empty all the same.
    whenDialogOpens<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ("", GOptionPane::showOptionDialog(nullptr, "m", {"only"}));
}

TEST(FileChooser, FilterPiecesAreTrimmedAndJoinedForTheToolkit) {
    struct Case {
        std::string filter;
        std::string expected;
    };
    // Commas separate the pieces and become ";;", the separator Qt expects. Spaces are trimmed
    // around a piece but kept inside it: "  a,b ,  c  " gives "a;;b;;c", while "Text (*.txt)"
    // stays as it is.
    const Case cases[] = {
        {"*.txt , *.dwo", "*.txt;;*.dwo"},
        {"Text (*.txt)", "Text (*.txt)"},
        {"  a,b ,  c  ", "a;;b;;c"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, GFileChooser::toToolkitFilter(c.filter)) << c.filter;
    }
}

// Types a name into the dialog's file-name field and presses Enter, as a user would.
void typeFileName(QFileDialog* dialog, const QString& name) {
    // This is the object name inside Qt's own file dialog, so the helper works only when that
    // dialog is shown and not the platform's native one.
    auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(nullptr, field);
    field->setFocus();
    // Only the bare name is typed. The dialog completes it with its current directory, so
    // "script.txt" comes back as a full path.
    QTest::keyClicks(field, name);
    QTest::keyClick(field, Qt::Key_Return);
}

// Gives each test a new directory of its own, so a file chosen or named in one test cannot affect
// another.
class FileChooserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A writable array, since mkdtemp replaces the X's in place with the unique part of the
        // name.
        char pattern[] = "/tmp/cvl-dialogs-test-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        dir = pattern;
        // An open dialog accepts only a file that exists, so there has to be one to choose. The
        // temporary stream closes it at once.
        std::ofstream(dir + "/script.txt") << "1\n";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string dir;
};

TEST_F(FileChooserTest, OpenStartsInTheDirectoryWithTheFiltersAndReturnsTheChoice) {
    // A local copy lets the lambda capture the string itself instead of the fixture.
    const std::string start = dir;
    whenDialogOpens<QFileDialog>([start](QFileDialog* dialog) {
        EXPECT_EQ("Load script", dialog->windowTitle().toStdString());
        // Compared as QDir values and not as text, so differences in how the path is written do
        // not matter.
        EXPECT_EQ(QDir(QString::fromStdString(start)), dialog->directory());
        // The single filter string passed below is split at its comma into two separate filters.
        EXPECT_EQ((QStringList{"Scripts (*.txt)", "All (*)"}), dialog->nameFilters());
        EXPECT_EQ(QFileDialog::AcceptOpen, dialog->acceptMode());
        typeFileName(dialog, "script.txt");
    });
    EXPECT_EQ(dir + "/script.txt", GFileChooser::showOpenDialog(nullptr, "Load script", dir,
                                                                "Scripts (*.txt), All (*)"));

    // Cancelling gives an empty string, which a caller can tell from a real choice because a
    // chosen path is never empty.
    whenDialogOpens<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_EQ("", GFileChooser::showOpenDialog(nullptr, "Load script", dir, "*.txt"));
}

TEST_F(FileChooserTest, SaveAcceptsANewNameAndCancelGivesNothing) {
    // The directory holds no "console.txt", so the dialog has no reason to ask about overwriting,
    // and Enter ends it directly.
    whenDialogOpens<QFileDialog>([](QFileDialog* dialog) {
        EXPECT_EQ(QFileDialog::AcceptSave, dialog->acceptMode());
        typeFileName(dialog, "console.txt");
    });
    EXPECT_EQ(dir + "/console.txt", GFileChooser::showSaveDialog(nullptr, "Save", dir, ""));

    whenDialogOpens<QFileDialog>(
        [](QFileDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    EXPECT_EQ("", GFileChooser::showSaveDialog(nullptr, "Save", dir, ""));
}

TEST(FontChooser, StartsFromTheGivenFontAndReturnsTheChoiceAsAFontString) {
    struct Case {
        const char* name;
        std::string initial;
        QFont chosen;  // set in the dialog before Enter; none for Escape
        bool accept;
        std::string expected;
    };
    // A font string is the family, then the style if there is one, then the size: bold at 20 gives
    // "DejaVu Sans Mono-bold-20", while a plain font has no style part.
    const Case cases[] = {
        {"bold 20", "DejaVu Sans Mono-14", QFont("DejaVu Sans Mono", 20, QFont::Bold), true,
         "DejaVu Sans Mono-bold-20"},
        {"italic 11", "DejaVu Sans Mono-14",
         [] {
             QFont f("DejaVu Serif", 11);
             f.setItalic(true);
             return f;
         }(),
         true, "DejaVu Serif-italic-11"},
        {"unchanged", "DejaVu Sans Mono-14", QFont(), true, "DejaVu Sans Mono-14"},
        {"escaped", "DejaVu Sans Mono-14", QFont("DejaVu Serif", 30), false, ""},
    };
    for (const Case& c : cases) {
        const std::string context = c.name;
        whenDialogOpens<QFontDialog>([c, context](QFontDialog* dialog) {
            EXPECT_EQ("Console font", dialog->windowTitle().toStdString()) << context;
            // The initial string is taken apart before the dialog opens: "DejaVu Sans Mono-14"
            // must arrive as a family and a point size of 14.
            EXPECT_EQ("DejaVu Sans Mono", dialog->currentFont().family().toStdString()) << context;
            EXPECT_EQ(14, dialog->currentFont().pointSize()) << context;
            // A default QFont means "leave the dialog alone", which tests that the initial font
            // comes back unchanged. The escaped row does set another font first, to show that it
            // is discarded.
            if (c.chosen != QFont()) {
                dialog->setCurrentFont(c.chosen);
            }
            QTest::keyClick(dialog, c.accept ? Qt::Key_Return : Qt::Key_Escape);
        });
        EXPECT_EQ(c.expected, GFontChooser::showDialog(nullptr, "Console font", c.initial))
            << context;
    }
}

TEST(ColorChooser, StartsFromTheGivenColorOrWhiteAndReturnsAColorString) {
    struct Case {
        const char* name;
        std::string initial;
        QRgb shown;
        QColor chosen;  // invalid: keep the shown color
        bool accept;
        std::string expected;
    };
    // Colors that have a name come back by name, so (255, 0, 0) gives "red", while others come
    // back as hexadecimal: 0x12, 0x34, 0x56 gives "#123456". Names are accepted in mixed case and
    // with an underscore, as "Light_Gray" shows.
    const Case cases[] = {
        {"no initial color is white", "", 0xFFFFFF, QColor(0x12, 0x34, 0x56), true, "#123456"},
        {"a named color", "Light_Gray", 0xBFBFBF, QColor(255, 0, 0), true, "red"},
        {"kept as shown", "#FFCF60", 0xFFCF60, QColor(), true, "#FFCF60"},
        {"escaped", "blue", 0x0000FF, QColor(0, 255, 0), false, ""},
    };
    for (const Case& c : cases) {
        const std::string context = c.name;
        whenDialogOpens<QColorDialog>([c, context](QColorDialog* dialog) {
            EXPECT_EQ("Text color", dialog->windowTitle().toStdString()) << context;
            // rgb() carries the alpha value in its top byte. The mask removes it, so 0xFFBFBFBF is
            // compared as 0xBFBFBF.
            EXPECT_EQ(c.shown, dialog->currentColor().rgb() & 0xFFFFFF) << context;
            // A default QColor is invalid and means "keep the color shown".
            if (c.chosen.isValid()) {
                dialog->setCurrentColor(c.chosen);
            }
            QTest::keyClick(dialog, c.accept ? Qt::Key_Return : Qt::Key_Escape);
        });
        EXPECT_EQ(c.expected, GColorChooser::showDialog(nullptr, "Text color", c.initial))
            << context;
    }
}

TEST(ColorChooser, AnInitialTextThatIsNoColorRaisesBeforeAnyDialogOpens) {
    // No watcher is set up, so a dialog opening here would block the test. The text has to be
    // converted, and refused, before that point.
    EXPECT_EQ("GColor::convertColorToRGB: Undefined color - \"chartreuse\"",
              errorMessageOf([] { GColorChooser::showDialog(nullptr, "", "chartreuse"); }));
}

TEST(DialogParent, WithoutAParentADialogOpensOverTheLatestWindow) {
    GWindow window(200, 100, false);
    QWidget* latest = nullptr;
    // Asked for on the GUI thread and stored through a reference, which is valid because the call
    // waits for the lambda to finish.
    GThread::runOnQtGuiThread([&latest] { latest = GWindow::getLastWindow(); });
    ASSERT_NE(nullptr, latest);
    whenDialogOpens<QMessageBox>([latest](QMessageBox* box) {
        // Passing a null parent does not leave the box without one: the most recent window is used
        // instead.
        EXPECT_EQ(latest, box->parentWidget());
        answer(box, "OK");
    });
    GOptionPane::showMessageDialog(nullptr, "over the window");
    // The same rule is checked for a second kind of dialog, which is opened by a different class.
    whenDialogOpens<QColorDialog>([latest](QColorDialog* dialog) {
        EXPECT_EQ(latest, dialog->parentWidget());
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    GColorChooser::showDialog(nullptr);
}

TEST(DialogChooser, RunsTheChosenEntryAndNothingOnCancel) {
    std::vector<std::string> ran;
    // The functions record their names and return different nonzero values, so the test can tell
    // which one ran and can distinguish both from the 0 of a cancelled choice.
    corvanecpplib::addMainFunction("alpha", [&ran] {
        ran.push_back("alpha");
        return 5;
    });
    corvanecpplib::addMainFunction("beta", [&ran] {
        ran.push_back("beta");
        return 6;
    });
    // The two names come from the registrations above, while Cancel is added by the chooser. It
    // sorts first because capitals precede small letters.
    auto expectChooser = [](QMessageBox* box) {
        EXPECT_EQ("Choose main function to run", box->windowTitle().toStdString());
        EXPECT_EQ("main functions available:", box->text().toStdString());
        EXPECT_EQ((std::vector<std::string>{"Cancel", "alpha", "beta"}), buttonTexts(box));
    };
    whenDialogOpens<QMessageBox>([expectChooser](QMessageBox* box) {
        expectChooser(box);
        answer(box, "beta");
    });
    // The chooser runs the selected function and passes its result on: 6 comes from "beta".
    EXPECT_EQ(6, corvanecpplib::chooseMainFunctionByDialog());
    whenDialogOpens<QMessageBox>([](QMessageBox* box) { answer(box, "Cancel"); });
    EXPECT_EQ(0, corvanecpplib::chooseMainFunctionByDialog());
    whenDialogOpens<QMessageBox>([](QMessageBox* box) { box->close(); });
    EXPECT_EQ(0, corvanecpplib::chooseMainFunctionByDialog());
    // Three dialogs were shown but one function ran, once. Cancelling and closing must not start
    // an entry.
    EXPECT_EQ(std::vector<std::string>{"beta"}, ran);
}

}  // namespace
