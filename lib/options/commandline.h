// A command line read against a table of options, one row per option. The parser knows
// nothing of what the options do: it says whether to run, to show the usage or the
// version, or which argument is wrong, and hands back the values of the options given.
//
//     const CommandLine line = parseCommandLine({"--check", "scripts"}, table, false);
//     if (line.action == CommandLine::Action::Error) { std::cerr << line.error; }
//     else if (line.has("--check")) { ... line.values.at("--check") ... }
#pragma once

#include <map>
#include <string>
#include <vector>

#include "options/optionrow.h"

namespace corvanecpplib {

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    // The options given, by name, with their values ("" for flags and for an optional
    // value left out). A repeated option keeps its last value.
    std::map<std::string, std::string> values;
    // For List options: the values given, in order (none is "" in `values` too).
    std::map<std::string, std::vector<std::string>> lists;
    // For Error: the one line naming the wrong argument (without the program name).
    std::string error;

    bool has(const std::string& name) const { return values.count(name) != 0; }
};

// What becomes of an argument that is no row of the table.
enum class OtherArguments {
    Refused,           // an error; "--help" and "--version" are understood
    LeftForTheProgram  // skipped, for a program that reads its own arguments
};

// Reads args (without the program name) against table. `windowed` picks the rows of the
// windowed program and lets the GUI toolkit's own options (-platform xcb, -style=fusion,
// --reverse ...) through untouched. With others Refused, "--help" and "--version" are
// always understood, and the first thing that decides wins, read left to right: --help,
// --version, or an error. After the whole line is read come the rows' checks of their
// values, in the order given, then the rows' dependencies (apartFrom, then brings).
CommandLine parseCommandLine(const std::vector<std::string>& args,
                             const std::vector<OptionRow>& table, bool windowed,
                             OtherArguments others = OtherArguments::Refused);

// The usage text of --help: a line "Usage: PROGRAM [OPTION]...", `summary`, and every
// option of this program with its help line, ending with a newline.
std::string usageText(const std::string& program, const std::string& summary,
                      const std::vector<OptionRow>& table, bool windowed);

}  // namespace corvanecpplib
