#include "console/scriptfiles.h"

#include <vector>

#include "util/fileutils.h"
#include "util/stringutils.h"

namespace {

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
