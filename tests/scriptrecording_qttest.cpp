// Recording a test in the console window: the File menu saves every line the
// program read as "input-N.txt" and everything shown as "expected-output-N.txt",
// proposing the next free number; a fresh run replaying the script with Ctrl+N
// then finds no differences, and proposes that script's number for its expected
// output. The fresh run is this executable again, started as a child process that
// runs only the replay. Runs offscreen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <string>

#include <unistd.h>

#include "console/gconsolewindow.h"
#include "console/gdiffgui.h"
#include "console/scriptfiles.h"
#include "graphics/gwindow.h"
#include "system/gthread.h"
#include "testsupport.h"
#include "widgets/gtextarea.h"

namespace {

using testsupport::waitUntil;

const char* const kReplayFolder = "CVL_REPLAY_FOLDER";

// The working folder: the replay's, or a fresh one for the recording.
const std::string& workFolder() {
    static const std::string dir = []() {
        if (const char* given = std::getenv(kReplayFolder)) {
            return std::string(given);
        }
        char pattern[] = "/tmp/scriptrecording-test-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        return std::string(made != nullptr ? made : "");
    }();
    return dir;
}

GConsoleWindow* console() {
    static GConsoleWindow* const window = []() {
        ::setenv("TMPDIR", workFolder().c_str(), 1);
        EXPECT_EQ(::chdir(workFolder().c_str()), 0);
        return GConsoleWindow::instance();
    }();
    return window;
}

bool shown(const std::string& part) {
    return console()->getTextArea()->getText().find(part) != std::string::npos;
}

// A small program: two prompts, both streams.
void program() {
    std::string name;
    std::cout << "Name? " << std::flush;
    std::getline(std::cin, name);
    std::cout << "Hello, " << name << "!" << std::endl;
    std::cerr << "Careful: numbers ahead" << std::endl;
    std::string number;
    std::cout << "Number? " << std::flush;
    std::getline(std::cin, number);
    std::cout << "Twice " << number << " is " << 2 * std::atoi(number.c_str()) << std::endl;
}

// Chooses the File menu item; its save-file dialog is checked for the proposed
// name and accepted as proposed (or cancelled, leaving the files as they are).
std::string saveThroughMenu(const char* item, bool accept = true) {
    std::string proposed;
    std::string folder;
    GThread::runOnQtGuiThread([&]() {
        auto* timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, [&, timer]() {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                return;
            }
            timer->stop();
            timer->deleteLater();
            auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
            proposed = field != nullptr ? field->text().toStdString() : "";
            folder = dialog->directory().absolutePath().toStdString();
            if (!accept) {
                dialog->reject();
            } else if (field != nullptr) {
                QTest::keyClick(field, Qt::Key_Return);
            }
        });
        timer->start(10);
        console()->getMenuItem("File", item)->trigger();
    });
    EXPECT_EQ(folder, QDir(QString::fromStdString(workFolder())).absolutePath().toStdString());
    return proposed;
}

