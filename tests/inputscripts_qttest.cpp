// Input scripts and output comparison in the console window, as a user meets them:
// Ctrl+3 feeds "input-3.txt" to a running program that reads it, and about a second
// later the comparison window lists the differences from "expected-output-3.txt".
// One console per process, so the tests share it. Runs offscreen.
#include <gtest/gtest.h>

#include <QColor>
#include <QMainWindow>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "console/gconsolewindow.h"
#include "console/gdiffgui.h"
#include "graphics/gwindow.h"
#include "system/gthread.h"
#include "testsupport.h"
#include "textlook.h"
#include "widgets/gtextarea.h"

namespace {

using testsupport::waitUntil;

// A private working directory (with the scripts) and settings directory, made before
// the console is first created.
const std::string& workDirectory() {
    // Runs once, on the first call, so every later caller gets the same directory. mkdtemp
    // overwrites the X's in place, hence a writable array and not a pointer to a literal; if it
    // fails the path is empty.
    static const std::string dir = []() {
        char pattern[] = "/tmp/inputscripts-test-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        return std::string(made != nullptr ? made : "");
    }();
    return dir;
}

void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary mode keeps \r\n and zero bytes exactly as the test gives them. The temporary stream
    // closes at the end of the statement, so the file is complete before a script is loaded from
    // it.
    std::ofstream(path, std::ios::binary) << text;
}

GConsoleWindow* console() {
    // The environment and working directory are set inside the initializer, ahead of instance(),
    // so tests must reach the console through this function and not through GConsoleWindow
    // directly.
    static GConsoleWindow* const window = []() {
        ::setenv("TMPDIR", workDirectory().c_str(), 1);
        EXPECT_EQ(::chdir(workDirectory().c_str()), 0);
        return GConsoleWindow::instance();
    }();
    return window;
}

void pressCtrl(int digit) {
    // Qt widgets may only be touched on the GUI thread, while the tests run on the program's
    // thread. Digit key codes are consecutive, so digit must be 0 to 9: Key_0 + 3 is Key_3.
    GThread::runOnQtGuiThread([digit]() {
        QTest::keyClick(console()->getTextArea()->getInternalWidget(),
                        static_cast<Qt::Key>(Qt::Key_0 + digit), Qt::ControlModifier);
    });
}

std::string readLineFromProgram() {
    // Stays empty when the read fails, so an empty result means either an empty line or ended
    // input.
    std::string line;
    std::getline(std::cin, line);
    return line;
}

// Color and weight of the console text at the first occurrence of part.
void lookOf(const std::string& part, QColor& color, bool& bold) {
    const testsupport::TextLook look = testsupport::textLookOf(*console()->getTextArea(), part);
    color = look.color;
    bold = look.bold;
}

GDiffGui* waitForNewDialog(GDiffGui* before) {
    GDiffGui* dialog = nullptr;
    waitUntil(
        [&]() {
            dialog = GDiffGui::getLastDialog();
            return dialog != nullptr && dialog != before;
        },
        10);
    // After a timeout dialog still holds the last value polled, which is the old window or null;
    // both give null here.
    return dialog != before ? dialog : nullptr;
}

