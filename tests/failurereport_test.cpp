// The top-level failure report, seen from outside: each case runs in a child
// process with the handlers installed, and its standard error is compared whole.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

#include "system/consolestate.h"
#include "system/error.h"
#include "system/failurehandlers.h"
#include "system/failurereport.h"
#include "testsupport.h"

namespace {

using testsupport::ChildResult;
using testsupport::listedFrames;
using testsupport::ReportParts;
using testsupport::runInChild;
using testsupport::splitStackListing;

// The trailing space after LIBRARY and the colon after "execution" belong to the exception report
// only; the signal report has neither. detailsLine is inserted as it stands, so a case with
// several lines must write the "*** " of the later ones itself.
std::string exceptionReport(const std::string& kindLine, const std::string& detailsLine) {
    return "\n***\n*** CORVANE C++ LIBRARY \n*** " + kindLine +
           " occurred during program execution: \n*** " + detailsLine + "\n***\n";
}

// As above, an explanation of two lines has to bring its own "*** " for the second.
std::string signalReportText(const std::string& name, const std::string& explanation) {
    return "\n***\n*** CORVANE C++ LIBRARY\n*** " + name +
           " occurred during program execution.\n*** " + explanation + "\n***\n";
}

// Whether a frame line of the listing names a function containing part.
bool listsFunction(const std::string& listing, const std::string& part) {
    for (const testsupport::ListedFrame& frame : listedFrames(listing)) {
        if (frame.function.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Neither derived from std::exception nor one of the simple types the handlers print, so its
// report falls back to the placeholder text.
struct Unrelated {
    int value = 7;
};

// Kept out of line and not a tail call, so every level needs a frame of its own.
__attribute__((noinline)) int recurseForever(int depth) {
    // The volatile accesses cannot be optimized away, so each level uses up at least these 256
    // bytes and the stack is sure to run out.
    volatile char frame[256];
    // sizeof is unsigned, so the index stays within 0 to 255: depth 300 writes element 44.
    frame[depth % sizeof frame] = static_cast<char>(depth);
    // Never true, but the compiler cannot know: keeps the recursion from being
    // flagged as certainly infinite.
    if (frame[0] == 127 && depth < 0) {
        return 0;
    }
    // Reading frame[0] after the call returns is what keeps this from being a tail call, which
    // could be turned into a loop that never overflows.
    return recurseForever(depth + 1) + frame[0];
}

// Real faults, hidden from the undefined-behaviour sanitizer so that the processor
// raises them as it would in a program built without it.
__attribute__((noinline, no_sanitize("undefined"))) int divide(int a, int b) {
    // Volatile operands keep the divisor unknown to the compiler, so the division is carried out
    // at run time instead of being folded or dropped.
    volatile int dividend = a;
    volatile int divisor = b;
    return dividend / divisor;
}

__attribute__((noinline, no_sanitize("undefined"))) void writeThrough(std::uintptr_t address) {
    // Passing the address through a volatile hides that it is a constant. The test uses 16, which
    // is aligned for an int and lies in the first page, normally left unmapped.
    volatile std::uintptr_t hidden = address;
    *reinterpret_cast<volatile int*>(hidden) = 1;
}

// A frame of its own under every failing case, so the listing has a known frame
// whatever the compiler inlines of the case's lambda.
__attribute__((noinline)) void runFailing(const std::function<void()>& fail) {
    fail();
    // If fail returned, this line would land in the child's output and break the exact comparison
    // there.
    std::cout << "not reached" << std::endl;
}

// The failure happens on a thread of its own, as on the program thread: nothing
// above it catches, so an exception reaches the terminate handler.
ChildResult failInChild(const std::function<void()>& fail) {
    return runInChild([&fail]() {
        installFailureHandlers(true, false);
        // std::endl flushes here because a process killed by a signal does not write out its
        // stream buffers, and the tests expect this line.
        std::cout << "before the failure" << std::endl;
        std::thread failing([&fail]() {
            // An alternate signal stack belongs to a single thread, so the call made above does
            // not cover this one. Without it a handler would have no room to run once this
            // thread's own stack is exhausted.
            installFailureHandlers(true, true);  // gives this thread its signal stack
            runFailing(fail);
        });
        // The failure is expected to end the whole process while this waits. Should the thread
        // return normally, the join avoids the terminate call that destroying a joinable thread
        // causes, so a missing failure is not mistaken for an abort.
        failing.join();
    });
}

// One thrown value and the whole report it must give, without the stack listing.
struct ExceptionCase {
    const char* label;
    std::function<void()> fail;
    std::string expected;
};

TEST(FailureReport, UncaughtExceptionsPrintTheFrameForTheirType) {
    // The second line of a message gains "*** " unless it has that prefix already, as the
    // std::string row shows. Numbers are printed as std::to_string does, so 2.5 reads 2.500000,
    // and a bool is printed as a word.
    const ExceptionCase cases[] = {
        {"ErrorException, two lines", [] { error("Grid::get: row out of range\nsecond line"); },
         exceptionReport("An ErrorException", "Grid::get: row out of range\n*** second line")},
        {"std::exception", [] { throw std::out_of_range("vector index 9"); },
         exceptionReport("A C++ exception", "vector index 9")},
        {"std::bad_alloc", [] { throw std::bad_alloc(); },
         exceptionReport("A C++ exception", "std::bad_alloc: the program ran out of memory")},
        {"int 42", [] { throw 42; }, exceptionReport("An int exception", "42")},
        {"long", [] { throw 1234567890123L; },
         exceptionReport("A long exception", "1234567890123")},
        {"std::string", [] { throw std::string("plain text\n*** already framed"); },
         exceptionReport("A string exception", "plain text\n*** already framed")},
        {"const char*", [] { throw "literal"; }, exceptionReport("A string exception", "literal")},
        {"double", [] { throw 2.5; }, exceptionReport("A double exception", "2.500000")},
        {"bool", [] { throw false; }, exceptionReport("A bool exception", "false")},
        {"char", [] { throw 'x'; }, exceptionReport("A char exception", "x")},
        {"unrelated class", [] { throw Unrelated(); },
         exceptionReport("An exception", "(unknown exception details)")},
    };
    for (const ExceptionCase& c : cases) {
        // Each case needs its own child, since the failure kills the process it happens in.
        const ChildResult result = failInChild(c.fail);
        // The report is fixed text and can be compared whole. The listing depends on the build, so
        // it is split off and only searched for names.
        const ReportParts parts = splitStackListing(result.err);
        EXPECT_EQ("before the failure\n", result.out) << c.label;
        EXPECT_EQ(c.expected, parts.report) << c.label;
        // The case's lambda runs inside runFailing; the handlers' own frames and
        // the runtime's never show.
        EXPECT_TRUE(listsFunction(parts.listing, "runFailing(")) << c.label << "\n" << result.err;
        for (const char* hidden : {"corvaneCppLib", "__cxa", "terminate", "printStackTrace"}) {
            EXPECT_EQ(std::string::npos, parts.listing.find(hidden)) << c.label << ": " << hidden;
        }
        // Not exited means ended by a signal, and status then holds the signal number. SIGABRT is
        // how a terminate handler that aborts ends the process.
        EXPECT_FALSE(result.exited) << c.label;
        EXPECT_EQ(SIGABRT, result.status) << c.label;
    }
}

TEST(FailureReport, ErrorExceptionWithStackTraceIsDumped) {
    const ChildResult result = failInChild([] {
        ErrorException ex("Map::get: no such key");
        ex.setStackTrace("frame a\nframe b");
        throw ex;
    });
    // No splitting here: the dump with the trace carried by the exception is all that reaches
    // standard error, with no listing of the live stack after it.
    EXPECT_EQ(
        "\n***\n*** CORVANE C++ LIBRARY\n*** An ErrorException occurred during program "
        "execution:\n*** Map::get: no such key\nframe a\n*** frame b\n",
        result.err);
    EXPECT_EQ(SIGABRT, result.status);
}

// Like ExceptionCase, with the signal that ends the child and the function in which the fault must
// be located.
struct SignalCase {
    const char* label;
    std::function<void()> fail;
    std::string expected;
    // Not the same for all memory faults: the bad write ends with SIGSEGV, the stack overflow with
    // SIGABRT.
    int status;
    const char* innermost;  // part of the innermost frame's function; "" for any
};

// Kept out of line so that abort has a caller with a name of its own. The test wants that name in
// the first listed frame, so the frames of abort itself must not be listed.
__attribute__((noinline)) void abortHere() {
    std::abort();
}

TEST(FailureReport, FaultsAndSignalsPrintTheirNameAndExplanation) {
    // The innermost names include parameter types, so they rely on demangled names; std::uintptr_t
    // shows up as unsigned long.
    const SignalCase cases[] = {
        {"SIGSEGV", [] { writeThrough(16); },
         signalReportText("A segmentation fault (SIGSEGV)",
                          "This typically happens when you try to dereference a pointer\n"
                          "*** that is NULL or invalid."),
         SIGSEGV, "writeThrough(unsigned long)"},
        {"SIGFPE", [] { std::cout << divide(7, 0) << std::endl; },
         signalReportText("An arithmetic error (SIGFPE)",
                          "This typically happens when you divide by 0 or produce an overflow."),
         SIGFPE, "divide(int, int)"},
        {"stack overflow", [] { std::cout << recurseForever(0) << std::endl; },
         signalReportText("A stack overflow",
                          "This can happen when you have a function that calls itself "
                          "infinitely."),
         SIGABRT, "recurseForever(int)"},
        {"SIGABRT", [] { abortHere(); },
         signalReportText("An abort error (SIGABRT)",
                          "This error is thrown by system functions that detect corrupt state."),
         SIGABRT, "abortHere()"},
        {"SIGILL", [] { std::raise(SIGILL); },
         signalReportText("An illegal instruction error (SIGILL)",
                          "This typically happens when you have corrupted your program's memory."),
         SIGILL, ""},  // the case's lambda, or runFailing when it is inlined
    };
    for (const SignalCase& c : cases) {
        const ChildResult result = failInChild(c.fail);
        const ReportParts parts = splitStackListing(result.err);
        EXPECT_EQ("before the failure\n", result.out) << c.label;
        EXPECT_EQ(c.expected, parts.report) << c.label;
        const auto frames = listedFrames(parts.listing);
        // Guards the frames[0] access below. A failed ASSERT leaves the test function, so the
        // remaining cases are then not run.
        ASSERT_FALSE(frames.empty()) << c.label << "\n" << result.err;
        // Searching for the empty string succeeds at position 0, so the SIGILL row accepts any
        // function here.
        EXPECT_NE(std::string::npos, frames[0].function.find(c.innermost)) << c.label << "\n"
                                                                           << parts.listing;
        // A walked stack reaches the caller; an exhausted one lists the fault alone.
        const bool partial = c.expected.find("stack overflow") != std::string::npos;
        // Both checks hang on the same flag in opposite ways: a full listing must reach runFailing
        // and carry no partial note, while the overflow must show the note and not the caller.
        EXPECT_EQ(!partial, listsFunction(parts.listing, "runFailing(")) << c.label;
        EXPECT_EQ(partial,
                  parts.listing.find("*** (partial stack due to crash)\n") != std::string::npos)
            << c.label;
        EXPECT_FALSE(result.exited) << c.label;
        EXPECT_EQ(c.status, result.status) << c.label;
    }
}

TEST(FailureReport, StackOverflowOnTheMainThreadIsRecognised) {
    // The recursion runs directly in the child, without the extra thread of failInChild. The
    // system sets up the main thread's stack and lets it grow on demand, unlike one made for a
    // std::thread, so recognising its end needs a test of its own.
    const ChildResult result = runInChild([] {
        installFailureHandlers(true, false);
        std::cout << recurseForever(0) << std::endl;
    });
    const ReportParts parts = splitStackListing(result.err);
    EXPECT_EQ(signalReportText("A stack overflow",
                               "This can happen when you have a function that calls itself "
                               "infinitely."),
              parts.report);
    // Only the faulting frame: the exhausted stack is not walked.
    const auto frames = listedFrames(parts.listing);
    // Must hold before frames[0] is read.
    ASSERT_EQ(1u, frames.size()) << parts.listing;
    EXPECT_NE(std::string::npos, frames[0].function.find("recurseForever(int)"));
    EXPECT_NE(std::string::npos, parts.listing.find("\n*** (partial stack due to crash)\n***\n"));
    EXPECT_EQ(SIGABRT, result.status);
}

TEST(FailureReport, SignalTableNamesAndDefaults) {
    EXPECT_EQ("Custom signal 1", signalReportName(10));
    EXPECT_EQ("An interrupt error (SIGINT)", signalReportName(SIGINT));
    // The value does not fit a positive int and becomes negative, which no real signal number is,
    // so the lookup has to fall back to the default texts.
    EXPECT_EQ("A fatal error", signalReportName(static_cast<int>(0xCAFEBABEu)));
    EXPECT_EQ("No details were provided about the error.",
              signalReportExplanation(static_cast<int>(0xCAFEBABEu)));
}

TEST(FailureReport, FrameKeepsPlaceholdersForEmptyValues) {
    // An empty kind or empty details leaves the default wording in place, so the report never has
    // a blank where a value belongs.
    EXPECT_EQ(exceptionReport("An exception", "(unknown exception details)"),
              exceptionReportFrame("", ""));
    // A value that contains a placeholder is not replaced a second time.
    EXPECT_EQ(exceptionReport("A C++ exception", "An exception (unknown exception details)"),
              exceptionReportFrame("A C++ exception", "An exception (unknown exception details)"));
}

// One thrown value with the kind and message that the converted ErrorException must carry.
struct UnexpectedCase {
    const char* label;
    std::function<void()> raise;
    const char* kind;
    const char* message;
};

TEST(FailureReport, UnexpectedHandlerConvertsToErrorException) {
    // A C string and a std::string share the kind "string". An ErrorException keeps its own kind
    // and message, and a type that is not recognised gives an empty message.
    const UnexpectedCase cases[] = {
        {"bool", [] { throw true; }, "bool", "true"},
        {"char", [] { throw 'q'; }, "char", "q"},
        {"const char*", [] { throw "text"; }, "string", "text"},
        {"std::string", [] { throw std::string("words"); }, "string", "words"},
        {"double", [] { throw 0.5; }, "double", "0.500000"},
        {"ErrorException", [] { error("Vector::get: index 3"); }, "error", "Vector::get: index 3"},
        {"std::exception", [] { throw std::runtime_error("bad"); }, "exception", "bad"},
        {"int", [] { throw -7; }, "int", "-7"},
        {"long", [] { throw 1234567890123L; }, "long", "1234567890123"},
        {"unknown", [] { throw Unrelated(); }, "unknown", ""},
    };
    for (const UnexpectedCase& c : cases) {
        try {
            // The handler looks at the exception being handled, so it must be called from inside a
            // catch block. What it throws leaves the inner try statement and is seen by the outer
            // catch alone.
            try {
                c.raise();
            } catch (...) {
                corvaneCppLibUnexpectedHandler();
            }
            // Reached only if the handler returns. ADD_FAILURE records this and lets the loop go
            // on to the next case.
            ADD_FAILURE() << c.label << ": nothing thrown";
        } catch (const ErrorException& converted) {
            EXPECT_EQ(c.kind, converted.getKind()) << c.label;
            EXPECT_EQ(c.message, converted.getMessage()) << c.label;
        }
    }
}

// The test only compares this function's address. It aborts because a terminate handler must not
// return.
void firstHandler() {
    std::abort();
}

TEST(FailureReport, DisablingRestoresTheHandlerFoundAtFirstInstallation) {
    const ChildResult result = runInChild([] {
        // Has to come before the first installation, which is the moment the previous handler is
        // saved.
        std::set_terminate(firstHandler);
        installFailureHandlers(true, false);
        installFailureHandlers(true, true);  // forced again: must not save its own handler
        // Read before the handlers are disabled, since the next call changes the answer.
        const bool installed = failureHandlersInstalled();
        installFailureHandlers(false, false);
        std::cout << installed << (std::get_terminate() == &firstHandler) << std::endl;
    });
    // The first digit says the handlers were installed, the second that firstHandler is back in
    // place.
    EXPECT_EQ("11\n", result.out);
}

TEST(FailureReport, ALockedConsoleKeepsTheFailureReportMode) {
    // Run in a child so that neither the console lock nor the installed handlers leak into the
    // other tests of this process.
    const ChildResult result = runInChild([] {
        corvanecpplib::setConsoleLocked(true);
        setConsolePrintExceptions(true);
        std::cout << failureHandlersInstalled();
        corvanecpplib::setConsoleLocked(false);
        setConsolePrintExceptions(true);
        std::cout << failureHandlersInstalled();
    });
    // The same request is made twice: ignored while the console is locked, which prints 0, and
    // carried out after unlocking, which prints 1.
    EXPECT_EQ("01", result.out);
}

}  // namespace
