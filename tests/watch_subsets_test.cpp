// The example course program "subsets" watched with --watch where no window can be
// driven: its calls printed on standard output, exactly, for small sets worked out
// by hand; without --watch its output is its own lines only. And the printed form of
// a recording that has something to tell.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>

#include "testsupport.h"
#include "watch/callrecorder.h"
#include "watch/callsreplay.h"
#include "watch/watchcall.h"

namespace {

const std::string kPrompt = "Enter the elements, separated by blanks: ";

testsupport::ChildResult runSubsets(const std::string& input, bool watch) {
    std::vector<std::string> args;
    if (watch) {
        args.push_back("--watch");
    }
    return testsupport::runProgram(CVL_SUBSETS_PROGRAM, args, input + "\n",
                                   {"QT_QPA_PLATFORM=offscreen"});
}

TEST(SubsetsExample, WatchedCallsArePrintedWithTheirArgumentsDepthsAndResults) {
    // Each call takes the first element out and recurses on the rest; on the way
    // back the subsets found are doubled by adding that element to each.
    const struct {
        const char* input;
        const char* calls;
        const char* answer;
    } cases[] = {
        {"",
         "Calls of subsets:\n"
         "  subsets(elements = {}) at depth 0\n"
         "  subsets returned {{}}\n",
         "The 1 subset of {}:\n"
         "{}\n"},
        {"x",
         "Calls of subsets:\n"
         "  subsets(elements = {\"x\"}) at depth 0\n"
         "    subsets(elements = {}) at depth 1\n"
         "    subsets returned {{}}\n"
         "  subsets returned {{}, {\"x\"}}\n",
         "The 2 subsets of {\"x\"}:\n"
         "{}\n"
         "{\"x\"}\n"},
        // Sets keep their elements in order: "b a" is {"a", "b"}, and "a" goes first.
        {"b a",
         "Calls of subsets:\n"
         "  subsets(elements = {\"a\", \"b\"}) at depth 0\n"
         "    subsets(elements = {\"b\"}) at depth 1\n"
         "      subsets(elements = {}) at depth 2\n"
         "      subsets returned {{}}\n"
         "    subsets returned {{}, {\"b\"}}\n"
         "  subsets returned {{}, {\"b\"}, {\"a\"}, {\"a\", \"b\"}}\n",
         "The 4 subsets of {\"a\", \"b\"}:\n"
         "{}\n"
         "{\"b\"}\n"
         "{\"a\"}\n"
         "{\"a\", \"b\"}\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("input \"") + c.input + "\"");
        const testsupport::ChildResult watched = runSubsets(c.input, true);
        ASSERT_TRUE(watched.exited);
        EXPECT_EQ(watched.status, 0) << watched.err;
        EXPECT_EQ(watched.out, kPrompt + c.calls + c.answer);
        EXPECT_EQ(watched.err, "");

        const testsupport::ChildResult plain = runSubsets(c.input, false);
        ASSERT_TRUE(plain.exited);
        EXPECT_EQ(plain.status, 0) << plain.err;
        EXPECT_EQ(plain.out, kPrompt + c.answer);
        EXPECT_EQ(plain.err, "");
    }
}

// The library takes --watch wherever it stands and leaves the other arguments alone.
TEST(SubsetsExample, WatchIsFoundAmongOtherArguments) {
    const testsupport::ChildResult run = testsupport::runProgram(
        CVL_SUBSETS_PROGRAM, {"extra", "--watch", "--more"}, "\n", {"QT_QPA_PLATFORM=offscreen"});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, kPrompt +
                           "Calls of subsets:\n"
                           "  subsets(elements = {}) at depth 0\n"
                           "  subsets returned {{}}\n"
                           "The 1 subset of {}:\n"
                           "{}\n");
}

int halve(int n) {
    WATCH_CALL(n);
    if (n <= 1) {
        return WATCH_RESULT(n);
    }
    return WATCH_RESULT(halve(n / 2));
}

TEST(PrintedCalls, ProblemsFollowTheCalls) {
    setWatchingEnabled(true);
    corvanecpplib::CallRecordingSession session;
    halve(2);
    std::thread other([] { halve(1); });
    other.join();
    const corvanecpplib::CallRecording calls = session.take();
    setWatchingEnabled(false);
    std::ostringstream out;
    corvanecpplib::printCalls(calls, out);
    EXPECT_EQ(out.str(),
              "Calls of halve:\n"
              "  halve(n = 2) at depth 0\n"
              "    halve(n = 1) at depth 1\n"
              "    halve returned 1\n"
              "  halve returned 1\n"
              "1 call made on another thread was not recorded\n");
}

}  // namespace
