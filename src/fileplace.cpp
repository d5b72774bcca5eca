#include "fileplace.h"

namespace {

const std::string kInFile = "In file ";
const std::string kLine = ", line ";
const std::string kAfterLastLine = ", after its last line (line ";

}  // namespace

std::string placeInFile(const std::string& fileName, int lineNumber) {
    return kInFile + fileName + kLine + std::to_string(lineNumber) + ".";
}

std::string placeAtEndOfFile(const std::string& fileName, int lineCount) {
    return kInFile + fileName + kAfterLastLine + std::to_string(lineCount) + ").";
}

void failWithPlace(const ErrorException& failure, const std::string& fileName,
                   const std::string& place) {
    if (fileName.empty()) {
        throw failure;
    }
    failWithAddedLine(failure, place);
}

void failWithAddedLine(const ErrorException& failure, const std::string& line) {
    // A copy keeps the throw site: the failure report's listing starts in the loader
    // that found the fault, not in this helper.
    ErrorException extended = failure;
    extended.setMessage(failure.getMessage() + "\n" + line);
    throw extended;
}
