/*
 * Keeps named main functions in one map and decides at start-up what the program thread runs.
 * selectMainFunction goes by the number of entries: none means the program's own main, one means
 * that entry, and more means a chooser, by dialog or in the console. The choosers run on the
 * program thread because they block for an answer while the calling thread runs the event loop.
 */
#include "system/mainregistry.h"

#include <iomanip>
#include <iostream>
#include <utility>
#include <vector>

#include "collections/vector.h"
#include "console/input.h"
#include "system/consolestate.h"
#include "system/qtgui.h"
#include "system/startup.h"
#include "widgets/goptionpane.h"

namespace corvanecpplib {
namespace {

// The map is built on first use, so registrations made by static initialisers in other source
// files work in whatever order those run.
std::map<std::string, MainFunction>& registry() {
    static std::map<std::string, MainFunction> functions;
    return functions;
}

bool chooseByDialog = false;

// Runs a start call's function on the program thread and the event loop here.
void startOnProgramThread(std::function<void()> func) {
    QtGui::instance()->startBackgroundEventLoop(std::move(func), true);
}

}  // namespace

int addMainFunction(const std::string& name, MainFunction func) {
    registry()[name] = std::move(func);
    return 0;
}

bool addMainFunction(const std::string& name, MainFunction func, bool byDialog) {
    registry()[name] = std::move(func);
    // The flag can only turn on: one registration with byDialog true selects the dialog, whatever
    // later ones pass.
    chooseByDialog = chooseByDialog || byDialog;
    return byDialog;
}

const std::map<std::string, MainFunction>& mainFunctions() {
    return registry();
}

bool isChooseByDialog() {
    return chooseByDialog;
}

int selectMainFunction() {
    const auto& functions = registry();
    if (functions.empty()) {
        // main's result is kept: a console-less process ends with it.
        ProgramMain programMain = getProgramMain();
        std::function<int()> func;
        // Without a program main func stays empty, and the program thread raises
        // std::bad_function_call when it runs it.
        if (programMain != nullptr) {
            func = programMain;
        }
        QtGui::instance()->startBackgroundEventLoop(std::move(func), true);
    } else if (functions.size() == 1) {
        MainFunction only = functions.begin()->second;
        startOnProgramThread([only]() { only(); });
    } else if (chooseByDialog) {
        startOnProgramThread([]() { chooseMainFunctionByDialog(); });
    } else {
        startOnProgramThread([]() { chooseMainFunctionInConsole(); });
    }
    // With exitAfter true the process ends once the event loop stops, so control gets here only
    // when a program thread already existed and nothing was started.
    shutdownConsole();
    return 0;
}

int chooseMainFunctionInConsole() {
    std::cout << "main functions available:" << std::endl;
    std::vector<std::string> names;
    for (const auto& entry : registry()) {
        names.push_back(entry.first);
        std::cout << std::setw(2) << names.size() << ") " << entry.first << std::endl;
    }
    const int choice = getIntegerInRange("Your choice? ", 0, static_cast<int>(names.size()));
    if (choice == 0) {
        return 0;
    }
    // The menu counts from 1 in the map's name order: choice 2 takes names[1], the second name.
    return registry().at(names[choice - 1])();
}

int chooseMainFunctionByDialog() {
    Vector<std::string> options;
    for (const auto& entry : registry()) {
        options.add(entry.first);
    }
    options.add("Cancel");
    const std::string chosen = GOptionPane::showOptionDialog(
        nullptr, "main functions available:", options, "Choose main function to run", "");
    if (chosen.empty()) {
        return 0;
    }
    // "Cancel", or any text that names no entry, runs nothing.
    const auto found = registry().find(chosen);
    if (found == registry().end() || !found->second) {
        return 0;
    }
    return found->second();
}

}  // namespace corvanecpplib
