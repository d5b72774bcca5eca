// The child that runs one self-check case: each way a solver can fail to answer is
// told apart and named, and the cases after it still run.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "solverchild.h"

namespace {

using testsupport::CaseCheck;
using testsupport::CaseEnd;
using testsupport::CaseLimits;
using testsupport::CaseOutcome;
using testsupport::outcomeMessage;
using testsupport::runCase;
using testsupport::runCases;

// Hands small stand-alone solvers to runCase and runCases and checks the outcome that comes back.
// A solver returns an empty string for a pass and a failure text otherwise; the outcome records
// how it ended, that text, and what it printed with its byte and line counts. outcomeMessage then
// turns the outcome into the words a student reads, and the tests compare those too. Solvers that
// never return are run with a limit of half a second.
CaseLimits shortLimits() {
    CaseLimits limits;
    limits.seconds = 0.5;
    return limits;
}

// The loop has no exit, so a case running it ends when it is stopped from outside. Sleeping 20 ms
// at a time keeps the wait from using up a processor.
std::string neverReturns() {
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Frames that cannot be merged into a loop: each keeps a buffer the next one reads.
int recurse(int depth) {
    // volatile makes the write and the later read of the buffer count as visible effects, so the
    // array keeps its place in the frame.
    volatile char frame[64];
    frame[0] = static_cast<char>(depth);
    if (depth == 0) {
        return frame[0];
    }
    // The addition happens after the inner call returns, so this frame must stay alive until then.
    // The sum itself is of no interest but stays within int: with a signed char, 256 depths in a
    // row add -128, which makes about -500,000 for a million calls.
    return recurse(depth - 1) + frame[0];
}

// A base case that is never reached (the depth only grows), as in a solver that
// forgets to shrink its problem.
int recurseForever(int depth) {
    volatile char frame[64];
    frame[0] = static_cast<char>(depth);
    if (depth < 0) {
        return 0;
    }
    return recurseForever(depth + 1) + frame[0];
}

TEST(SolverChild, TellsEachEndingApart) {
#ifdef CVL_SANITIZED
    GTEST_SKIP() << "in a sanitized build the sanitizers report in the child (a planted fault "
                    "halts there, and their lines join what the solver printed)";
#endif
    struct Case {
        const char* what;
        CaseCheck check;
        CaseEnd end;
        const char* inMessage;  // "" for a passed case
    };
    // Returned covers both a right and a wrong answer; what tells them apart is the report, empty
    // or not. The crash, abort and exit rows come before the end of the run or of each other, so
    // they also show that one case's ending leaves the others' outcomes intact.
    const std::vector<Case> cases = {
        {"a right answer", [] { return std::string(); }, CaseEnd::Returned, ""},
        {"a wrong answer", [] { return std::string("expected true, got false"); },
         CaseEnd::Returned, "expected true, got false"},
        {"a solver that never returns", neverReturns, CaseEnd::TimedOut,
         "did not return within 0.5 s: a recursion that never ends, or a loop that never moves "
         "on? It printed nothing."},
        {"a recursion without a base case", [] { return std::to_string(recurseForever(0)); },
         CaseEnd::StackOverflow,
         "crashed with a stack overflow: a recursion that never reaches its base case?"},
        {"an exception", []() -> std::string { throw std::runtime_error("Vector::get: index 3"); },
         CaseEnd::Exception, "an exception left the solver: Vector::get: index 3"},
        {"something thrown that is no exception", []() -> std::string { throw 42; },
         CaseEnd::Exception, "not a std::exception"},
        {"a null pointer is a crash, not an overflow",
         []() -> std::string {
             // The read goes through a pointer to volatile and its value is used, so the load is
             // not dropped as unneeded.
             volatile int* nowhere = nullptr;
             return std::to_string(*nowhere);
         },
         CaseEnd::Signal, "crashed with signal 11 (Segmentation fault)"},
        {"abort", []() -> std::string { std::abort(); }, CaseEnd::Signal,
         "crashed with signal 6 (Aborted)"},
        {"exit", []() -> std::string { std::exit(3); }, CaseEnd::Exited,
         "the solver ended the program (exit status 3) instead of returning"},
    };
    std::vector<CaseCheck> checks;
    for (const Case& c : cases) {
        checks.push_back(c.check);
    }
    const std::vector<CaseOutcome> outcomes = runCases(checks, shortLimits());
    ASSERT_EQ(outcomes.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(outcomes[i].end, cases[i].end);
        // The same limits go to the message as to the run, since its text quotes them: "did not
        // return within 0.5 s".
        const std::string message = outcomeMessage(outcomes[i], shortLimits());
        // An empty inMessage cannot be searched for, because find would succeed on any message; it
        // demands an empty message instead.
        if (std::string(cases[i].inMessage).empty()) {
            EXPECT_EQ(message, "");
        } else {
            EXPECT_NE(message.find(cases[i].inMessage), std::string::npos) << message;
        }
    }
}

TEST(SolverChild, ADeepButFiniteRecursionHasTheProgramThreadsStack) {
    // About 100 bytes a frame: far past a usual 8 MB stack, well within 256 MB.
    const CaseOutcome outcome = runCase([] {
        recurse(1000000);
        return std::string();
    });
    EXPECT_EQ(outcome.end, CaseEnd::Returned) << outcomeMessage(outcome);
}

TEST(SolverChild, TheCasesAfterOneThatHangsStillRunInOrder) {
    CaseLimits limits = shortLimits();
    limits.parallel = 2;
    const std::vector<CaseOutcome> outcomes =
        runCases({neverReturns, [] { return std::string("first"); }, neverReturns,
                  [] { return std::string("second"); }, [] { return std::string("third"); }},
                 limits);
    // Outcomes are matched to cases by position, whichever finished first: 0 and 2 hang, while 1,
    // 3 and 4 must still carry their own reports.
    ASSERT_EQ(outcomes.size(), 5u);
    EXPECT_EQ(outcomes[0].end, CaseEnd::TimedOut);
    EXPECT_EQ(outcomes[1].report, "first");
    EXPECT_EQ(outcomes[2].end, CaseEnd::TimedOut);
    EXPECT_EQ(outcomes[3].report, "second");
    EXPECT_EQ(outcomes[4].report, "third");
}

TEST(SolverChild, OutputPastTheCapIsCutWithANote) {
#ifdef CVL_SANITIZED
    GTEST_SKIP() << "in a sanitized build the sanitizers report in the child (a planted fault "
                    "halts there, and their lines join what the solver printed)";
#endif
    const CaseOutcome outcome = runCase([] {
        for (int i = 0; i < 10000; ++i) {
            std::cout << "trying doctor " << i % 10 << "\n";  // 16 bytes a line
        }
        std::cerr << "and an error line\n";
        return std::string("expected true, got false");
    });
    // 10,000 lines of 16 bytes on standard output plus 18 bytes on standard error: both streams go
    // into one count, 160,018 bytes in 10,001 lines. The counts cover what was printed, while the
    // kept text stops at 4096 bytes, which leaves the 155,922 bytes named in the note below.
    EXPECT_EQ(outcome.outputBytes, 160000u + 18u);
    EXPECT_EQ(outcome.outputLines, 10001u);
    EXPECT_EQ(outcome.output.size(), 4096u);
    const std::string message = outcomeMessage(outcome);
    // Found at 0 means the message opens with the solver's report, and the printed text follows it
    // from its beginning.
    EXPECT_EQ(message.find("expected true, got false\nWhat the solver printed:\ntrying doctor 0\n"),
              0u)
        << message;
    EXPECT_NE(message.find("[cut here: 155922 more bytes of the solver's output left out, 160018 "
                           "in all]"),
              std::string::npos)
        << message;
}

TEST(SolverChild, ASolverPrintingForeverIsStoppedAndSaysHowMuchItPrinted) {
    const CaseOutcome outcome = runCase(
        []() -> std::string {
            for (;;) {
                // endl flushes each line, so the text has left the solver before it is stopped.
                std::cout << "still looking" << std::endl;
            }
        },
        shortLimits());
    ASSERT_EQ(outcome.end, CaseEnd::TimedOut);
    EXPECT_GT(outcome.outputLines, 0u);
    // How many lines get out depends on the machine, so the counts are checked against each other:
    // "still looking" and its newline make 14 bytes. The message below is likewise built from the
    // outcome's own numbers.
    EXPECT_EQ(outcome.outputBytes, outcome.outputLines * 14);
    const std::string message = outcomeMessage(outcome, shortLimits());
    EXPECT_NE(message.find("By then it had printed " + std::to_string(outcome.outputBytes) +
                           " bytes (" + std::to_string(outcome.outputLines) + " lines)."),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("What the solver printed first:\nstill looking\n"), std::string::npos);
}

TEST(SolverChild, ThePrintedOutputOfAPassedCaseIsNotAFailure) {
#ifdef CVL_SANITIZED
    GTEST_SKIP() << "in a sanitized build the sanitizers report in the child (a planted fault "
                    "halts there, and their lines join what the solver printed)";
#endif
    const CaseOutcome outcome = runCase([] {
        std::cout << "debugging line" << std::endl;
        return std::string();
    });
    // The empty report decides the pass. The printed line is still kept in the outcome, but the
    // message stays empty.
    EXPECT_TRUE(outcome.passed());
    EXPECT_EQ(outcome.output, "debugging line\n");
    EXPECT_EQ(outcomeMessage(outcome), "");
}

}  // namespace
