/*
 * Reads a vector of arguments in one left-to-right pass against a table of option rows, and turns
 * the same table into usage text. The pass gathers values and lists into a CommandLine and sets
 * aside the values whose rows have a check. Once the loop ends, those checks run, and then
 * brokenOptionRule looks at the names gathered. A refusal or a help or version request returns a
 * fresh CommandLine, so what was gathered until then is dropped. Parser and usage both choose rows
 * through isInScope, so a row hidden from the listing is not matched either.
 */
#include "options/commandline.h"

#include <algorithm>
#include <utility>

#include "options/optiondependencies.h"

namespace corvanecpplib {
namespace {

const char* const kHelp = "--help";
const char* const kVersion = "--version";
const char* const kHelpLine = "show this help and exit";
const char* const kVersionLine = "show the program's name and version and exit";
const char* const kToolkitNote =
    "The GUI toolkit's own options (-platform NAME, -style NAME, -reverse, ...) are "
    "accepted too.";
// The refusals of a line, after the program's name and ": ".
const char* const kNeeds = ": needs ";
const char* const kNeedsAValue = ": needs a value";
const char* const kUnknownOption = "unknown option ";
const char* const kUnexpectedArgument = "unexpected argument \"";
const char* const kAfterValue = ": ";

// The GUI toolkit's options that the windowed program passes on untouched; `value`
// when the toolkit reads the next argument as the option's value.
struct ToolkitOption {
    const char* name;
    bool value;
};
// Names stand without dashes, because toolkitOption strips them before it compares. A wrong flag
// here would make the parser either swallow an unrelated argument or refuse the option's own
// value.
const ToolkitOption kToolkitOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"geometry", true},
    {"title", true},           {"icon", true},
    {"display", true},         {"name", true},
    {"visual", true},          {"session", true},
    {"style", true},           {"stylesheet", true},
    {"reverse", false},        {"widgetcount", false},
    {"nograb", false},         {"dograb", false},
    {"sync", false},           {"testability", false},
    {"qmljsdebugger", false},
};

// An argument that can be an option's value: an option ("-x", "--no-maps") cannot.
bool isValueWord(const std::string& arg) {
    // An empty argument is no value either, and neither is a negative number such as "-5".
    return !arg.empty() && arg[0] != '-';
}

// The toolkit's option that `arg` spells ("-style", "--style" or "-style=fusion"), if any.
const ToolkitOption* toolkitOption(const std::string& arg, bool& valueAttached) {
    // The size test refuses "" and a lone "-", and guarantees that arg[1] exists below.
    if (arg.size() < 2 || arg[0] != '-') {
        return nullptr;
    }
    // For "--style=fusion" this leaves "style=fusion", which is then cut at the equals sign to
    // "style" with valueAttached true.
    std::string name = arg.substr(arg[1] == '-' ? 2 : 1);
    const auto equals = name.find('=');
    valueAttached = equals != std::string::npos;
    if (valueAttached) {
        name.erase(equals);
    }
    for (const ToolkitOption& option : kToolkitOptions) {
        if (name == option.name) {
            return &option;
        }
    }
    return nullptr;
}

