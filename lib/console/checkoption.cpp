#include "console/checkoption.h"

#include <QCoreApplication>
#include <iostream>

#include "system/error.h"
#include "util/stringutils.h"

namespace corvanecpplib {
namespace {

const std::string kCheck = "--check";
const std::string kTimeout = "--timeout";
const std::string kJUnit = "--junit";
// A limit below a tenth of a second ends every run before it starts; one above a
// day is a typo, not a limit.
const double kShortestTimeout = 0.1;
const double kLongestTimeout = 24 * 60 * 60;
const char* const kTimeoutRange = " is not a number of seconds from 0.1 to 86400";

// Runs the solvers on their test files: it has a time limit of its own, read here
// with --check's so that a wrong number is refused the same way.
const std::string kTestSolvers = "--test-solvers";

// Written once at start-up, before the program thread exists.
CheckSettings& checkRun() {
    static CheckSettings settings;
    return settings;
}

int runChecks() {
    return runScriptChecks(checkRun(), std::cout, std::cerr);
}

}  // namespace

bool parseCheckOptions(int argc, char** argv, CheckSettings& settings) {
    bool check = false;
    bool testSolvers = false;
    bool timeout = false;
    bool junit = false;
    for (int i = 1; i < argc && argv != nullptr && argv[i] != nullptr; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc && argv[i + 1] != nullptr && argv[i + 1][0] != '\0';
        if (option == kCheck) {
            check = true;
            if (hasValue && !startsWith(argv[i + 1], "--")) {
                settings.folder = argv[++i];
            }
        } else if (option == kTestSolvers) {
            testSolvers = true;
        } else if (option == kTimeout) {
            timeout = true;
            if (!hasValue) {
                error("--timeout: needs a number of seconds");
            }
            const std::string value = argv[++i];
            const double seconds = stringIsReal(value) ? stringToReal(value) : 0;
            if (!(seconds >= kShortestTimeout && seconds <= kLongestTimeout)) {
                error("--timeout: " + value + kTimeoutRange);
            }
            settings.timeoutSeconds = seconds;
        } else if (option == kJUnit) {
            junit = true;
            if (!hasValue) {
                error("--junit: needs the name of a file to write");
            }
            settings.junitFile = argv[++i];
        }
    }
    if (check && testSolvers) {
        error("--check and --test-solvers go separately");
    }
    if (testSolvers && junit) {
        error("--junit goes with --check");
    }
    if ((timeout || junit) && !check && !testSolvers) {
        error("--timeout and --junit go with --check");
    }
    return check;
}

ProgramMain applyCheckOption(int argc, char** argv, ProgramMain programMain) {
    CheckSettings settings;
    if (!parseCheckOptions(argc, argv, settings)) {
        return programMain;
    }
    settings.program = {QCoreApplication::applicationFilePath().toStdString()};
    checkRun() = settings;
    return &runChecks;
}

}  // namespace corvanecpplib
