/*
 * Settles the command line before the rest of the program runs, keeping the description and the
 * options read in one shared state. A description stored by setProgramOptions has to come first,
 * because its presence decides the table, the name in messages and whether unknown arguments are
 * refused. readProcessOptions then answers on the streams or stores the result for processOptions.
 */
#include "options/processoptions.h"

#include <iostream>

#include "options/libraryoptions.h"
#include "system/consolestate.h"
#include "util/fileutils.h"

namespace corvanecpplib {
namespace {

const char* const kTryHelp = "Try --help.";

// Written before the process entry runs (the description) or once at its start (the
// options read), before the program thread exists; read only afterwards.
struct ProcessOptions {
    bool described = false;
    ProgramOptions program;
    CommandLine options;
};

ProcessOptions& process() {
    // Built on the first call, so a static initialiser in another file can store its description
    // whatever the order of initialisation.
    static ProcessOptions state;
    return state;
}

// The name before a complaint: the program's own, else the one it was started by.
std::string complainingName(int argc, char** argv) {
    if (hasProgramOptions()) {
        const ProgramOptions& program = process().program;
        return isConsoleEnabled() ? program.windowedName : program.terminalName;
    }
    // With no usable argv[0] the name is empty.
    return argc > 0 && argv != nullptr && argv[0] != nullptr ? getTail(argv[0]) : "";
}

}  // namespace

void setProgramOptions(ProgramOptions options) {
    // Joined before storing, so the stored rows are already the full table.
    options.rows = withLibraryOptions(std::move(options.rows));
    process().program = std::move(options);
    process().described = true;
}

bool hasProgramOptions() {
    return process().described;
}

const std::vector<OptionRow>& processOptionTable() {
    return hasProgramOptions() ? process().program.rows : libraryOptionRows();
}

int readProcessOptions(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts past the program's name: {"prog", "--help"} gives {"--help"}.
    for (int i = 1; i < argc && argv != nullptr && argv[i] != nullptr; ++i) {
        args.emplace_back(argv[i]);
    }
    const bool windowed = isConsoleEnabled();
    const CommandLine options = parseCommandLine(
        args, processOptionTable(), windowed,
        hasProgramOptions() ? OtherArguments::Refused : OtherArguments::LeftForTheProgram);
    const std::string name = complainingName(argc, argv);
    switch (options.action) {
        case CommandLine::Action::Help:
            std::cout << usageText(name, process().program.summary, processOptionTable(), windowed);
            return 0;
        case CommandLine::Action::Version:
            std::cout << name << " " << process().program.version << std::endl;
            return 0;
        case CommandLine::Action::Error:
            std::cerr << name << ": " << options.error << std::endl << kTryHelp << std::endl;
            return 2;
        default:
            // Stored on this path only; after a return of 0 or 2, processOptions() still gives the
            // default options.
            process().options = options;
            return -1;
    }
}

const CommandLine& processOptions() {
    return process().options;
}

}  // namespace corvanecpplib
