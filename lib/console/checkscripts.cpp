#include "console/checkscripts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>

#include "util/fileutils.h"
#include "util/regularfile.h"
#include "util/stringutils.h"

namespace corvanecpplib {
namespace {

const char* const kSubfolders[] = {"", "input", "output"};
const char* const kInputPrefix = "input-";
const char* const kExpectedPrefix = "expected-output-";
const char* const kScriptSuffix = ".txt";
// Numbers are read as numbers ("input-01.txt" is script 1) up to the digits an
// unsigned long long always holds.
const std::size_t kMostDigits = 18;

const char* const kSameNumber = "--check: %s and %s have the same number; rename one of them";
const char* const kNumberTooLarge = "--check: the number in %s has more than 18 digits";
const char* const kNotRegular = "--check: not a regular file: ";

std::string formatted(const char* format, const std::string& first,
                      const std::string& second = "") {
    std::vector<char> text(std::strlen(format) + first.size() + second.size() + 1);
    std::snprintf(text.data(), text.size(), format, first.c_str(), second.c_str());
    return text.data();
}

enum class NameForm { Other, Numbered, NumberTooLarge };

// Whether name is "PREFIXN.txt" (prefix given) with N a number, and N.
NameForm numberedName(const std::string& name, const std::string& prefix,
                      unsigned long long& number) {
    if (!startsWith(name, prefix) || !endsWith(name, kScriptSuffix)) {
        return NameForm::Other;
    }
    const std::string digits =
        name.substr(prefix.size(), name.size() - prefix.size() - std::string(kScriptSuffix).size());
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return NameForm::Other;
    }
    const std::size_t firstDigit = std::min(digits.find_first_not_of('0'), digits.size() - 1);
    if (digits.size() - firstDigit > kMostDigits) {
        return NameForm::NumberTooLarge;
    }
    number = std::stoull(digits);
    return NameForm::Numbered;
}

std::string joinPath(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

// For each number, the first file of that form in the three places: its name below
// the folder. The same name in a later place is passed over; another name for the
// same number ("input-01.txt" beside "input-1.txt"), or a number too large to read,
// is a problem, set in `problem` (found is then incomplete).
std::map<unsigned long long, std::string> numberedFiles(const std::string& folder,
                                                        const std::string& prefix,
                                                        std::string& problem) {
    std::map<unsigned long long, std::string> found;
    for (const char* subfolder : kSubfolders) {
        const std::string directory = joinPath(folder, subfolder);
        if (!isDirectory(directory)) {
            continue;
        }
        Vector<std::string> names = listDirectory(directory);
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            unsigned long long number = 0;
            const NameForm form = numberedName(name, prefix, number);
            // Not only regular files: a FIFO or a device found here is refused, not
            // passed over.
            if (form == NameForm::Other || !isFile(joinPath(directory, name))) {
                continue;
            }
            const std::string path = joinPath(subfolder, name);
            if (form == NameForm::NumberTooLarge) {
                problem = formatted(kNumberTooLarge, path);
                return found;
            }
            const auto seen = found.find(number);
            if (seen == found.end()) {
                found[number] = path;
            } else if (getTail(seen->second) != name) {
                problem = formatted(kSameNumber, seen->second, path);
                return found;
            }
        }
    }
    return found;
}

}  // namespace

std::vector<CheckScript> findCheckScripts(const std::string& folder, std::string& problem) {
    problem.clear();
    const auto inputs = numberedFiles(folder, kInputPrefix, problem);
    const auto expected = numberedFiles(folder, kExpectedPrefix, problem);
    std::vector<CheckScript> scripts;
    if (!problem.empty()) {
        return scripts;
    }
    for (const auto& [number, name] : inputs) {
        CheckScript script;
        script.number = number;
        script.name = name;
        script.inputPath = getAbsolutePath(joinPath(folder, name));
        script.expectedName = kExpectedPrefix + std::to_string(number) + kScriptSuffix;
        const auto match = expected.find(number);
        if (match != expected.end()) {
            script.expectedName = getTail(match->second);
            script.expectedPath = getAbsolutePath(joinPath(folder, match->second));
        }
        scripts.push_back(script);
    }
    return scripts;
}

// The problem with a script's files that stops the check before any run: a FIFO, a
// device or a socket would block the child that opens it, before any time limit.
std::string refusedScriptFile(const std::vector<CheckScript>& scripts) {
    const std::uintmax_t anySize = std::numeric_limits<std::uintmax_t>::max();
    for (const CheckScript& script : scripts) {
        for (const std::string& path : {script.inputPath, script.expectedPath}) {
            if (!path.empty() && checkRegularFile(path, anySize) != FileFit::Fits) {
                return kNotRegular + path;
            }
        }
    }
    return "";
}

}  // namespace corvanecpplib