TEST(InputScripts, CtrlDigitFeedsTheScriptAndComparesAboutASecondLater) {
    writeFile(workDirectory() + "/input/input-3.txt", "Ada\r\n42\r\n");
    // The expected text includes the typed answers, because the console's echo of each input line
    // is part of the compared output.
    writeFile(workDirectory() + "/input/expected-output-3.txt",
              "Name? Ada\nAge? 42\nHello, Ada!\n");
    console()->clearConsole();
    // Must be read before the key press; taken later, it could already be the new window and the
    // wait would never end in success.
    GDiffGui* before = GDiffGui::getLastDialog();

    std::cout << "Name? " << std::flush;
    // Taken before the key press, and opened after the window is seen, so the measured gap can
    // only overstate the delay. That makes a lower bound of 900 ms a fair check of a delay of
    // about a second.
    const auto pressed = std::chrono::steady_clock::now();
    pressCtrl(3);
    EXPECT_EQ(readLineFromProgram(), "Ada");
    std::cout << "Age? " << std::flush;
    EXPECT_EQ(readLineFromProgram(), "42");
    std::cout << "Hello, Grace!" << std::endl;

    QColor color;
    bool bold = false;
    lookOf("Ada", color, bold);
    EXPECT_EQ(color, QColor("blue"));
    EXPECT_TRUE(bold);

    GDiffGui* dialog = waitForNewDialog(before);
    ASSERT_NE(dialog, nullptr);
    const auto opened = std::chrono::steady_clock::now();
    EXPECT_GE(opened - pressed, std::chrono::milliseconds(900));
    EXPECT_EQ(dialog->getWindow()->getTitle(), "Compare Output");
    EXPECT_TRUE(dialog->getWindow()->isVisible());
    EXPECT_EQ(dialog->getDifferencesArea()->getText(),
              "Differences:\nLine 3 does not match\nEXPECTED < Hello, Ada!\n"
              "STUDENT  > Hello, Grace!");
    EXPECT_EQ(dialog->getLeftArea()->getText(),
              "   Expected Output:\n1  Name? Ada\n2  Age? 42\n3  Hello, Ada!");
    EXPECT_EQ(dialog->getRightArea()->getText(),
              "   Your Output:\n1  Name? Ada\n2  Age? 42\n3  Hello, Grace!");
}

TEST(InputScripts, AMissingExpectedFileListsEverythingAsDifferent) {
    console()->clearConsole();
    GDiffGui* before = GDiffGui::getLastDialog();
    std::cout << "Just this" << std::endl;
    console()->compareOutput("no-such-expected-output.txt");
    GDiffGui* dialog = waitForNewDialog(before);
    ASSERT_NE(dialog, nullptr);
    // Everything the console showed so far (clearing keeps it) is listed as different.
    std::string listed;
    std::string shown = console()->getAllOutput();
    int count = 0;
    // Splits like a line reader: "a\nb\n" gives "a" (start 0, end 1) and "b" (start 2, end 3),
    // then start is 4, the size, so the final newline adds no empty line. Without a final newline
    // end is npos and substr stops at the end of the text.
    for (std::size_t start = 0; start < shown.size();) {
        const std::size_t end = shown.find('\n', start);
        listed += "\nSTUDENT  > " + shown.substr(start, end - start);
        ++count;
        start = end == std::string::npos ? shown.size() : end + 1;
    }
    // The heading expected below names a range, 1-count. This test prints a single line, so an
    // earlier test in the same process must have printed too.
    ASSERT_GT(count, 1);
    EXPECT_EQ(dialog->getDifferencesArea()->getText(),
              "Differences:\nLine 1 changed to student line 1-" + std::to_string(count) +
                  "\nEXPECTED < File not found: no-such-expected-output.txt" + listed);
}

TEST(InputScripts, ComparisonWindowColorsKeepsScrollingInStepAndClosesOnEscape) {
    std::string expected;
    std::string actual;
    for (int i = 1; i <= 300; ++i) {
        expected += "line " + std::to_string(i) + "\n";
        actual += (i == 150 ? std::string("other") : "line " + std::to_string(i)) + "\n";
    }
    GDiffGui* before = GDiffGui::getLastDialog();
    GDiffGui::showDialog("Expected Output", expected, "Your Output", actual);
    GDiffGui* dialog = waitForNewDialog(before);
    ASSERT_NE(dialog, nullptr);

    // Differences: expected lines green, student lines red; line numbers gray.
    const QColor expectedColor =
        testsupport::textLookOf(*dialog->getDifferencesArea(), "EXPECTED <").color;
    const QColor studentColor =
        testsupport::textLookOf(*dialog->getDifferencesArea(), "STUDENT  >").color;
    const QColor numberColor = testsupport::textLookOf(*dialog->getLeftArea(), "150  line").color;
    EXPECT_EQ(expectedColor, QColor("#009900"));
    EXPECT_EQ(studentColor, QColor("#bb0000"));
    EXPECT_EQ(numberColor, QColor("#888888"));

    GTextArea* left = dialog->getLeftArea();
    GTextArea* right = dialog->getRightArea();
    // With no scroll range both sides would sit at 0 and the check below would pass without any
    // syncing.
    ASSERT_GT(left->getScrollMaximum(), 0);
    left->setScrollValue(left->getScrollMaximum() / 2);
    EXPECT_TRUE(waitUntil([&]() { return right->getScrollValue() == left->getScrollValue(); }));
    right->setScrollValue(7);
    EXPECT_TRUE(waitUntil([&]() { return left->getScrollValue() == 7; }));

    GThread::runOnQtGuiThread(
        [&]() { QTest::keyClick(right->getInternalWidget(), Qt::Key_Escape); });
    EXPECT_TRUE(waitUntil([&]() { return !dialog->getWindow()->isVisible(); }));
}

