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

// A fresh directory under the temporary directory ($TMPDIR when set), removed
// with everything in it when the object goes.
class ScratchDir {
  public:
    explicit ScratchDir(const std::string& stem);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// For tests that write beside their own executable: returns true inside a copy of
// the test executable that runs only the calling test, placed in a scratch
// directory of its own with TMPDIR pointing into it; the test goes on there. In
// the original run it starts that copy, checks that the test passed in it, removes
// the scratch directory and returns false: the test then returns at once.
bool inRelocatedCopy();

// Runs body in a child whose /tmp is `tmpRoot` (a private mount namespace with a
// bind mount), so that code using fixed paths under /tmp touches only tmpRoot.
// The child ends with status 77 when the namespace cannot be made (not root).
ChildResult runInChildWithPrivateTmp(const std::string& tmpRoot, const std::function<void()>& body);
constexpr int kNoPrivateTmp = 77;

// The whole content of a file; throws std::runtime_error when it cannot be read.
std::string readFile(const std::string& path);

// Polls cond (every millisecond or two) until it holds; false once `seconds` have
// passed without it. For tests that wait on another thread, never on a fixed sleep.
bool waitUntil(const std::function<bool()>& cond, int seconds = 5);

// Path of a file under res/ in the source tree.
std::string resPath(const std::string& relative);

// While it lives, the working directory is the shipped resources' folder, where the
// loaders find the election data and the state shape files; then it is put back.
class InResourceFolder {
  public:
    InResourceFolder();
    ~InResourceFolder();
    InResourceFolder(const InResourceFolder&) = delete;
    InResourceFolder& operator=(const InResourceFolder&) = delete;

  private:
    std::string oldDir_;
};

}  // namespace testsupport
