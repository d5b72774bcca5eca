#include "options/programoptions.h"

#include <iostream>
#include <string>

#include "system/consolestate.h"

namespace {

const char* const kWindowedName = "recursion-lab";
const char* const kTerminalName = "recursion-lab-term";
const char* const kVersion = RECURSION_LAB_VERSION;
const char* const kTryHelp = "Try --help.";
const char* const kSummary =
    "Tests recursive solvers for doctor scheduling, disaster planning and election\n"
    "minimums against prepared test files, chosen from a menu.";

CommandLine& storedOptions() {
    static CommandLine options;
    return options;
}

}  // namespace

// clang-format off
const std::vector<OptionRow>& programOptionTable() {
    static const std::vector<OptionRow> table = {
        {"--compare", OptionArgument::Required, "FILE", "the name of an expected-output file",
         "check the run's output against FILE; exit 1 on a difference",
         OptionScope::TerminalOnly},
        {"--save-output", OptionArgument::Required, "FILE", "the name of a file to write",
         "write the run as the console window shows it to FILE",
         OptionScope::TerminalOnly},
        {"--save-maps", OptionArgument::Required, "DIR", "the name of a folder for the pictures",
         "write a picture of every map drawn into DIR (created when missing)", OptionScope::Both},
        {"--no-maps", OptionArgument::None, "", "", "draw no maps at all", OptionScope::Both},
        {"--watch", OptionArgument::None, "", "",
         "record each search and replay it step by step on its map or schedule",
         OptionScope::Both},
        {"--check", OptionArgument::Optional, "DIR", "",
         "run every numbered input script in DIR (default: here) and compare its output",
         OptionScope::TerminalOnly},
        {"--timeout", OptionArgument::Required, "SECONDS", "a number of seconds",
         "with --check: end a script's run after SECONDS (default 60); with --test-solvers: "
         "a file's (default 10)",
         OptionScope::TerminalOnly},
        {"--test-solvers", OptionArgument::List, "FILE", "",
         "run the solvers on every shipped test file (or each FILE) and check their answers",
         OptionScope::TerminalOnly},
        {"--junit", OptionArgument::Required, "FILE", "the name of a file to write",
         "with --check: also write a JUnit XML report to FILE", OptionScope::TerminalOnly},
        {"--compare-result", OptionArgument::Required, "FILE", "the name of a file to write",
         "with --compare: write how the run ended to FILE (used by --check)",
         OptionScope::TerminalOnly},
    };
    return table;
}
// clang-format on

const char* programCommandName() {
    return corvanecpplib::isConsoleEnabled() ? kWindowedName : kTerminalName;
}

int checkProgramOptions(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc && argv != nullptr && argv[i] != nullptr; ++i) {
        args.emplace_back(argv[i]);
    }
    const bool windowed = corvanecpplib::isConsoleEnabled();
    const CommandLine options = parseCommandLine(args, programOptionTable(), windowed);
    switch (options.action) {
        case CommandLine::Action::Help:
            std::cout << usageText(programCommandName(), kSummary, programOptionTable(), windowed);
            return 0;
        case CommandLine::Action::Version:
            std::cout << programCommandName() << " " << kVersion << std::endl;
            return 0;
        case CommandLine::Action::Error:
            std::cerr << programCommandName() << ": " << options.error << std::endl
                      << kTryHelp << std::endl;
            return 2;
        default:
            storedOptions() = options;
            return -1;
    }
}

const CommandLine& programOptions() {
    return storedOptions();
}
