// GConsoleWindow's input scripts and output comparison: replaying a file of input
// lines as if typed, and comparing everything shown with an expected-output file.
#include <string>

#include "collections/vector.h"
#include "console/gconsolewindow.h"
#include "console/gdiffgui.h"
#include "console/scriptfiles.h"
#include "system/gthread.h"
#include "util/fileutils.h"
#include "util/stringutils.h"
#include "widgets/gfilechooser.h"

namespace {

const char* const kExpectedTitle = "Expected Output";
const char* const kStudentTitle = "Your Output";
const int kScriptPauseMs = 50;
const int kCompareDelayMs = 1000;

}  // namespace

void GConsoleWindow::loadInputScript(int number) {
    const NumberedScriptFiles files = findNumberedScriptFiles(number);
    if (!files.inputScript.empty() && !isShutdown()) {
        loadInputScript(files.inputScript);
        GThread::sleep(kScriptPauseMs);
    }
    if (!files.expectedOutput.empty()) {
        const std::string expectedFile = files.expectedOutput;
        GThread* thread = GThread::runInNewThreadAsync(
            [this, expectedFile]() {
                GThread::sleep(kCompareDelayMs);
                compareOutput(expectedFile);
            },
            "Compare Output");
        QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    }
}

void GConsoleWindow::loadInputScript(const std::string& filename) {
    std::string text;
    if (isShutdown() || filename.empty() || !isFile(filename) || !readEntireFile(filename, text)) {
        return;
    }
    // The split drops only what follows the last "\n": an empty line before it is an
    // answer (Enter to go on) like any other.
    const Vector<std::string> lines = stringSplit(stringReplace(text, "\r", ""), '\n');
    editor_->setInputScript(lines);
}

void GConsoleWindow::showInputScriptDialog() {
    if (isShutdown()) {
        return;
    }
    const std::string name =
        GFileChooser::showOpenDialog(getWidget(), "Select an input script file", "", "");
    if (!name.empty() && isFile(name)) {
        loadInputScript(name);
    }
}

void GConsoleWindow::showCompareOutputDialog() {
    if (isShutdown()) {
        return;
    }
    const std::string name =
        GFileChooser::showOpenDialog(getWidget(), "Select an expected output file", "", "");
    if (!name.empty() && isFile(name)) {
        compareOutput(name);
    }
}

void GConsoleWindow::compareOutput(const std::string& filename) {
    std::string expected;
    if (filename.empty() || !isFile(filename) || !readEntireFile(filename, expected)) {
        expected = "File not found: " + filename;
    }
    GDiffGui::showDialog(kExpectedTitle, expected, kStudentTitle, getAllOutput(), 0, false);
}
