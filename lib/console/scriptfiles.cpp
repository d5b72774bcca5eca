/*
 * Turns script numbers into file names and back, finds those files in three places relative to the
 * working directory, and reads them behind a type and size check. The finder and the existence
 * test both build names with scriptFileName, and scriptNumberOf parses against the same prefixes,
 * so the spelling has to change for all of them together. Lookups keep no results: each call asks
 * the file system again.
 */
#include "console/scriptfiles.h"

#include <vector>

#include "util/fileutils.h"
#include "util/regularfile.h"
#include "util/stringutils.h"

namespace {

const char* const kScriptTooLarge = "Input script not loaded, too large (over 4 MB): ";
const char* const kExpectedNotFound = "File not found: ";
const char* const kExpectedTooLarge = "File too large (over 4 MB): ";

const std::vector<std::string>& searchDirectories() {
    static const std::vector<std::string> directories = {".", "./input", "./output"};
    return directories;
}

}  // namespace

NumberedScriptFiles findNumberedScriptFiles(int number) {
    // Exact names only: "input-12.txt" and "input-1-old.txt" are other scripts than 1.
    const std::string inputName = scriptFileName(ScriptKind::Input, number);
    const std::string expectedName = scriptFileName(ScriptKind::ExpectedOutput, number);
    NumberedScriptFiles found;
    for (const std::string& directory : searchDirectories()) {
        // The empty() test keeps the first hit. The two files are searched separately, so
        // "./input/input-3.txt" may pair with "./output/expected-output-3.txt".
        if (found.inputScript.empty() && isFile(directory + "/" + inputName)) {
            found.inputScript = directory + "/" + inputName;
        }
        if (found.expectedOutput.empty() && isFile(directory + "/" + expectedName)) {
            found.expectedOutput = directory + "/" + expectedName;
        }
    }
    return found;
}

bool readInputScript(const std::string& name, std::string& text, std::string& problem) {
    problem.clear();
    switch (checkRegularFile(name, kMaxConsoleFileBytes)) {
        case FileFit::NotARegularFile:
            return false;
        case FileFit::TooLarge:
            problem = kScriptTooLarge + name;
            return false;
        case FileFit::Fits:
            break;
    }
    // A failed read returns false with problem still "", which a caller sees just like a missing
    // file.
    return readEntireFile(name, text);
}

// The message comes back in place of the text, so a caller that must tell them apart has to check
// the file first, as compareWithExpectedFile does.
std::string readExpectedOutput(const std::string& name) {
    std::string text;
    switch (checkRegularFile(name, kMaxConsoleFileBytes)) {
        case FileFit::NotARegularFile:
            return kExpectedNotFound + name;
        case FileFit::TooLarge:
            return kExpectedTooLarge + name;
        case FileFit::Fits:
            break;
    }
    return readEntireFile(name, text) ? text : kExpectedNotFound + name;
}

// For example, "a\r\n\r\n" becomes "a\n\n" and gives two lines, "a" and "".
Vector<std::string> inputScriptLines(const std::string& text) {
    // The split drops only what follows the last "\n": an empty line before it is an
    // answer (Enter to go on) like any other.
    return stringSplit(stringReplace(text, "\r", ""), '\n');
}

namespace {

const char* prefixOf(ScriptKind kind) {
    return kind == ScriptKind::Input ? "input-" : "expected-output-";
}

bool scriptFileExists(ScriptKind kind, int number) {
    for (const std::string& directory : searchDirectories()) {
        if (isFile(directory + "/" + scriptFileName(kind, number))) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string scriptFileName(ScriptKind kind, int number) {
    return prefixOf(kind) + std::to_string(number) + ".txt";
}

int scriptNumberOf(ScriptKind kind, const std::string& name) {
    const std::string prefix = prefixOf(kind);
    if (!startsWith(name, prefix) || !endsWith(name, ".txt")) {
        return 0;
    }
    // The 4 is the length of ".txt". Prefix and suffix can't overlap, since the prefix ends in
    // "-", so the length is never negative; "input-.txt" gives "".
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    // Nine digits at most keep std::stoi within a 32-bit int. Refusing a leading zero also refuses
    // "0", so a result of 0 always means no match.
    if (digits.empty() || digits.size() > 9 || digits[0] == '0' ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        return 0;
    }
    return std::stoi(digits);
}

// With "input-1.txt" and "expected-output-2.txt" present, Input with preferred 2 gives 2, as only
// its own kind counts there; preferred 1 is taken, and the search then skips 1 and 2 and gives 3.
int nextFreeScriptNumber(ScriptKind kind, int preferred) {
    if (preferred > 0 && !scriptFileExists(kind, preferred)) {
        return preferred;
    }
    int number = 1;
    while (scriptFileExists(ScriptKind::Input, number) ||
           scriptFileExists(ScriptKind::ExpectedOutput, number)) {
        ++number;
    }
    return number;
}