TEST(ScriptRecording, SavedInputAndOutputReplayWithoutDifferences) {
    if (std::getenv(kReplayFolder) != nullptr) {
        GTEST_SKIP() << "the replay's own run";
    }
    // Numbers taken in any of the three places are skipped.
    std::ofstream(workFolder() + "/input-1.txt") << "taken\n";
    QDir(QString::fromStdString(workFolder())).mkdir("output");
    std::ofstream(workFolder() + "/output/expected-output-2.txt") << "taken\n";
    console();
    auto run = std::async(std::launch::async, program);
    ASSERT_TRUE(waitUntil([]() { return shown("Name? "); }));
    GThread::runOnQtGuiThread([]() {
        QWidget* text = console()->getTextArea()->getInternalWidget();
        QTest::keyClicks(text, "Ada");
        QTest::keyClick(text, Qt::Key_Return);
    });
    ASSERT_TRUE(waitUntil([]() { return shown("Number? "); }));
    // The second line is fed by a script.
    std::ofstream(workFolder() + "/feed.txt") << "21\n";
    console()->loadInputScript(workFolder() + "/feed.txt");
    ASSERT_EQ(run.wait_for(std::chrono::seconds(10)), std::future_status::ready);

    EXPECT_EQ(saveThroughMenu("Save Input as Script..."), "input-3.txt");
    EXPECT_EQ(saveThroughMenu("Save Output as Expected..."), "expected-output-3.txt");
    EXPECT_EQ(testsupport::readFile(workFolder() + "/input-3.txt"), "Ada\n21\n");
    EXPECT_EQ(testsupport::readFile(workFolder() + "/expected-output-3.txt"),
              "Name? Ada\nHello, Ada!\nCareful: numbers ahead\nNumber? 21\nTwice 21 is 42\n");
    std::remove((workFolder() + "/input-1.txt").c_str());
    std::remove((workFolder() + "/output/expected-output-2.txt").c_str());
    // Ctrl+3 must find the script by its exact name, in ./input, past names in "."
    // that only contain "input-3" and would feed other answers.
    QDir(QString::fromStdString(workFolder())).mkdir("input");
    std::rename((workFolder() + "/input-3.txt").c_str(),
                (workFolder() + "/input/input-3.txt").c_str());
    std::ofstream(workFolder() + "/input-3-old.txt") << "Bob\n5\n";
    std::ofstream(workFolder() + "/input-31.txt") << "Cy\n7\n";

    const testsupport::ChildResult replay = testsupport::runProgram(
        QCoreApplication::applicationFilePath().toStdString(),
        {"--gtest_filter=ScriptRecording.DISABLED_ReplayWithControlDigit",
         "--gtest_also_run_disabled_tests"},
        "", {std::string(kReplayFolder) + "=" + workFolder(), "QT_QPA_PLATFORM=offscreen"});
    EXPECT_TRUE(replay.exited && replay.status == 0) << replay.out << replay.err;
    EXPECT_NE(replay.out.find("[  PASSED  ] 1 test"), std::string::npos) << replay.out;
}

// Runs only as the child of the test above, in a fresh process; disabled in the
// suite's own run, so it is never skipped on the program thread, whose gtest
// records outlive it and show as leaks under the leak checker.
TEST(ScriptRecording, DISABLED_ReplayWithControlDigit) {
    if (std::getenv(kReplayFolder) == nullptr) {
        GTEST_SKIP() << "runs as the child of SavedInputAndOutputReplayWithoutDifferences";
    }
    console();
    GDiffGui* before = GDiffGui::getLastDialog();
    auto run = std::async(std::launch::async, program);
    ASSERT_TRUE(waitUntil([]() { return shown("Name? "); }));
    GThread::runOnQtGuiThread([]() {
        QTest::keyClick(console()->getTextArea()->getInternalWidget(), Qt::Key_3,
                        Qt::ControlModifier);
    });
    ASSERT_EQ(run.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    GDiffGui* dialog = nullptr;
    ASSERT_TRUE(waitUntil(
        [&]() {
            dialog = GDiffGui::getLastDialog();
            return dialog != nullptr && dialog != before;
        },
        10));
    EXPECT_EQ(dialog->getDifferencesArea()->getText(), "Differences:\nNo differences found");
    // The output of script 3 is proposed as script 3's expected output, the file that
    // is there already.
    EXPECT_EQ(saveThroughMenu("Save Output as Expected...", false), "expected-output-3.txt");
}

TEST(ScriptRecording, FileNamesAndNumbers) {
    EXPECT_EQ(scriptFileName(ScriptKind::Input, 12), "input-12.txt");
    EXPECT_EQ(scriptFileName(ScriptKind::ExpectedOutput, 3), "expected-output-3.txt");
    const struct {
        ScriptKind kind;
        const char* name;
        int number;
    } cases[] = {
        {ScriptKind::Input, "input-7.txt", 7},
        {ScriptKind::Input, "input-12.txt", 12},
        {ScriptKind::Input, "expected-output-7.txt", 0},
        {ScriptKind::ExpectedOutput, "expected-output-7.txt", 7},
        {ScriptKind::Input, "input-.txt", 0},
        {ScriptKind::Input, "input-07.txt", 0},
        {ScriptKind::Input, "input-7.txt.bak", 0},
        {ScriptKind::Input, "input-x7.txt", 0},
        {ScriptKind::Input, "my-input-7.txt", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scriptNumberOf(c.kind, c.name), c.number) << c.name;
    }
}

}  // namespace
