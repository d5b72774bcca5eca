// One row of an option table: the option's name, what follows it, its line in --help,
// which of the two programs (with or without the console window) has it, and how it
// depends on the other rows. The library has rows of its own (libraryoptions.h); a
// program that reads its command line joins them to its rows in one table.
//
//     {"--save-maps", OptionArgument::Required, "DIR", "the name of a folder for the pictures",
//      "write a picture of every map drawn into DIR", OptionScope::Both}
#pragma once

#include <string>
#include <vector>

namespace corvanecpplib {

enum class OptionArgument {
    None,      // a flag: --no-maps
    Required,  // the next argument is the value, whatever it looks like: --save-maps DIR
    Optional,  // the next argument is the value unless it starts with "-": --check [DIR]
    List,      // every next argument up to one that starts with "-": --test-solvers [FILE]...
};

// Which of the two programs has the option.
enum class OptionScope { Both, TerminalOnly, WindowOnly };

// Looks at an option's value before anything runs: "" when it will do, else what is
// wrong with it, said after the option's name and ": ".
using OptionValueCheck = std::string (*)(const std::string& value);

struct OptionRow {
    const char* name;         // with its dashes: "--save-maps"
    OptionArgument argument;  //
    const char* placeholder;  // the value's name in the usage: "DIR"; "" for a flag
    const char* needs;        // what a missing value should have been: "a folder name"
    const char* help;         // one line for the usage listing
    OptionScope scope;        //
    // Options that mean something only beside this one: each option named here by some
    // row must come with one of the rows that name it ("--timeout goes with --check").
    std::vector<const char*> brings = {};
    // Options that cannot come together with this one.
    std::vector<const char*> apartFrom = {};
    OptionValueCheck check = nullptr;
};

// Whether the row is one of the windowed program's (`windowed`) or the terminal one's.
inline bool isInScope(const OptionRow& row, bool windowed) {
    switch (row.scope) {
        case OptionScope::TerminalOnly:
            return !windowed;
        case OptionScope::WindowOnly:
            return windowed;
        default:
            return true;
    }
}

}  // namespace corvanecpplib
