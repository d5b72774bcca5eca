// A command line read against a table of options, one row per option. The parser knows
// nothing of what the options do: it says whether to run, to show the usage or the
// version, or which argument is wrong, and hands back the values of the options given.
#pragma once

#include <map>
#include <string>
#include <vector>

enum class OptionArgument {
    None,      // a flag: --no-maps
    Required,  // the next argument is the value, whatever it looks like: --save-maps DIR
    Optional,  // the next argument is the value unless it starts with "-": --check [DIR]
    List,      // every next argument up to one that starts with "-": --test-solvers [FILE]...
};

// Which of the two programs has the option.
enum class OptionScope { Both, TerminalOnly, WindowOnly };

struct OptionRow {
    const char* name;         // with its dashes: "--save-maps"
    OptionArgument argument;  //
    const char* placeholder;  // the value's name in the usage: "DIR"; "" for a flag
    const char* needs;        // what a missing value should have been: "a folder name"
    const char* help;         // one line for the usage listing
    OptionScope scope;        //
};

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

// Reads args (without the program name) against table. `windowed` picks the rows of the
// windowed program and lets the GUI toolkit's own options (-platform xcb, -style=fusion,
// --reverse ...) through untouched. "--help" and "--version" are always understood.
// The first thing that decides wins, read left to right: --help, --version, or an error.
CommandLine parseCommandLine(const std::vector<std::string>& args,
                             const std::vector<OptionRow>& table, bool windowed);

// The usage text of --help: a line "Usage: PROGRAM [OPTION]...", `summary`, and every
// option of this program with its help line, ending with a newline.
std::string usageText(const std::string& program, const std::string& summary,
                      const std::vector<OptionRow>& table, bool windowed);
