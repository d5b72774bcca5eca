// Runs one end-to-end transcript: the program under test with a case directory's
// stdin script, then compares standard output, standard error and the exit status
// with the case's expected files. Usage: e2erunner <program> <case directory>
// The program runs without a shell, in the runner's working directory.
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport.h"
#include "util/fileutils.h"
#include "util/stringutils.h"

namespace {

const std::string kStackHeader = "*** Stack trace";

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

// The frames of a call-stack listing depend on the build (inlining, line numbers)
// and on the symbol tool being present, so a listing, from its header to its
// closing "***", is left out of the comparison.
std::string dropStackTraces(const std::string& text) {
    std::string kept;
    std::istringstream in(text);
    std::string line;
    bool inListing = false;
    while (std::getline(in, line)) {
        const bool hadNewline = !in.eof();
        if (inListing) {
            inListing = line != "***";
            continue;
        }
        if (startsWith(line, kStackHeader)) {
            inListing = true;
            continue;
        }
        kept += line + (hadNewline ? "\n" : "");
    }
    return kept;
}

std::string describeStatus(const testsupport::ChildResult& result) {
    return result.exited ? std::to_string(result.status)
                         : "signal " + std::to_string(result.status);
}

bool compare(const std::string& what, const std::string& expected, const std::string& actual) {
    if (expected == actual) {
        return true;
    }
    const std::vector<std::string> want = splitLines(expected);
    const std::vector<std::string> got = splitLines(actual);
    std::size_t i = 0;
    while (i < want.size() && i < got.size() && want[i] == got[i]) {
        ++i;
    }
    std::cerr << what << " differs at line " << i + 1 << ":\n"
              << "  expected: " << (i < want.size() ? "[" + want[i] + "]" : "(end)") << "\n"
              << "  actual:   " << (i < got.size() ? "[" + got[i] + "]" : "(end)") << "\n";
    if (want.size() == got.size() && i == want.size()) {
        std::cerr << "  (the texts differ only in the final newline)\n";
    }
    std::cerr << "--- whole actual " << what << " ---\n" << actual << "--- end ---\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: e2erunner <program> <case directory>\n";
        return 2;
    }
    const std::string program = argv[1];
    const std::string caseDir = std::string(argv[2]) + "/";
    try {
        const std::string input = testsupport::readFile(caseDir + "stdin");
        const std::string expectedOut = testsupport::readFile(caseDir + "expected-stdout");
        const std::string expectedErr = testsupport::readFile(caseDir + "expected-stderr");
        const std::string expectedStatus =
            fileExists(caseDir + "expected-status")
                ? trim(testsupport::readFile(caseDir + "expected-status"))
                : "0";

        std::vector<std::string> args;
        if (fileExists(caseDir + "args")) {
            args = splitLines(testsupport::readFile(caseDir + "args"));
        }

        const testsupport::ChildResult result = testsupport::runProgram(program, args, input);

        bool ok = compare("standard output", expectedOut, result.out);
        ok = compare("standard error", expectedErr, dropStackTraces(result.err)) && ok;
        if (describeStatus(result) != expectedStatus) {
            std::cerr << "exit status: expected " << expectedStatus << ", actual "
                      << describeStatus(result) << "\n";
            ok = false;
        }
        std::cout << (ok ? "transcript matches" : "transcript differs") << std::endl;
        return ok ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& ex) {
        std::cerr << "e2erunner: " << ex.what() << "\n";
        return 2;
    }
}
