// recursion-lab-term --check against runs and folders made to fool or stop it:
// output past the expected end, output without end, FIFOs, two spellings of one
// number, a missing expected file, limits and report paths that cannot work, and
// interrupts while a run is going. The loop probe stands in for the program: it
// echoes "read LINE", says "bye" on "quit", prints without end on "spew" and
// never ends on "loop".
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport.h"
#include "util/fileutils.h"

using testsupport::ChildResult;
using testsupport::ScratchDir;

namespace {

const std::string kTerm = std::string(CVL_BIN_DIR) + "/recursion-lab-term";

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Whether a process still runs (a zombie waiting for its parent counts as gone).
bool processRuns(const std::string& pid) {
    std::string stat;
    if (!readEntireFile("/proc/" + pid + "/stat", stat)) {
        return false;
    }
    const std::size_t afterName = stat.rfind(')');
    return afterName == std::string::npos || stat.substr(afterName + 2, 1) != "Z";
}

struct FaultCase {
    const char* what;
    std::function<void(const std::string& dir)> make;
    std::vector<std::string> options;  // after "--check DIR"
    std::string out;
    std::string err;  // "DIR" stands for the folder
    int status;
};

std::string withFolder(std::string text, const std::string& dir) {
    for (std::size_t at = text.find("DIR"); at != std::string::npos; at = text.find("DIR", at)) {
        text.replace(at, 3, dir);
        at += dir.size();
    }
    return text;
}

}  // namespace

// Each fault the probe found: a run that passed when it should have failed, one
// that grew without bound, one that hung, one skipped without a word, one refused
// only after every script ran. Expected lines worked out from the probe's echo.
TEST(ScriptCheckFaults, EachIsAFailureOrARefusalWithItsReason) {
    const FaultCase cases[] = {
        {"output past the expected end",
         [](const std::string& dir) {
             writeFile(dir + "/input-1.txt", "hello\nquit\n");
             writeFile(dir + "/expected-output-1.txt", "hello\nread hello\nquit\n");
         },
         {},
         "input-1.txt: FAILED: Student line 4 past the end of the expected output\n"
         "0 passed, 1 failed\n",
         "",
         1},
        {"output without end, bounded at 4 x 5 bytes + 1 MB",
         [](const std::string& dir) {
             writeFile(dir + "/input-1.txt", "spew\n");
             writeFile(dir + "/expected-output-1.txt", "spew\n");
         },
         {},
         "input-1.txt: FAILED: printed more than 1048596 bytes; ended\n0 passed, 1 failed\n",
         "",
         1},
        {"a FIFO for a script",
         [](const std::string& dir) {
             ASSERT_EQ(::mkfifo((dir + "/input-1.txt").c_str(), 0600), 0);
             writeFile(dir + "/expected-output-1.txt", "x\n");
         },
         {},
         "",
         "--check: not a regular file: DIR/input-1.txt\n",
         2},
        {"a FIFO for an expected output",
         [](const std::string& dir) {
             writeFile(dir + "/input-1.txt", "quit\n");
             ASSERT_EQ(::mkfifo((dir + "/expected-output-1.txt").c_str(), 0600), 0);
         },
         {},
         "",
         "--check: not a regular file: DIR/expected-output-1.txt\n",
         2},
        {"two spellings of one number",
         [](const std::string& dir) {
             writeFile(dir + "/input-1.txt", "quit\n");
             writeFile(dir + "/input-01.txt", "quit\n");
         },
         {},
         "",
         "--check: input-01.txt and input-1.txt have the same number; rename one of them\n",
         2},
        {"two spellings in two places",
         [](const std::string& dir) {
             createDirectory(dir + "/input");
             writeFile(dir + "/input-1.txt", "quit\n");
             writeFile(dir + "/input/input-001.txt", "quit\n");
         },
         {},
         "",
         "--check: input-1.txt and input/input-001.txt have the same number; rename one of "
         "them\n",
         2},
        {"a 13-digit number is a script like any other",
         [](const std::string& dir) {
             writeFile(dir + "/input-1234567890123.txt", "quit\n");
             writeFile(dir + "/expected-output-1234567890123.txt", "quit\nbye\n");
         },
         {},
         "input-1234567890123.txt: passed\n1 passed, 0 failed\n",
         "",
         0},
        {"a 19-digit number is refused",
         [](const std::string& dir) {
             writeFile(dir + "/input-1234567890123456789.txt", "quit\n");
         },
         {},
         "",
         "--check: the number in input-1234567890123456789.txt has more than 18 digits\n",
         2},
        {"a missing expected file",
         [](const std::string& dir) { writeFile(dir + "/input-1.txt", "quit\n"); },
         {},
         "input-1.txt: FAILED: File not found: expected-output-1.txt\n0 passed, 1 failed\n",
         "",
         1},
        {"a timeout of a billionth of a second",
         [](const std::string& dir) { writeFile(dir + "/input-1.txt", "quit\n"); },
         {"--timeout", "1e-9"},
         "",
         "loopprobe: --timeout: 1e-9 is not a number of seconds from 0.1 to 86400\nTry --help.\n",
         2},
        {"a timeout of more than a day",
         [](const std::string& dir) { writeFile(dir + "/input-1.txt", "quit\n"); },
         {"--timeout", "86401"},
         "",
         "loopprobe: --timeout: 86401 is not a number of seconds from 0.1 to 86400\nTry "
         "--help.\n",
         2},
        {"a timeout that is not a number",
         [](const std::string& dir) { writeFile(dir + "/input-1.txt", "quit\n"); },
         {"--timeout", "abc"},
         "",
         "loopprobe: --timeout: abc is not a number of seconds from 0.1 to 86400\nTry --help.\n",
         2},
        {"a report that cannot be written, before any run",
         [](const std::string& dir) { writeFile(dir + "/input-1.txt", "quit\n"); },
         {"--junit", "DIR/missing/report.xml"},
         "",
         "--check: cannot write the JUnit report DIR/missing/report.xml\n",
         2},
    };
    for (const FaultCase& c : cases) {
        ScratchDir folder("checkfault");
        const std::string dir = folder.path();
        c.make(dir);
        std::vector<std::string> args = {"--check", dir};
        for (const std::string& option : c.options) {
            args.push_back(withFolder(option, dir));
        }
        const ChildResult run = testsupport::runProgram(CVL_LOOP_PROBE, args);
        EXPECT_EQ(run.out, c.out) << c.what;
        EXPECT_EQ(run.err, withFolder(c.err, dir)) << c.what;
        EXPECT_TRUE(run.exited) << c.what;
        EXPECT_EQ(run.status, c.status) << c.what;
        EXPECT_FALSE(fileExists(dir + "/missing")) << c.what;
    }
}

