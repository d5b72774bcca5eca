#include "system/startup.h"

#include <iostream>

#include "console/checkoption.h"
#include "console/consoleapi.h"
#include "console/gconsolewindow.h"
#include "console/terminalcompare.h"
#include "system/consolestate.h"
#include "system/error.h"
#include "system/failurehandlers.h"
#include "system/gthread.h"
#include "system/mainregistry.h"
#include "system/projectversion.h"
#include "system/qtgui.h"
#include "util/fileutils.h"
#include "watch/callsreplay.h"
#include "watch/watchmode.h"

namespace corvanecpplib {
namespace {

bool libraryInitialized = false;
ProgramMain programMainFunction = nullptr;
CommandLineCheck commandLineCheck = nullptr;

const std::string kWatchOption = "--watch";
// After a refused option, as for every other mistake on the command line.
const char* const kTryHelp = "Try --help.";

// A program that reads no command line of its own is watched with "--watch"; the
// library only looks for it and leaves every argument where it is.
bool watchOptionGiven(int argc, char** argv) {
    for (int i = 1; i < argc && argv != nullptr && argv[i] != nullptr; ++i) {
        if (argv[i] == kWatchOption) {
            return true;
        }
    }
    return false;
}

std::string& programNameStore() {
    static std::string name;
    return name;
}

// Creates the console window (which takes over the standard streams) and gives it
// the start-up settings, unless the program locked the console first.
void initializeConsole() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    static const std::ios_base::Init streamsReady;
    if (!isConsoleEnabled()) {
        return;
    }
    GConsoleWindow::instance();
    setConsoleSize(850, 500);
    setConsoleLocation(-1, -1);
    setConsoleEcho(true);
    setConsoleExitProgramOnClose(true);
    checkProjectVersion("");
}

}  // namespace

void initializeLibrary(int argc, char** argv) {
    libraryInitialized = true;
    GThread::setGuiThread();
    if (argc > 0 && argv != nullptr && argv[0] != nullptr) {
        programNameStore() = argv[0];
    }
    QtGui* gui = QtGui::instance();
    gui->setArgs(argc, argv);
    gui->initializeQt();
    initializeConsole();
    installFailureHandlers(true, false);
}

bool isLibraryInitialized() {
    return libraryInitialized;
}

const std::string& programName() {
    return programNameStore();
}

void setProgramMain(ProgramMain programMain) {
    programMainFunction = programMain;
}

ProgramMain getProgramMain() {
    return programMainFunction;
}

void setCommandLineCheck(CommandLineCheck check) {
    commandLineCheck = check;
}

int runLibraryMain(int argc, char** argv, int (*programMain)()) {
    if (commandLineCheck != nullptr && !libraryInitialized) {
        const int status = commandLineCheck(argc, argv);
        if (status >= 0) {
            return status;
        }
    } else if (commandLineCheck == nullptr && watchOptionGiven(argc, argv)) {
        setWatchingEnabled(true);
    }
    // Calls of the program's own watched functions, recorded when watching is on
    // (by --watch or by the program), are shown once their outermost call returns.
    showFinishedCallsWhenWatching();
    setProgramMain(programMain);
    if (!libraryInitialized) {
        initializeLibrary(argc, argv);
    }
    if (!isConsoleEnabled()) {
        // Without a console window, "--compare FILE" checks the run against a file,
        // and "--check [DIR]" checks every numbered script in DIR instead of running.
        try {
            setProgramMain(applyCompareOption(argc, argv, programMain));
            setProgramMain(applyCheckOption(argc, argv, getProgramMain()));
        } catch (const ErrorException& ex) {
            std::cerr << getTail(programName()) << ": " << ex.what() << std::endl
                      << kTryHelp << std::endl;
            return 2;
        }
    }
    selectMainFunction();
    shutdownConsole();
    return 0;
}

}  // namespace corvanecpplib
