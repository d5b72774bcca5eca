/*
 * Words the place of a failure in a data file and raises the failure again with that place added;
 * the caller does the line counting.
 */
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
    // This call must not return, since the function is declared [[noreturn]].
    error(failure.getMessage() + "\n" + place);
}
