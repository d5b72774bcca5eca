/*
 * Checks the names of the given options against the rules stored in the table's rows and words the
 * first broken one as a line. Conflicts between two options are looked for first, and missing
 * companions only when there is no conflict. The values of the options play no part.
 */
#include "options/optiondependencies.h"

#include <algorithm>

namespace corvanecpplib {
namespace {

const char* const kGoSeparately = " go separately";
const char* const kGoesWith = " goes with ";
const char* const kOr = " or ";

// name is a std::string, so this compares text and not pointer addresses.
bool lists(const std::vector<const char*>& names, const std::string& name) {
    return std::any_of(names.begin(), names.end(),
                       [&](const char* listed) { return name == listed; });
}

std::string apartRuleBroken(const std::map<std::string, std::string>& given,
                            const std::vector<OptionRow>& table, bool windowed) {
    for (std::size_t first = 0; first < table.size(); ++first) {
        // Starting after first visits each pair once and never sets a row against itself.
        for (std::size_t second = first + 1; second < table.size(); ++second) {
            const OptionRow& a = table[first];
            const OptionRow& b = table[second];
            if (!isInScope(a, windowed) || !isInScope(b, windowed) || given.count(a.name) == 0 ||
                given.count(b.name) == 0) {
                continue;
            }
            // It is enough that one of the two rows names the other.
            if (lists(a.apartFrom, b.name) || lists(b.apartFrom, a.name)) {
                return std::string(a.name) + " and " + b.name + kGoSeparately;
            }
        }
    }
    return "";
}

std::string bringsRuleBroken(const std::map<std::string, std::string>& given,
                             const std::vector<OptionRow>& table, bool windowed) {
    for (const OptionRow& row : table) {
        if (!isInScope(row, windowed) || given.count(row.name) == 0) {
            continue;
        }
        // All bringers in scope are collected, given or not, because the message lists them as the
        // choices.
        std::vector<const char*> bringers;
        bool brought = false;
        for (const OptionRow& other : table) {
            if (isInScope(other, windowed) && lists(other.brings, row.name)) {
                bringers.push_back(other.name);
                brought = brought || given.count(other.name) != 0;
            }
        }
        // A row that nobody brings may stand alone, and one given bringer is enough for the
        // others. With the library's rows, --junit without --check ends in "--junit goes with
        // --check".
        if (bringers.empty() || brought) {
            continue;
        }
        std::string line = std::string(row.name) + kGoesWith + bringers.front();
        for (std::size_t i = 1; i < bringers.size(); ++i) {
            line += std::string(kOr) + bringers[i];
        }
        return line;
    }
    return "";
}

}  // namespace

std::string brokenOptionRule(const std::map<std::string, std::string>& given,
                             const std::vector<OptionRow>& table, bool windowed) {
    const std::string apart = apartRuleBroken(given, table, windowed);
    return apart.empty() ? bringsRuleBroken(given, table, windowed) : apart;
}

}  // namespace corvanecpplib