// An interrupt while a run loops: the run and the child it started end, the scratch
// folder goes, and the checker itself ends by the signal it was sent.
TEST(ScriptCheckFaults, InterruptEndsTheRunAndRemovesTheScratchFolder) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        ScratchDir folder("checkfault-signal");
        ScratchDir temporary("checkfault-tmp");
        const std::string dir = folder.path();
        writeFile(dir + "/input-1.txt", "loop\n");
        writeFile(dir + "/expected-output-1.txt", "loop\n");

        const std::string tmpdir = "TMPDIR=" + temporary.path();
        const pid_t checker = ::fork();
        ASSERT_GE(checker, 0);
        if (checker == 0) {
            ::putenv(const_cast<char*>(tmpdir.c_str()));
            ::execl(CVL_LOOP_PROBE, CVL_LOOP_PROBE, "--check", dir.c_str(), "--timeout", "600",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::string pids;
        ASSERT_TRUE(testsupport::waitUntil(
            [&]() { return readEntireFile(dir + "/probe-pids.txt", pids) && !pids.empty(); }, 30))
            << signal;
        // The scratch folder exists while the run goes on.
        EXPECT_FALSE(listDirectory(temporary.path()).isEmpty()) << signal;
        std::istringstream words(pids);
        std::string probe;
        std::string helper;
        words >> probe >> helper;
        ASSERT_FALSE(helper.empty()) << pids;
        ASSERT_EQ(::kill(checker, signal), 0);

        int status = 0;
        ASSERT_EQ(::waitpid(checker, &status, 0), checker);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal << " " << status;
        // The checker collected its child before it ended: no such process any more.
        EXPECT_EQ(::kill(std::stoi(probe), 0), -1) << signal;
        EXPECT_EQ(errno, ESRCH) << signal;
        EXPECT_TRUE(testsupport::waitUntil([&]() { return !processRuns(helper); })) << signal;
        EXPECT_TRUE(listDirectory(temporary.path()).isEmpty()) << signal;
    }
}

// Expected output made without a window: the saved run is the transcript (lines
// read included, as the console window shows them), and comparing the same run
// with it finds nothing.
TEST(SaveOutput, ReferenceRunComparesWithoutDifferences) {
    ScratchDir folder("saveoutput");
    const std::string expected = folder.path() + "/expected-output-1.txt";
    const ChildResult saved = testsupport::runProgram(kTerm, {"--save-output", expected}, "7\n");
    EXPECT_TRUE(saved.exited && saved.status == 0) << saved.err;
    std::string text;
    ASSERT_TRUE(readEntireFile(expected, text));
    EXPECT_EQ(text,
              "Enter your selection: \n"
              "  1: Test Doctors Without Orders\n"
              "  2: Test Disaster Preparation\n"
              "  3: Find Minimum Coverage for a Disaster\n"
              "  4: Test Winning the Election on Simplified Test Cases\n"
              "  5: Test Winning the Election on Historical Data\n"
              "  6: View Historical Election Patterns\n"
              "  7: Quit\n"
              "Enter your choice: 7\n"
              "Have a nice day!\n");
    const ChildResult compared = testsupport::runProgram(kTerm, {"--compare", expected}, "7\n");
    EXPECT_TRUE(compared.exited);
    EXPECT_EQ(compared.status, 0);
    EXPECT_NE(compared.out.find("\nNo differences found\n"), std::string::npos) << compared.out;

    const ChildResult refused =
        testsupport::runProgram(kTerm, {"--save-output", folder.path() + "/no/such.txt"}, "7\n");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "recursion-lab-term: --save-output: cannot write " + folder.path() +
                               "/no/such.txt\nTry --help.\n");
}
