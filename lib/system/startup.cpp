#include "system/startup.h"

#include <iostream>

#include "console/checkoption.h"
#include "console/consoleapi.h"
#include "console/gconsolewindow.h"
#include "console/terminalcompare.h"
#include "options/libraryoptions.h"
#include "options/processoptions.h"
#include "system/consolestate.h"
#include "system/error.h"
#include "system/failurehandlers.h"
#include "system/gthread.h"
#include "system/mainregistry.h"
#include "system/projectversion.h"
#include "system/qtgui.h"
#include "watch/callsreplay.h"
#include "watch/watchmode.h"

namespace corvanecpplib {
namespace {

bool libraryInitialized = false;
ProgramMain programMainFunction = nullptr;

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

int runLibraryMain(int argc, char** argv, int (*programMain)()) {
    const int status = readProcessOptions(argc, argv);
    if (status >= 0) {
        return status;
    }
    const CommandLine& options = processOptions();
    // A program that reads its own options decides itself what --watch does.
    if (!hasProgramOptions() && options.has(kWatchOption)) {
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
        setProgramMain(applyCompareOption(options, programMain));
        setProgramMain(applyCheckOption(options, getProgramMain()));
    }
    selectMainFunction();
    shutdownConsole();
    return 0;
}

}  // namespace corvanecpplib