TEST(InputScripts, NothingIsLoadedWhenNoScriptMatches) {
    console()->clearConsole();
    GDiffGui* before = GDiffGui::getLastDialog();
    pressCtrl(8);
    console()->loadInputScript("no-such-script.txt");
    // Nothing was queued: the next line comes from a script loaded afterwards.
    writeFile(workDirectory() + "/later.txt", "from later\n");
    console()->loadInputScript(workDirectory() + "/later.txt");
    // Had either call above queued a line, this read would return that line first.
    EXPECT_EQ(readLineFromProgram(), "from later");
    EXPECT_EQ(GDiffGui::getLastDialog(), before);
}

TEST(InputScripts, BinaryAndOverlongScriptLinesAreHandledLikeTypedOnes) {
    // The explicit length 6 counts a, \0, b, \xff, \r and \n; without it the string would end at
    // the zero byte.
    writeFile(workDirectory() + "/binary.txt", std::string("a\0b\xff\r\n", 6) + "next\n");
    console()->loadInputScript(workDirectory() + "/binary.txt");
    EXPECT_EQ(readLineFromProgram(), std::string("a\0b\xff", 4));
    EXPECT_EQ(readLineFromProgram(), "next");

    writeFile(workDirectory() + "/long.txt", std::string(5000, 'x') + "\nshort\n");
    console()->loadInputScript(workDirectory() + "/long.txt");
    std::string message;
    try {
        // getline catches what the stream buffer throws and rethrows it only if cin's exception
        // mask includes badbit, so the message arriving here depends on that mask too.
        readLineFromProgram();
    } catch (const std::exception& ex) {
        message = ex.what();
    }
    // The failed read left badbit set, and until it is cleared every later read in this process
    // would fail.
    std::cin.clear();
    EXPECT_EQ(message, "ConsoleStreambuf::underflow: String too long");
}

TEST(InputScripts, EmptyLinesAreAnswersTheLastOneToo) {
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"first\n\n", {"first", ""}},
        {"\n", {""}},
        {"a\r\n\r\nb", {"a", "", "b"}},
    };
    for (const auto& c : cases) {
        writeFile(workDirectory() + "/blanks.txt", c.text);
        console()->loadInputScript(workDirectory() + "/blanks.txt");
        for (const std::string& expected : c.lines) {
            // Reads on another thread, because a script with too few lines would block the read
            // and hang the test.
            auto reader = std::async(std::launch::async, readLineFromProgram);
            const bool fromScript = waitUntil([&]() {
                return reader.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            });
            if (!fromScript) {  // the script ran short: type a line to free the reader
                // The reader has to finish even on failure, as reader.get() below waits for it.
                GThread::runOnQtGuiThread([]() {
                    QWidget* area = console()->getTextArea()->getInternalWidget();
                    QTest::keyClicks(area, "typed");
                    QTest::keyClick(area, Qt::Key_Return);
                });
            }
            EXPECT_TRUE(fromScript) << c.text;
            EXPECT_EQ(expected, reader.get()) << c.text;
        }
    }
}

// Last: the console stays shut down for the rest of the process.
TEST(InputScripts, ScriptsLoadedAfterShutdownDoNothing) {
    GDiffGui* before = GDiffGui::getLastDialog();
    console()->shutdown();
    writeFile(workDirectory() + "/after.txt", "ignored\n");
    console()->loadInputScript(workDirectory() + "/after.txt");
    // Uses the input-3.txt and expected-output-3.txt that the first test left in the working
    // directory.
    pressCtrl(3);
    EXPECT_EQ(readLineFromProgram(), "");
    EXPECT_FALSE(console()->getAllOutput().find("ignored") != std::string::npos);
    // The expected-output file is still compared, as the comparison reads no input.
    EXPECT_NE(waitForNewDialog(before), nullptr);
}

}  // namespace
