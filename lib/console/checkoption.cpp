/*
 * Swaps the program's main function for a check run when the check option is present, and
 * otherwise hands the given one back. runChecks takes no arguments, so its settings reach it
 * through a function-local static that must be filled before it runs.
 */
#include "console/checkoption.h"

#include <QCoreApplication>
#include <iostream>

#include "options/libraryoptions.h"
#include "util/stringutils.h"

namespace corvanecpplib {
namespace {

// Written once at start-up, before the program thread exists.
CheckSettings& checkRun() {
    static CheckSettings settings;
    return settings;
}

int runChecks() {
    return runScriptChecks(checkRun(), std::cout, std::cerr);
}

}  // namespace

bool checkSettingsFrom(const CommandLine& options, CheckSettings& settings) {
    if (!options.has(kCheckOption)) {
        return false;
    }
    const std::string& folder = options.values.at(kCheckOption);
    // An empty value keeps the folder already in settings.
    if (!folder.empty()) {
        settings.folder = folder;
    }
    if (options.has(kTimeoutOption)) {
        settings.timeoutSeconds = stringToReal(options.values.at(kTimeoutOption));
    }
    if (options.has(kJUnitOption)) {
        settings.junitFile = options.values.at(kJUnitOption);
    }
    return true;
}

ProgramMain applyCheckOption(const CommandLine& options, ProgramMain programMain) {
    CheckSettings settings;
    if (!checkSettingsFrom(options, settings)) {
        return programMain;
    }
    // Qt knows this path only once the application object exists, so applyCheckOption must be
    // called after that.
    settings.program = {QCoreApplication::applicationFilePath().toStdString()};
    checkRun() = settings;
    return &runChecks;
}

}  // namespace corvanecpplib
