// The console window as a program meets it: settings file at creation, the standard
// streams attached to it, typed lines read through std::cin, menus, the console
// functions, saving, and shutdown. One window per process, so the tests run in the
// order written and the shutdown test comes last. Runs offscreen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <string>
#include <thread>

#include <unistd.h>

#include "console/consoleapi.h"
#include "console/gconsolewindow.h"
#include "errorcapture.h"
#include "system/error.h"
#include "system/gthread.h"
#include "testsupport.h"
#include "textlook.h"
#include "widgets/gtextarea.h"

namespace {

using testsupport::waitUntil;

// A private settings directory, set up before the window is first created.
std::string settingsDirectory() {
    // The lambda runs once, on the first call, so later callers get the same directory. mkdtemp
    // writes the unique name over the six X's, which is why the pattern is a local array and not a
    // pointer to a literal.
    static const std::string dir = []() {
        char pattern[] = "/tmp/consolewindow-test-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        return std::string(made != nullptr ? made : "");
    }();
    return dir;
}

// Creates the window on first use. The environment variable, the working directory and the
// settings file have to be in place before instance() runs, because the font is read from the file
// at creation.
GConsoleWindow* console() {
    static GConsoleWindow* const window = []() {
        ::setenv("TMPDIR", settingsDirectory().c_str(), 1);
        // The menu finds its icons under "icons/" in the working directory.
        EXPECT_EQ(::chdir(CVL_RES_DIR), 0);
        // The stream is a temporary, destroyed at the end of the statement. That closes the file,
        // so its whole text is on disk before the window reads it.
        std::ofstream(settingsDirectory() + "/" + GConsoleWindow::CONFIG_FILE_NAME)
            << "# Corvane C++ library configuration file\n"
            << "#font=Serif-30\n"
            << "  Font=Monospace-14  \n"
            << "foreground=black\n";
        return GConsoleWindow::instance();
    }();
    return window;
}

GTextArea* area() {
    return console()->getTextArea();
}

// Sends one key press to the inner text widget. Qt allows widgets to be touched only on the GUI
// thread, while the tests run on the program thread, so the press is handed over.
void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    GThread::runOnQtGuiThread([k, mods]() {
        QTest::keyClick(area()->getInternalWidget(), static_cast<Qt::Key>(k), mods);
    });
}

// Captures the text by reference, which relies on runOnQtGuiThread returning only after the lambda
// has run.
void type(const std::string& text) {
    GThread::runOnQtGuiThread(
        [&text]() { QTest::keyClicks(area()->getInternalWidget(), QString::fromStdString(text)); });
}

// Searches the whole text shown, so output left by an earlier test counts too. Tests for which
// that matters empty the area first.
bool textContains(const std::string& part) {
    return area()->getText().find(part) != std::string::npos;
}

// Positions count characters from 0: in "abcbad\n", position 3 is the "b" of "bad".
QColor colorAt(int position) {
    return testsupport::textLookAt(*area(), position).color;
}

// Acts on the next modal dialog once it is shown (on the GUI thread).
void onNextDialog(std::function<void(QWidget*)> act) {
    // Has to be called before the call that opens the dialog, since that call blocks the program
    // thread until the dialog ends. The timer is made on the GUI thread, so it keeps ticking
    // inside the dialog's own event loop.
    GThread::runOnQtGuiThread([act]() {
        auto* timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, [timer, act]() {
            // There is no active modal widget until the dialog is shown, so earlier ticks do
            // nothing and the timer tries again 10 ms later.
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                // Stopped before act runs, so that events handled during act cannot start it a
                // second time. The timer is still emitting its signal here, hence deleteLater
                // instead of delete.
                timer->stop();
                timer->deleteLater();
                act(dialog);
            }
        });
        timer->start(10);
    });
}

// The next dialog must be a message box that holds the given standard button; both the cast and
// the lookup give null otherwise.
void answer(QMessageBox::StandardButton button) {
    onNextDialog(
        [button](QWidget* dialog) { qobject_cast<QMessageBox*>(dialog)->button(button)->click(); });
}

