// Helpers shared by the test executables.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// What a child process left behind.
struct ChildResult {
    std::string out;      // everything written to standard output
    std::string err;      // everything written to standard error
    bool exited = false;  // ended through exit/return (then status is the exit status)
    int status = 0;       // exit status, or the signal number when !exited
};

// Runs body in a forked child with standard input fed from `input` and both
// output streams captured. The child ends with status 0 when body returns.
ChildResult runInChild(const std::function<void()>& body, const std::string& input = "");

// Runs a program (no shell) with the given arguments and standard input.
ChildResult runProgram(const std::string& path, const std::vector<std::string>& args,
                       const std::string& input = "",
                       const std::vector<std::string>& extraEnv = {});

// Standard error of a failure report, cut around its call-stack listing (from the
// "*** Stack trace" header line to the closing "***" line).
struct ReportParts {
    std::string report;   // everything else, in order
    std::string listing;  // the listing's lines, each with its newline; empty when none
};
ReportParts splitStackListing(const std::string& err);

// One frame line of a listing: "*** ", the position, two blanks, the function.
struct ListedFrame {
    std::string position;
    std::string function;
};

// The frame lines of a listing, innermost first (header, notes and the closing
// "***" left out).
std::vector<ListedFrame> listedFrames(const std::string& listing);

// The whole content of a file; throws std::runtime_error when it cannot be read.
std::string readFile(const std::string& path);

// Path of a file under res/ in the source tree.
std::string resPath(const std::string& relative);

}  // namespace testsupport
