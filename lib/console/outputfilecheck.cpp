/*
 * Tries a file by opening it for appending, which leaves existing content alone, and turns a
 * failed open into the refusal text.
 */
#include "console/outputfilecheck.h"

#include <filesystem>
#include <fstream>

namespace corvanecpplib {
namespace {

const char* const kCannotWrite = "cannot write ";

}  // namespace

std::string cannotWriteText(const std::string& file) {
    return kCannotWrite + file;
}

std::string saveOutputFileProblem(const std::string& file) {
    std::error_code unused;
    // Noted before the open, because opening creates a missing file.
    const bool existed = std::filesystem::exists(file, unused);
    if (!std::ofstream(file, std::ios::binary | std::ios::app)) {
        return cannotWriteText(file);
    }
    if (!existed) {
        std::filesystem::remove(file, unused);
    }
    return "";
}

}  // namespace corvanecpplib
