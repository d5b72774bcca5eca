// The program's menu: picks one of the assignment's test drivers until the user quits.
#include <QCoreApplication>
#include <QGuiApplication>
#include <iostream>
#include <string>
#include <vector>

#include "console/input.h"
#include "drivers/disasterdriver.h"
#include "drivers/doctorsdriver.h"
#include "drivers/electiondriver.h"
#include "mapwindow/mapwindow.h"
#include "options/libraryoptions.h"
#include "options/programoptions.h"
#include "solvercheck/solverrun.h"
#include "system/startup.h"
#include "util/stringutils.h"
#include "watch/replay.h"
#include "watch/watchmode.h"

namespace {

struct MenuChoice {
    const char* label;
    void (*action)();
};

void testSimplifiedElections() {
    runElectionTest(true);
}

void testHistoricalElections() {
    runElectionTest(false);
}

const MenuChoice kChoices[] = {
    {"Test Doctors Without Orders", testDoctorsWithoutOrders},
    {"Test Disaster Preparation", testDisasterPreparation},
    {"Find Minimum Coverage for a Disaster", findMinimumCoverage},
    {"Test Winning the Election on Simplified Test Cases", testSimplifiedElections},
    {"Test Winning the Election on Historical Data", testHistoricalElections},
    {"View Historical Election Patterns", viewHistoricalElections},
    {"Quit", nullptr},
};
const int kChoiceCount = sizeof kChoices / sizeof kChoices[0];

void printMenu() {
    std::cout << "Enter your selection: " << std::endl;
    for (int i = 0; i < kChoiceCount; ++i) {
        std::cout << "  " << i + 1 << ": " << kChoices[i].label << std::endl;
    }
}

// The 1-based number of a valid choice; out-of-range numbers are refused here.
int readChoice() {
    while (true) {
        const int choice = getInteger("Enter your choice: ", "");
        if (choice >= 1 && choice <= kChoiceCount) {
            return choice;
        }
        std::cerr << "Sorry, that choice was invalid." << std::endl;
    }
}

const QString kOffscreenPlatform = "offscreen";
const char* const kWatchNeedsDisplay =
    "--watch replays the search in a window, and there is no display: add --save-maps DIR "
    "to write its steps as pictures.";

// "--watch" records each search and replays it before its verdict;
// "--save-maps FOLDER" writes a picture of every map drawn into FOLDER;
// "--no-maps" draws no maps at all (for timing the solvers and for scripts); the
// text printed stays the same.
// The command line was read before start-up, against programOptionTable(). False, after
// saying why, when the folder for the pictures cannot be made or a replay could
// not be shown.
bool applyCommandLine() {
    const corvanecpplib::CommandLine& options = programOptions();
    if (options.has(corvanecpplib::kWatchOption)) {
        // Without a display no one could step through the replay, and it would wait
        // for keys for ever.
        if (!options.has("--save-maps") && !options.has("--no-maps") &&
            QGuiApplication::platformName() == kOffscreenPlatform) {
            std::cerr << kWatchNeedsDisplay << std::endl;
            return false;
        }
        setWatchingEnabled(true);
    }
    if (options.has("--no-maps")) {
        setMapDrawingEnabled(false);
    }
    if (!options.has("--save-maps")) {
        return true;
    }
    const std::string folder = options.values.at("--save-maps");
    if (!setMapSaveFolder(folder)) {
        std::cerr << "Cannot create the folder " << folder << " for saved maps." << std::endl;
        return false;
    }
    return true;
}

const char* const kTestSolvers = "--test-solvers";
const char* const kAllFiles = "--all";

// "--test-solvers [FILE]...": the solvers on every shipped test file (with "--all"
// also those too slow for a plain search), or on the files named, each in a child
// of this program; nothing is drawn. The child solves
// its one file. The library has already refused a --timeout that is no number.
int testSolvers() {
    const corvanecpplib::CommandLine& options = programOptions();
    const auto named = options.lists.find(kTestSolvers);
    SolverRunSettings settings;
    if (named != options.lists.end()) {
        settings.files = named->second;
    }
    std::string resultFile;
    if (isSolverChild(resultFile)) {
        return settings.files.size() == 1 ? runSolverChild(settings.files.front(), resultFile) : 2;
    }
    if (options.has(corvanecpplib::kTimeoutOption)) {
        settings.timeoutSeconds = stringToReal(options.values.at(corvanecpplib::kTimeoutOption));
    }
    settings.all = options.has(kAllFiles);
    settings.program = {QCoreApplication::applicationFilePath().toStdString()};
    return runSolverTests(settings, std::cout, std::cerr);
}

// The library reads the command line against the program's table before it starts anything.
const bool kOptionsDescribedFirst = (describeProgramOptions(), true);

}  // namespace

#include "console/console.h"

int main() {
    if (programOptions().has(kTestSolvers)) {
        return testSolvers();
    }
    // On every map, so that watching can be switched on from any of them.
    setMapWindowSetUp([](GWindow* window) { addSearchMenu(window); });
    if (!applyCommandLine()) {
        return 2;
    }
    while (true) {
        printMenu();
        const MenuChoice& choice = kChoices[readChoice() - 1];
        if (choice.action == nullptr) {
            std::cout << "Have a nice day!" << std::endl;
            // A picture asked for with --save-maps and not written is a failure.
            return anyMapPictureUnsaved() ? 1 : 0;
        }
        choice.action();
    }
}