void escape() {
    onNextDialog([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
}

std::string settingsFile() {
    return settingsDirectory() + "/" + GConsoleWindow::CONFIG_FILE_NAME;
}

TEST(ConsoleWindow, SettingsFileSetsTheFontAndSkipsCommentLines) {
    // Shows two rules of the settings file at once: "#font=Serif-30" is skipped, and "
    // Font=Monospace-14  " is accepted despite its capital letter and outer spaces.
    EXPECT_EQ(console()->getFont(), "Monospace-14");
}

TEST(ConsoleWindow, OpensTitledWithTheTextAreaInTheCenter) {
    EXPECT_EQ(console()->getTitle(), "Console");
    EXPECT_TRUE(console()->isVisible());
    EXPECT_EQ(console()->getCloseOperation(), GWindow::CLOSE_HIDE);
    bool inside = false;
    GThread::runOnQtGuiThread(
        [&inside]() { inside = console()->getWidget()->isAncestorOf(area()->getWidget()); });
    EXPECT_TRUE(inside);
    EXPECT_FALSE(area()->isContextMenuEnabled());
    EXPECT_TRUE(area()->isLineWrap());
}

TEST(ConsoleWindow, StandardOutputShowsOnFlushAndErrorsInRed) {
    area()->setText("");
    // Without a flush the text stays in the stream's buffer, so the area must still lack it.
    std::cout << "abc";
    EXPECT_FALSE(textContains("abc"));
    std::cout.flush();
    EXPECT_EQ(area()->getText(), "abc");
    std::cerr << "bad" << std::endl;
    // Both streams write to the same text, one after the other: "abc" takes positions 0 to 2 and
    // "bad" starts at 3, the two places where the colors are checked.
    EXPECT_EQ(area()->getText(), "abcbad\n");
    EXPECT_EQ(colorAt(0), QColor(Qt::black));
    EXPECT_EQ(colorAt(3), QColor(Qt::red));
}

TEST(ConsoleWindow, StandardInputReadsTheTypedLine) {
    // The read blocks until a line is entered, so it runs on a thread of its own while this one
    // does the typing.
    auto reader = std::async(std::launch::async, []() {
        std::string line;
        // No flush is needed here: std::cin is tied to std::cout by default, so the read that
        // follows pushes the prompt out.
        std::cout << "Name? ";
        std::getline(std::cin, line);
        return line;
    });
    // Typing starts once the prompt is visible, so the typed name lands after it.
    ASSERT_TRUE(waitUntil([]() { return textContains("Name? "); }));
    type("Ada Lovelace");
    key(Qt::Key_Return);
    ASSERT_EQ(reader.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(reader.get(), "Ada Lovelace");
    // The record of output includes the echoed input, so prompt, name and line end stand together.
    EXPECT_NE(console()->getAllOutput().find("Name? Ada Lovelace\n"), std::string::npos);
}

TEST(ConsoleWindow, AnOverlongLineReachesTheReaderAsAnError) {
    const std::string longLine(4095, 'x');
    GThread::runOnQtGuiThread([&longLine]() {
        // Pasting brings in two complete lines at once, 4095 characters and then "after", and both
        // wait for the reads below. The clipboard, like the widgets, belongs to the GUI thread.
        QGuiApplication::clipboard()->setText(QString::fromStdString(longLine + "\nafter\n"));
    });
    key(Qt::Key_V, Qt::ControlModifier);
    std::string line;
    EXPECT_EQ(errorMessageOf([&line]() { std::getline(std::cin, line); }),
              "ConsoleStreambuf::underflow: String too long");
    // The stream carries on with the next line.
    std::cin.clear();
    // The failed read left an error state on std::cin. Had it not been cleared, this getline would
    // return at once without reading "after".
    std::getline(std::cin, line);
    EXPECT_EQ(line, "after");
}

TEST(ConsoleWindow, MenusCarryTheirShortcutsIconsAndStates) {
    // An empty key sequence means that the item must have no shortcut. Standard keys are used
    // where the platform decides the actual combination.
    const struct {
        const char* menu;
        const char* item;
        QKeySequence shortcut;
        bool enabled;
    } cases[] = {
        {"File", "Save", QKeySequence(QKeySequence::Save), true},
        {"File", "Save As...", QKeySequence(QKeySequence::SaveAs), true},
        {"File", "Print", QKeySequence(QKeySequence::Print), false},
        {"File", "Load Input Script...", QKeySequence(), true},
        {"File", "Save Input as Script...", QKeySequence(), true},
        {"File", "Save Output as Expected...", QKeySequence(), true},
        {"File", "Quit", QKeySequence(QKeySequence::Quit), true},
        {"Edit", "Copy", QKeySequence(QKeySequence::Copy), true},
        {"Edit", "Clear Console", QKeySequence(QStringLiteral("Ctrl+L")), true},
        {"Options", "Background Color...", QKeySequence(), true},
        {"Help", "About...", QKeySequence(QKeySequence::HelpContents), true},
        {"Help", "Check for Updates", QKeySequence(), true},
    };
    for (const auto& c : cases) {
        // Case names go into the messages: a trace scope on the program thread
        // leaves gtest's per-thread trace list behind when the process ends.
        const std::string what = std::string(c.menu) + "/" + c.item;
        QAction* action = console()->getMenuItem(c.menu, c.item);
        // Fatal on purpose, because the checks below dereference the action.
        ASSERT_NE(action, nullptr) << what;
        GThread::runOnQtGuiThread([&]() {
            EXPECT_EQ(action->shortcut(), c.shortcut) << what;
            EXPECT_EQ(action->isEnabled(), c.enabled) << what;
            EXPECT_FALSE(action->icon().isNull()) << what;
        });
    }
}

TEST(ConsoleWindow, OutputColorRecolorsWhatIsShown) {
    area()->setText("");
    std::cout << "old" << std::endl;
    setConsoleOutputColor("#008000");
    // Position 0 was printed before the color change, so this shows that existing text is
    // recolored. "old\n" fills positions 0 to 3, which makes 4 the first character of "new".
    EXPECT_EQ(colorAt(0), QColor(0, 128, 0));
    std::cout << "new" << std::endl;
    EXPECT_EQ(colorAt(4), QColor(0, 128, 0));
    // Black has to come back: later tests expect "foreground=black" in the saved settings.
    setConsoleOutputColor("black");
}

TEST(ConsoleWindow, SaveAsWritesTheWholeText) {
    area()->setText("");
    std::cout << "first line\nsecond line" << std::endl;
    const std::string file = settingsDirectory() + "/saved.txt";
    console()->saveAs(file);
    EXPECT_EQ(testsupport::readFile(file), "first line\nsecond line\n");
    // Save goes to the same file again.
    std::cout << "third" << std::endl;
    // Takes no name and reuses the one given to saveAs. The file is rewritten, not appended to, so
    // the first two lines appear once.
    console()->save();
    EXPECT_EQ(testsupport::readFile(file), "first line\nsecond line\nthird\n");
}

TEST(ConsoleWindow, LockedConsoleIgnoresSettings) {
    setConsoleFont("Monospace-14");
    setConsoleLocked(true);
    EXPECT_TRUE(isConsoleLocked());
    setConsoleFont("Serif-30");
    setConsoleWindowTitle("Changed");
    setConsoleEcho(true);
    // While locked, the setters leave the old values in place and raise no error.
    EXPECT_EQ(getConsoleFont(), "Monospace-14");
    EXPECT_EQ(getConsoleWindowTitle(), "Console");
    EXPECT_FALSE(getConsoleEcho());
    // Unlocking is needed for the tests that follow, and the font change after it shows that
    // settings work again.
    setConsoleLocked(false);
    setConsoleFont("Serif-30");
    EXPECT_EQ(getConsoleFont(), "Serif-30");
    setConsoleFont("Monospace-14");
}

TEST(ConsoleWindow, ControlPlusMinusAndZeroChangeTheFont) {
    // The steps build on each other: 14 goes up to 15, down to 14 and 13, and Ctrl+0 then gives
    // 12, not the 14 the test started from.
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        const char* font;
    } steps[] = {
        {Qt::Key_Equal, Qt::ControlModifier, "Monospace-15"},
        {Qt::Key_Minus, Qt::ControlModifier, "Monospace-14"},
        {Qt::Key_Minus, Qt::ControlModifier, "Monospace-13"},
        {Qt::Key_0, Qt::ControlModifier, "Monospace-12"},
    };
    for (const auto& step : steps) {
        key(step.key, step.mods);
        EXPECT_EQ(getConsoleFont(), step.font);
    }
    setConsoleFont("Monospace-14");
}

TEST(ConsoleWindow, ClearWithClearingDisabledPrintsTheClearedLine) {
    area()->setText("");
    std::cout << "kept" << std::endl;
    setConsoleClearEnabled(false);
    clearConsole();
    // The old text survives, and the marker line is added below it in place of clearing.
    EXPECT_EQ(area()->getText(),
              std::string("kept\n") + corvanecpplib::ConsoleEditor::kClearedLine + "\n");
    setConsoleClearEnabled(true);
    clearConsole();
    EXPECT_EQ(area()->getText(), "");
}

TEST(ConsoleWindow, SavingTheConfigurationAsksFirst) {
    const std::string original = testsupport::readFile(settingsFile());
    // Arranged before the save, which blocks on its question until the box is answered.
    answer(QMessageBox::No);
    console()->saveConfiguration(true);
    EXPECT_EQ(testsupport::readFile(settingsFile()), original);

    answer(QMessageBox::Yes);
    console()->saveConfiguration(true);
    // Yes replaces the whole file: the commented-out font line is gone and the background, absent
    // before, is written out.
    EXPECT_EQ(testsupport::readFile(settingsFile()),
              "# Corvane C++ library configuration file\nbackground=white\nforeground=black\n"
              "font=Monospace-14\n");
}

// The replay speed a watched search keeps in the same file is not the console's
// to drop when it saves its own settings.
TEST(ConsoleWindow, SavingTheConfigurationKeepsTheReplaySpeed) {
    GConsoleWindow* const window = console();  // made first: it writes a file of its own
    {
        // The inner block closes the stream, so the content is on disk before the window saves.
        std::ofstream out(settingsFile(), std::ios::trunc);
        out << "font=Serif-9\nwatchspeed=32\n";
    }
    // With false no question is asked, so no answer is arranged.
    window->saveConfiguration(false);
    // The file's "Serif-9" gives way to the font in use, while the watchspeed line is carried over
    // to the end.
    EXPECT_EQ(testsupport::readFile(settingsFile()),
              "# Corvane C++ library configuration file\nbackground=white\nforeground=black\n"
              "font=Monospace-14\nwatchspeed=32\n");
    // Left as the console's own settings alone, for the tests after this one.
    std::ofstream(settingsFile(), std::ios::trunc).close();
    // The emptied file has no watchspeed line to carry over, so this writes the console's three
    // settings alone.
    window->saveConfiguration(false);
}

TEST(ConsoleWindow, CancelledFontAndColorDialogsChangeNothing) {
    const std::string saved = testsupport::readFile(settingsFile());
    const struct {
        const char* name;
        std::function<void()> show;
    } dialogs[] = {
        {"font", []() { console()->showFontDialog(); }},
        {"background", []() { console()->showColorDialog(true); }},
        {"text color", []() { console()->showColorDialog(false); }},
    };
    for (const auto& d : dialogs) {
        // Has to precede show(), which returns only after the dialog has ended.
        escape();
        d.show();
        EXPECT_EQ(console()->getFont(), "Monospace-14") << d.name;
        EXPECT_EQ(console()->getBackground(), "white") << d.name;
        EXPECT_EQ(console()->getOutputColor(), "black") << d.name;
        // A cancelled dialog must not save either, so the file is compared as well as the live
        // values.
        EXPECT_EQ(testsupport::readFile(settingsFile()), saved) << d.name;
    }
}

TEST(ConsoleWindow, ShutdownTwiceCompletesTheTitleOnceAndGivesBackTheStreams) {
    // Kept for comparison only: after shutdown, the streams must no longer point at this buffer.
    std::streambuf* const consoleBuffer = std::cout.rdbuf();
    console()->shutdown();
    // The second call must change nothing; otherwise the title would gain a second "[completed]".
    console()->shutdown();
    EXPECT_EQ(console()->getTitle(), "Console [completed]");
    EXPECT_NE(std::cout.rdbuf(), consoleBuffer);
    EXPECT_NE(std::cin.rdbuf(), consoleBuffer);
    EXPECT_FALSE(area()->isEditable());
    // Input after shutdown is ignored and reads return at once.
    const std::string before = area()->getText();
    type("late");
    key(Qt::Key_Return);
    EXPECT_EQ(area()->getText(), before);
    // Returns empty instead of waiting for an Enter that can no longer arrive.
    EXPECT_EQ(console()->readLine(), "");
    // Settings are frozen.
    setConsoleEcho(true);
    EXPECT_FALSE(getConsoleEcho());
}

}  // namespace