CommandLine failure(const std::string& line) {
    CommandLine result;
    result.action = CommandLine::Action::Error;
    result.error = line;
    return result;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args,
                             const std::vector<OptionRow>& table, bool windowed,
                             OtherArguments others) {
    const bool refuseOthers = others == OtherArguments::Refused;
    CommandLine result;
    // The values that their rows check, looked at once the whole line is read: a check
    // may touch a file, which --help or a wrong argument must not.
    std::vector<std::pair<const OptionRow*, std::string>> toCheck;
    // The body moves i forward itself whenever an option takes following arguments, so a consumed
    // value is never read again as an option.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Tested before the table, but a word already taken as a value never gets here:
        // {"--compare", "--help"} stores "--help" as the value of --compare.
        if (refuseOthers && (arg == kHelp || arg == kVersion)) {
            CommandLine decided;
            decided.action =
                arg == kHelp ? CommandLine::Action::Help : CommandLine::Action::Version;
            return decided;
        }
        const auto row = std::find_if(table.begin(), table.end(), [&](const OptionRow& r) {
            return arg == r.name && isInScope(r, windowed);
        });
        if (row != table.end()) {
            std::string value;
            const bool hasNext = i + 1 < args.size();
            if (row->argument == OptionArgument::Required) {
                // An empty next argument counts as missing, while one with a leading dash is
                // accepted. "--timeout" at the end of the line gives "--timeout: needs a number of
                // seconds".
                if (!hasNext || args[i + 1].empty()) {
                    return failure(arg + kNeeds + row->needs);
                }
                value = args[++i];
            } else if (row->argument == OptionArgument::Optional && hasNext &&
                       isValueWord(args[i + 1])) {
                value = args[++i];
            } else if (row->argument == OptionArgument::List) {
                // Indexing creates the entry even when no word follows, so a bare List option has
                // an empty list. Repeating the option appends to the same list.
                std::vector<std::string>& list = result.lists[row->name];
                while (i + 1 < args.size() && isValueWord(args[i + 1])) {
                    list.push_back(args[++i]);
                }
            }
            if (row->check != nullptr) {
                // The pointer refers into table, which outlives this call. Each occurrence is
                // queued, so an earlier value of a repeated option is checked too, although only
                // the last one is kept.
                toCheck.emplace_back(&*row, value);
            }
            result.values[row->name] = value;
            continue;
        }
        // Only this one argument is skipped. The next is matched against the table on its own,
        // even if the program means it as a value.
        if (!refuseOthers) {
            continue;
        }
        bool valueAttached = false;
        const ToolkitOption* toolkit = windowed ? toolkitOption(arg, valueAttached) : nullptr;
        if (toolkit != nullptr) {
            // A separate value is skipped unseen, so "-style --help" does not ask for help.
            // "-style=fusion" carries its value and skips nothing more.
            if (toolkit->value && !valueAttached) {
                if (i + 1 >= args.size()) {
                    return failure(arg + kNeedsAValue);
                }
                ++i;
            }
            continue;
        }
        if (!arg.empty() && arg[0] == '-') {
            return failure(kUnknownOption + arg);
        }
        return failure(kUnexpectedArgument + arg + "\"");
    }
    // Checks run in command-line order, and the first complaint ends the reading.
    for (const auto& [row, value] : toCheck) {
        const std::string wrong = row->check(value);
        if (!wrong.empty()) {
            // The parentheses make a std::string first, since two plain character pointers cannot
            // be added.
            return failure(row->name + (kAfterValue + wrong));
        }
    }
    const std::string broken = brokenOptionRule(result.values, table, windowed);
    return broken.empty() ? result : failure(broken);
}

std::string usageText(const std::string& program, const std::string& summary,
                      const std::vector<OptionRow>& table, bool windowed) {
    std::vector<std::pair<std::string, std::string>> lines;
    for (const OptionRow& row : table) {
        if (!isInScope(row, windowed)) {
            continue;
        }
        std::string left = row.name;
        if (row.argument == OptionArgument::Required) {
            left += std::string(" ") + row.placeholder;
        } else if (row.argument == OptionArgument::Optional) {
            left += std::string(" [") + row.placeholder + "]";
        } else if (row.argument == OptionArgument::List) {
            left += std::string(" [") + row.placeholder + "]...";
        }
        lines.emplace_back(left, row.help);
    }
    // These two have no rows in the library's table because the parser handles them itself, so
    // they are added by hand.
    lines.emplace_back(kHelp, kHelpLine);
    lines.emplace_back(kVersion, kVersionLine);
    std::size_t width = 0;
    for (const auto& line : lines) {
        width = std::max(width, line.first.size());
    }
    std::string text = "Usage: " + program + " [OPTION]...\n" + summary + "\n\nOptions:\n";
    for (const auto& line : lines) {
        // The help column starts two spaces after the longest left part. If that is "--check
        // [DIR]" with 13 characters, "--help" with 6 gets 13 - 6 + 2 = 9 spaces. Since width is
        // the maximum, the unsigned subtraction cannot wrap.
        text += "  " + line.first + std::string(width - line.first.size() + 2, ' ') + line.second +
                "\n";
    }
    if (windowed) {
        text += std::string("\n") + kToolkitNote + "\n";
    }
    return text;
}

}  // namespace corvanecpplib
