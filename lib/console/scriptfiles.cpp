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
    const std::string inputMark = "input-" + std::to_string(number);
    const std::string expectedMark = "expected-output-" + std::to_string(number);
    NumberedScriptFiles found;
    for (const std::string& directory : searchDirectories()) {
        if (!isDirectory(directory)) {
            continue;
        }
        for (const std::string& name : listDirectory(directory)) {
            const std::string path = directory + "/" + name;
            if (!endsWith(path, ".txt")) {
                continue;
            }
            if (found.inputScript.empty() && stringContains(path, inputMark)) {
                found.inputScript = path;
            } else if (found.expectedOutput.empty() && stringContains(path, expectedMark)) {
                found.expectedOutput = path;
            }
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
    return readEntireFile(name, text);
}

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

Vector<std::string> inputScriptLines(const std::string& text) {
    Vector<std::string> lines = stringSplit(stringReplace(text, "\r", ""), '\n');
    if (!lines.isEmpty() && lines[lines.size() - 1].empty()) {
        lines.remove(lines.size() - 1);
    }
    return lines;
}
