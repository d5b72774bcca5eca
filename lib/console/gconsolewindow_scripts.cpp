// GConsoleWindow's input scripts and output comparison: replaying a file of input
// lines as if typed, and comparing everything shown with an expected-output file.
#include <fstream>
#include <string>

#include "collections/vector.h"
#include "console/gconsolewindow.h"
#include "console/gdiffgui.h"
#include "console/scriptfiles.h"
#include "system/gthread.h"
#include "util/fileutils.h"
#include "widgets/gfilechooser.h"
#include "widgets/goptionpane.h"

namespace {

const char* const kExpectedTitle = "Expected Output";
const char* const kStudentTitle = "Your Output";
const int kScriptPauseMs = 50;
const int kCompareDelayMs = 1000;

}  // namespace

// The two halves are independent. A number that has only an expected-output file still starts a
// comparison, and one that has only an input script just queues its lines. After shutdown no input
// is queued, but the comparison still runs.
void GConsoleWindow::loadInputScript(int number) {
    const NumberedScriptFiles files = findNumberedScriptFiles(number);
    if (!files.inputScript.empty() && !isShutdown()) {
        // Its expected output, saved next, is proposed under the same number.
        lastScriptNumber_ = number;
        loadInputScript(files.inputScript);
        GThread::sleep(kScriptPauseMs);
    }
    if (!files.expectedOutput.empty()) {
        const std::string expectedFile = files.expectedOutput;
        // The comparison takes whatever the window shows when the 1000 ms delay ends, so text
        // printed later is not in it. The file name is captured by value because this function
        // returns long before the thread uses it; the captured window is never destroyed.
        GThread* thread = GThread::runInNewThreadAsync(
            [this, expectedFile]() {
                GThread::sleep(kCompareDelayMs);
                compareOutput(expectedFile);
            },
            "Compare Output");
        // The thread sleeps before it does anything else, so it is still running when this
        // connection is made. A finished signal sent earlier would be missed and the thread object
        // never deleted.
        QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    }
}

void GConsoleWindow::loadInputScript(const std::string& filename) {
    std::string text;
    std::string problem;
    // The tests run left to right, so the file is read only for an open window and a non-empty
    // name. An empty problem below therefore means there is nothing to report, and the call ends
    // silently.
    if (isShutdown() || filename.empty() || !readInputScript(filename, text, problem)) {
        if (!problem.empty() && !isShutdown()) {
            editor_->println(problem, true);
        }
        return;
    }
    editor_->setInputScript(inputScriptLines(text));
}

void GConsoleWindow::showInputScriptDialog() {
    if (isShutdown()) {
        return;
    }
    const std::string name =
        GFileChooser::showOpenDialog(getWidget(), "Select an input script file", "", "");
    // A cancelled dialog and a name that is not a file both end here without a message.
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
    const std::string expected = readExpectedOutput(filename);
    GDiffGui::showDialog(kExpectedTitle, expected, kStudentTitle, getAllOutput(), 0, false);
}

namespace {

const char* const kSaveInputTitle = "Save the input as a script";
const char* const kSaveExpectedTitle = "Save the output as expected output";
const char* const kCouldNotSave = "Could not save to ";

// Replaces the whole file, in binary so that each "\n" is written unchanged. The stream is closed
// before it is tested because buffered text may reach the disk only then, and a failure at that
// point must count too.
bool writeText(const std::string& name, const std::string& text) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

bool GConsoleWindow::saveInputScript(const std::string& filename) {
    std::string name = filename;
    int number = 0;
    if (name.empty()) {
        number = nextFreeScriptNumber(ScriptKind::Input, 0);
        name = GFileChooser::showSaveDialog(
            getWidget(), kSaveInputTitle,
            getAbsolutePath(scriptFileName(ScriptKind::Input, number)), "");
    }
    if (name.empty()) {
        return false;
    }
    std::string text;
    // Each line gets its own "\n", the last one included: "3" and "yes" become "3\nyes\n". With no
    // lines entered the file is written empty.
    for (const std::string& line : editor_->getEnteredLines()) {
        text += line + "\n";
    }
    if (!writeText(name, text)) {
        GOptionPane::showMessageDialog(getWidget(), kCouldNotSave + name, kSaveInputTitle,
                                       GOptionPane::ERROR_MESSAGE);
        return false;
    }
    // Taken from the name really written, not from the number proposed, since the user may have
    // picked another in the dialog or the caller may have passed a name.
    lastScriptNumber_ = scriptNumberOf(ScriptKind::Input, getTail(name));
    return true;
}

bool GConsoleWindow::saveExpectedOutput(const std::string& filename) {
    std::string name = filename;
    if (name.empty()) {
        // The output of a script just saved or played is that script's expected output,
        // even when an older one is there to be replaced.
        const int number = lastScriptNumber_ > 0
                               ? lastScriptNumber_
                               : nextFreeScriptNumber(ScriptKind::ExpectedOutput, 0);
        // After input script 3 was saved or played, the proposal carries the number 3. Saving does
        // not change lastScriptNumber_, so a second save proposes the same file again.
        name = GFileChooser::showSaveDialog(
            getWidget(), kSaveExpectedTitle,
            getAbsolutePath(scriptFileName(ScriptKind::ExpectedOutput, number)), "");
    }
    if (name.empty()) {
        return false;
    }
    if (!writeText(name, getAllOutput())) {
        GOptionPane::showMessageDialog(getWidget(), kCouldNotSave + name, kSaveExpectedTitle,
                                       GOptionPane::ERROR_MESSAGE);
        return false;
    }
    return true;
}
