// Start-up and shutdown seen from outside: each case that starts the library runs
// in a child process, since the GUI thread and the program thread are recorded
// once per process.
#include <gtest/gtest.h>

#include <QThread>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "console/gconsolewindow.h"
#include "system/consolestate.h"
#include "system/error.h"
#include "system/gthread.h"
#include "system/libraryexit.h"
#include "system/mainregistry.h"
#include "system/projectversion.h"
#include "system/qtgui.h"
#include "system/startup.h"
#include "testsupport.h"

namespace {

using testsupport::ChildResult;
using testsupport::runInChild;

// Runs the library's entry in a child with the given program main, the way the
// process entry defined by console/console.h does.
ChildResult runLibraryInChild(int (*programMain)(), bool consoleEnabled,
                              const std::string& input = "") {
    // The settings are made inside the lambda so that they take effect in the child and the test
    // process keeps its own. The child's output and way of ending come back in the ChildResult.
    return runInChild(
        [programMain, consoleEnabled]() {
            // Set before runLibraryMain because Qt reads this variable when its application object
            // is built. The final 1 replaces an inherited value, so the case needs no display.
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            corvanecpplib::setConsoleEnabled(consoleEnabled);
            // Qt keeps referring to argc and argv, so the name is a writable array in the frame
            // that calls runLibraryMain. The count of 1 leaves out the closing nullptr.
            char name[] = "startup_test";
            char* argv[] = {name, nullptr};
            corvanecpplib::runLibraryMain(1, argv, programMain);
        },
        input);
}

// Reports from inside main which thread it runs on. The returned 3 differs from the usual 0 and 1,
// so the test can trace the exit status back to this return.
int mainReturningThree() {
    std::cout << "program thread: " << QThread::currentThread()->objectName().toStdString()
              << std::endl;
    std::cout << "GUI thread: " << GThread::getGuiThread()->objectName().toStdString() << std::endl;
    std::cout << "is program thread: " << GThread::isProgramThread() << std::endl;
    return 3;
}

TEST(Startup, MainRunsOnTheProgramThreadAndItsStatusEndsTheProcess) {
    // Without a console window nothing else could end the process after main.
    const ChildResult result = runLibraryInChild(mainReturningThree, false);
    // The bool prints as 1 because std::boolalpha is not set. The text is compared whole, so one
    // extra line on standard output would fail the case.
    EXPECT_EQ("program thread: Main (student)\nGUI thread: Qt GUI Thread\nis program thread: 1\n",
              result.out);
    EXPECT_EQ("", result.err);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(3, result.status);
}

// Prints, then leaves a helper that closes the console (as the user would) once
// the program has completed: its thread has finished, so the console's shutdown
// after main (title, then the streams given back) is over. The title alone is set
// first, while std::cout may still be the console's.
int mainPrintingThenClosedByTheUser() {
    std::cout << "shown in the console" << std::endl;
    // The helper must be detached, not joined: it waits for the program thread to finish, and that
    // thread cannot finish until this main has returned.
    std::thread([]() {
        GConsoleWindow* console = GConsoleWindow::instance();
        QThread* const program = GThread::getProgramThread();
        // Only a safety net against a broken shutdown, far beyond any loaded machine.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        // Polls every 5 ms. If the deadline passes, the loop still ends and the helper goes on to
        // close the console, so the child is not left waiting for a user.
        while (!program->isFinished() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::cout << "title: " << console->getTitle() << std::endl;
        console->close();
    }).detach();
    // The test expects status 0, so this 3 shows that main's result is not what the process ends
    // with when a console is open.
    return 3;
}

TEST(Startup, ConsoleStaysOpenAfterMainUntilClosedThenTheStatusIsZero) {
    // The console echoes to the process's own output; closing it ends the process.
    const ChildResult result = runLibraryInChild(mainPrintingThenClosedByTheUser, true);
    // The order of the two lines is fixed, since the helper prints the title only after its wait
    // for the program thread.
    EXPECT_EQ("shown in the console\ntitle: Console [completed]\n", result.out);
    // The offscreen platform may warn about window features it lacks; no failure report.
    EXPECT_EQ(std::string::npos, result.err.find("***")) << result.err;
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(0, result.status);
}

// All three variables are removed, because one inherited from the tester's session could decide
// the platform and hide the library's own choice.
TEST(Startup, ConsoleLessProgramPicksTheOffscreenPlatformWithoutADisplay) {
    const ChildResult result = runInChild([] {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("QT_QPA_PLATFORM");
        corvanecpplib::setConsoleEnabled(false);
        char name[] = "startup_test";
        char* argv[] = {name, nullptr};
        corvanecpplib::runLibraryMain(1, argv, [] {
            // Read inside the program's main, so the test also shows that the choice is already in
            // the environment by the time main runs.
            std::cout << qgetenv("QT_QPA_PLATFORM").toStdString() << std::endl;
            return 4;
        });
    });
    EXPECT_EQ("offscreen\n", result.out);
    EXPECT_EQ("", result.err);
    EXPECT_EQ(4, result.status);
}

int mainThrowing() {
    // std::endl flushes here, which matters because the process ends by SIGABRT and an abort does
    // not flush buffered output.
    std::cout << "working" << std::endl;
    // No return statement follows because error leaves by throwing an ErrorException.
    error("Queue::dequeue: Attempting to dequeue an empty queue");
}

TEST(Startup, AnExceptionEscapingMainIsReportedAndEndsTheProcess) {
    const ChildResult result = runLibraryInChild(mainThrowing, false);
    // Splits the fixed report text from the stack listing, so the report can be compared exactly
    // and the frames can be checked on their own.
    const testsupport::ReportParts parts = testsupport::splitStackListing(result.err);
    EXPECT_EQ("working\n", result.out);
    EXPECT_EQ(
        "\n***\n*** CORVANE C++ LIBRARY \n*** An ErrorException occurred during program "
        "execution: \n*** Queue::dequeue: Attempting to dequeue an empty queue\n***\n",
        parts.report);
    const auto frames = testsupport::listedFrames(parts.listing);
    // ASSERT stops the test here on an empty listing, since frames[0] below would otherwise read
    // past the end.
    ASSERT_FALSE(frames.empty()) << result.err;
    EXPECT_EQ("(anonymous namespace)::mainThrowing()", frames[0].function);
    // With exited false, status holds the number of the signal that ended the child, not an exit
    // code.
    EXPECT_FALSE(result.exited);
    EXPECT_EQ(SIGABRT, result.status);
}

// Kept out of line so that it has a frame of its own, which the test expects to find first in the
// listing.
__attribute__((noinline)) void failOnGuiThread() {
    error("GWindow::add: failing on the GUI thread");
}

// Queues failing work from the program thread. The line after the call would appear in the output
// if the call came back normally, and the test expects no output.
int mainFailingOnTheGuiThread() {
    GThread::runOnQtGuiThread([] { failOnGuiThread(); });
    std::cout << "not reached" << std::endl;
    return 0;
}

TEST(Startup, AnExceptionFromQueuedGuiWorkIsReportedAndNothingHangs) {
    const ChildResult result = runLibraryInChild(mainFailingOnTheGuiThread, false);
    const testsupport::ReportParts parts = testsupport::splitStackListing(result.err);
    EXPECT_EQ("", result.out);
    EXPECT_EQ(
        "\n***\n*** CORVANE C++ LIBRARY \n*** An ErrorException occurred during program "
        "execution: \n*** GWindow::add: failing on the GUI thread\n***\n",
        parts.report);
    // Listed from where the work failed, not from where the event loop caught it.
    const auto frames = testsupport::listedFrames(parts.listing);
    ASSERT_FALSE(frames.empty()) << result.err;
    EXPECT_EQ("(anonymous namespace)::failOnGuiThread()", frames[0].function);
    EXPECT_EQ(SIGABRT, result.status);
}

// Kept out of line and not a tail call, so every level needs a frame of its own.
__attribute__((noinline)) int recurse(int depth) {
    // volatile keeps the compiler from dropping the array, so each level really uses at least 512
    // bytes of stack.
    volatile char frame[512];
    // The remainder keeps the index within 0 to 511: depth 513 writes element 1.
    frame[depth % sizeof frame] = static_cast<char>(depth);
    // Gives the function a path that returns. depth counts up from 0 and could turn negative only
    // after about two thousand million levels, or some 1 TiB of frames, so the stack runs out long
    // before.
    if (frame[0] == 127 && depth < 0) {
        return 0;
    }
    return recurse(depth + 1) + frame[0];
}

int mainRecursingForever() {
    return recurse(0);
}

TEST(Startup, UnboundedRecursionInMainIsReportedAsAStackOverflow) {
    const ChildResult result = runLibraryInChild(mainRecursingForever, false);
    EXPECT_EQ(
        "\n***\n*** CORVANE C++ LIBRARY\n*** A stack overflow occurred during program "
        "execution.\n*** This can happen when you have a function that calls itself "
        "infinitely.\n***\n",
        testsupport::splitStackListing(result.err).report);
    // Looks for a recurse frame directly followed by the closing remark. The number of frames is
    // left unchecked because it depends on the stack size and the build.
    EXPECT_NE(std::string::npos, result.err.find("recurse(int)\n*** (partial stack due to crash)"));
    EXPECT_EQ(SIGABRT, result.status);
}

TEST(Startup, ProjectVersionOlderThanMinimumPrintsTheBlockAndExitsWithOne) {
    // The minimum is later than the 2018/10/23 that the report names as the project's version, so
    // the check must end the child.
    const ChildResult result = runInChild([] { checkProjectVersion("2019/01/01"); });
    EXPECT_EQ(
        "\n***\n"
        "*** CORVANE C++ LIBRARY ERROR:\n"
        "*** Your project's properties (from your .pro file) are too old\n"
        "*** and are not compatible with this version of the C++ library.\n"
        "*** Exiting immediately to avoid compatibility errors.\n"
        "*** Please update your .pro to a newer compatible version.\n"
        "*** Your .pro version found : 2018/10/23\n"
        "*** Minimum version accepted: 2019/01/01\n"
        "***\n\n",
        result.err);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(1, result.status);
}

TEST(Startup, ProjectVersionAtOrBelowTheMinimumPasses) {
    // Besides the equal date, the list has the day before and a bare year, which as text sorts
    // before any date that begins with it.
    for (const char* minimum : {"", "2018/10/23", "2018/10/22", "2018"}) {
        const ChildResult result = runInChild([minimum] {
            checkProjectVersion(minimum);
            // Reached only if checkProjectVersion returns, so the output tells a pass from an
            // early exit with status 0.
            std::cout << "passed";
        });
        EXPECT_EQ("passed", result.out) << minimum;
        EXPECT_EQ("", result.err) << minimum;
        EXPECT_EQ(0, result.status) << minimum;
    }
}

TEST(Startup, LibraryExitRaisesWhenDisabledAndExitsWhenEnabled) {
    // This half runs in the test process itself, since a disabled libraryExit is expected to throw
    // and leave the process running.
    setExitEnabled(false);
    try {
        libraryExit(3);
        ADD_FAILURE() << "libraryExit returned";
    } catch (const ErrorException& ex) {
        EXPECT_STREQ(
            "Program tried to call exit(3) to quit. \n"
            "*** This function has been disabled; main should end through \n"
            "*** normal program control flow.\n",
            ex.what());
    }
    // Switched back on before the child starts, so that the child begins with exit enabled and
    // later tests in this process find it enabled too.
    setExitEnabled(true);
    EXPECT_TRUE(isExitEnabled());
    const ChildResult result = runInChild([] { libraryExit(3); });
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(3, result.status);
}

// Misuse before the library is initialised, each in a fresh process.
TEST(Startup, GuiWorkBeforeInitialisationIsRefused) {
    // Both calls are made before a GUI thread is recorded. Each message is followed by a bar, so
    // the joined output shows which calls were refused and in what order.
    const ChildResult result = runInChild([] {
        const std::function<void()> nothing = [] {};
        try {
            GThread::runOnQtGuiThread(nothing);
        } catch (const ErrorException& ex) {
            std::cout << ex.what() << "|";
        }
        try {
            GThread::runOnQtGuiThreadAsync(nothing);
        } catch (const ErrorException& ex) {
            std::cout << ex.what() << "|";
        }
        // Comes after the two refusals because they depend on no GUI thread being recorded. The
        // next call is then refused for a different reason, Qt itself not being initialised.
        GThread::setGuiThread();
        try {
            QtGui::instance()->startEventLoop(true);
        } catch (const ErrorException& ex) {
            std::cout << ex.what();
        }
    });
    // The tail shared by the first two messages, including the bar printed after each.
    const std::string rest =
        "Qt GUI thread has not been initialized properly. \n"
        "Make sure that the file containing your main() function #includes at least \n"
        "one .h header from the Corvane C++ library.|";
    EXPECT_EQ("GThread::runOnQtGuiThread: " + rest + "GThread::runOnQtGuiThreadAsync: " + rest +
                  "QtGui::startEventLoop: need to initialize Qt first",
              result.out);
}

TEST(Startup, RegistryKeepsNamesSortedAndOrsTheDialogFlag) {
    const ChildResult result = runInChild([] {
        using corvanecpplib::addMainFunction;
        // The digits 00101 are, in order: 0 for zeta, 0 for the flag, 1 for the first alpha, 0 for
        // the second alpha and 1 for the flag. The flag stays set although the last registration
        // passed false.
        std::cout << addMainFunction("zeta", [] { return 1; });
        std::cout << corvanecpplib::isChooseByDialog();
        std::cout << addMainFunction(
            "alpha", [] { return 2; }, true);
        std::cout << addMainFunction(
            "alpha", [] { return 5; }, false);  // replaces
        std::cout << corvanecpplib::isChooseByDialog() << " ";
        for (const auto& entry : corvanecpplib::mainFunctions()) {
            // Calls the stored function, so alpha=5 proves that the second registration replaced
            // the first and did not add another entry.
            std::cout << entry.first << "=" << entry.second() << " ";
        }
    });
    EXPECT_EQ("00101 alpha=5 zeta=1 ", result.out);
}

// Passed where a registered entry should run instead. If it ran, its line would break the exact
// output comparison.
int unusedMain() {
    std::cout << "the program's own main ran" << std::endl;
    return 0;
}

TEST(Startup, SingleRegisteredEntryRunsInsteadOfMain) {
    const ChildResult result = runInChild([] {
        // Registered before runLibraryMain, which has to know the entries when it decides what to
        // run.
        corvanecpplib::addMainFunction("only", [] {
            std::cout << "only entry on " << QThread::currentThread()->objectName().toStdString()
                      << std::endl;
            return 9;
        });
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        char name[] = "startup_test";
        char* argv[] = {name, nullptr};
        corvanecpplib::runLibraryMain(1, argv, unusedMain);
    });
    EXPECT_EQ("only entry on Main (student)\n", result.out);
    // The entry's result is dropped: the process ends with 0.
    EXPECT_EQ(0, result.status);
}

ChildResult runChooserInChild(const std::string& input) {
    return runInChild(
        [] {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            using corvanecpplib::addMainFunction;
            // Registered in reverse name order, so a menu that starts with first shows that the
            // listing is sorted and not in order of registration.
            addMainFunction("second", [] {
                std::cout << "second ran" << std::endl;
                return 0;
            });
            addMainFunction("first", [] {
                std::cout << "first ran" << std::endl;
                return 0;
            });
            char name[] = "startup_test";
            char* argv[] = {name, nullptr};
            corvanecpplib::runLibraryMain(1, argv, unusedMain);
        },
        input);
}

TEST(Startup, ConsoleChooserListsEntriesInNameOrderAndRunsTheChoice) {
    const std::string menu = "main functions available:\n 1) first\n 2) second\nYour choice? ";
    // Choice 2 runs second, and 0 runs nothing yet still ends with status 0. In the last row 3
    // lies outside 0 to 2, so a message goes to standard error and only the prompt is repeated,
    // after which 1 runs first.
    struct Case {
        const char* input;
        std::string out;
        std::string err;
    } cases[] = {
        {"2\n", menu + "second ran\n", ""},
        {"0\n", menu, ""},
        {"3\n1\n", menu + "Your choice? first ran\n", "Please type a value between 0 and 2.\n"},
    };
    for (const Case& c : cases) {
        const ChildResult result = runChooserInChild(c.input);
        EXPECT_EQ(c.out, result.out) << c.input;
        EXPECT_EQ(c.err, result.err) << c.input;
        EXPECT_EQ(0, result.status) << c.input;
    }
}

}  // namespace
