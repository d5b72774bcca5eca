// The call-stack listing: its text rules on their own (clean-up, filter, the
// symbol tool's output, the layout), then whole failures in a child process of a
// program built on the library's entry (tests/probes/stacktraceprobe.cpp).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "system/stacktrace.h"
#include "testsupport.h"

namespace {

using stacktrace::entry;
using testsupport::ChildResult;
using testsupport::ListedFrame;
using testsupport::listedFrames;
using testsupport::ReportParts;
using testsupport::splitStackListing;

// Checks the call-stack listing in two ways. Tables of fixed text go through the cleaning,
// filtering, parsing and layout functions of stacktrace, one stage at a time. After that, the
// probe program is run with the name of a scenario, its standard error is split into report and
// listing, and the listed frames are compared with the calls the probe made. Expected positions
// are looked up from markers in the probe's source, so moving its lines does not upset the tests.
struct TextCase {
    std::string input;
    std::string expected;
};

TEST(StackTraceText, CleanUpRulesApplyInOrder) {
    const TextCase cases[] = {
        {"takesString(std::__cxx11::basic_string<char, std::char_traits<char>, "
         "std::allocator<char> >)",
         "takesString(string)"},
        {"error(std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > "
         "const&)",
         "error(const string&)"},
        {"print(std::basic_ostream<char, std::char_traits<char> >&, int)", "print(ostream&, int)"},
        {"read(std::basic_ifstream<char>&)", "read(ifstream&)"},
        {"load(std::__1::basic_istream<char>&)", "load(istream&)"},
        {"write(std::basic_ofstream<char>&)", "write(ofstream&)"},
        {"name[abi:cxx11]() const", "name() const"},
        {"__cxxabiv1::__terminate(void (*)())", "__terminate(void (*)())"},
        {"Vector<Vector<int> >::get(int) const", "Vector::get(int) const"},
        {"operator<<(std::ostream&, Grid<int> const&)", "operator<<(ostream&, Grid const&)"},
        {"Suite_Case_Test::TestBody()", "Suite_Case()"},
        {"Suite_Case_Test::TestRealBody()", "Suite_Case()"},
        {"?? ??:0", ""},
        {"_main_", "main"},
        {"solve(int) [clone .constprop.0]", "solve(int)"},
        {"plain", "plain"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(c.expected, stacktrace::cleanUpFunctionName(c.input)) << c.input;
    }
}

struct FilterCase {
    std::string text;
    bool hidden;
};

TEST(StackTraceText, FilterHidesTheMachineryAndKeepsProgramFrames) {
    // The texts are in cleaned form, as with "error(const string&)". A leading underscore alone
    // does not hide a name: "_privateHelper()" and "Grid::_size()" stay, while a double
    // underscore, as in "__GI_raise", or an underscore and a capital, as in "thread::_State_impl",
    // marks a reserved name. "_start" is hidden because it is on the whole-text list. When a rule
    // is widened, the rows with false are the ones that guard program frames.
    const FilterCase cases[] = {
        // whole-text list
        {"", true},
        {"??", true},
        {"error(const string&)", true},
        {"error", true},
        {"ErrorException", true},
        {"_start", true},
        {"(unknown)", true},
        {"clone", true},
        // whole text only: a longer name that merely contains one is kept
        {"errorCount()", false},
        {"cloneSheep(int)", false},
        // contained-text list
        {"ErrorException::ErrorException(string)", true},
        {"QCoreApplication::notifyInternal2(QObject*, QEvent*)", true},
        // Qt's event delivery, whichever class of it a frame names
        {"QApplicationPrivate::notify_helper(QObject*, QEvent*)", true},
        {"QGuiApplicationPrivate::processMouseEvent(MouseEvent*)", true},
        {"QMetaMethod::invoke(QObject*, Qt::ConnectionType)", true},
        {"QMetaObject::activate(QObject*, int, void**)", true},
        {"QObjectPrivate::QObjectPrivate(int)", true},
        {"QWidgetBackingStore::sync()", true},
        {"QWindowSystemInterface::sendWindowSystemEvents(QFlags)", true},
        {"QtGui::qt_static_metacall(QObject*, QMetaObject::Call, int, void**)", true},
        {"_Internal_QMainWindow::paintEvent(QPaintEvent*)", true},
        {"function::operator()() const", true},
        {"_Function_handler::_M_invoke(_Any_data const&)", true},
        {"stacktrace::call_stack::call_stack(int)", true},
        {"corvaneCppLibTerminateHandler()", true},
        {"printStackTrace(ostream&)", true},
        {"testing::Test::Run()", true},
        {"report( error(x)", true},
        // names reserved for the implementation, also behind a return type or as
        // the class of a member
        {"__invoke_impl()", true},
        {"__GI_raise", true},
        {"void __invoke_impl(__invoke_other, F&)", true},
        {"enable_if::type __invoke_r(F&)", true},
        {"thread::_State_impl::_M_run()", true},
        {"thread::_Invoker::operator()()", true},
        {"(anonymous namespace)::helper(int)", false},
        {"Grid::_size()", false},
        // the program's own frames
        {"solveDoctors(Vector const&)", false},
        {"main()", false},
        {"scheduler.cpp", false},
        {"scheduler.cpp:42", false},
        {"_privateHelper()", false},
    };
    for (const FilterCase& c : cases) {
        // The brackets make the empty text visible in a failure message.
        EXPECT_EQ(c.hidden, shouldFilterOutFromStackTrace(c.text)) << "[" << c.text << "]";
    }
}

// presetFunction is the name the frame already holds before the line is parsed. The other fields
// after it are what the frame must hold afterwards.
struct ParseCase {
    std::string line;
    std::string presetFunction;
    std::string function;
    std::string file;
    int line_;
    std::string lineStr;
};

TEST(StackTraceText, ToolLinesFillTheFrame) {
    const ParseCase cases[] = {
        {"level3(int) at probe.cpp:19", "", "level3(int)", "probe.cpp", 19, "probe.cpp:19"},
        {"error(std::string const&) at error.cpp:56 (discriminator 2)", "",
         "error(std::string const&)", "error.cpp", 56, "error.cpp:56"},
        {"?? ??:0", "", "?? ??:0", "", 0, ""},
        {"QObject::event(QEvent*) at ??:?", "", "QObject::event(QEvent*)", "??", 0, "??:?"},
        {"_Z6level1i at probe.cpp:31", "", "level1(int)", "probe.cpp", 31, "probe.cpp:31"},
        {"Z6level1i", "", "level1(int)", "", 0, ""},
        {"_Zbroken at a.cpp:1", "", "_Zbroken", "a.cpp", 1, "a.cpp:1"},
        // a name from the symbol table stays; the position still comes from the tool
        {"other at grid.cpp:7", "known()", "known()", "grid.cpp", 7, "grid.cpp:7"},
        {"", "", "", "", 0, ""},
    };
    for (const ParseCase& c : cases) {
        // A new frame for each row, so a field the parser leaves alone shows its default, as for
        // the empty line.
        entry frame;
        frame.function = c.presetFunction;
        stacktrace::parseToolLine(c.line, frame);
        EXPECT_EQ(c.function, frame.function) << c.line;
        EXPECT_EQ(c.file, frame.file) << c.line;
        EXPECT_EQ(c.line_, frame.line) << c.line;
        EXPECT_EQ(c.lineStr, frame.lineStr) << c.line;
    }
}

TEST(StackTraceText, InlinedCallsStayWithTheirAddress) {
    const std::string output =
        "inner(int) at a.cpp:5\n"
        " (inlined by) middle at a.cpp:9\n"
        " (inlined by) outer at a.cpp:14\n"
        "?? ??:0\n"
        "main at a.cpp:20\n";
    const std::vector<std::vector<std::string>> expected{
        {"inner(int) at a.cpp:5", "middle at a.cpp:9", "outer at a.cpp:14"},
        {"?? ??:0"},
        {"main at a.cpp:20"},
    };
    EXPECT_EQ(expected, stacktrace::splitToolOutput(output));
    // Empty output gives no groups at all, not one empty group.
    EXPECT_TRUE(stacktrace::splitToolOutput("").empty());
}

// Sets lineStr but leaves the numeric line at its default, so the listing tests rest on the
// position text alone.
entry frameAt(const std::string& function, const std::string& lineStr,
              const std::string& file = "a.cpp") {
    entry frame;
    frame.function = function;
    frame.lineStr = lineStr;
    frame.file = file;
    return frame;
}

// Copies the frames into the library's Vector, the type writeListing takes, and returns the text
// it wrote.
std::string listingOf(std::vector<entry> frames, bool partial = false) {
    Vector<entry> all;
    for (const entry& frame : frames) {
        all.add(frame);
    }
    std::ostringstream out;
    stacktrace::writeListing(out, all, partial);
    return out.str();
}

struct ListingCase {
    const char* label;
    std::vector<entry> frames;
    bool partial;
    std::string expected;
};

TEST(StackTraceText, ListingLayout) {
    // Names are cleaned here as well: "fill" gains its parentheses and solve(Vector<int>&) loses
    // its template argument. The column is as wide as the longest position, then two blanks:
    // dir/grid.cpp:7 has 14 characters, so main.cpp:30 with 11 is followed by five. A listing ends
    // after a frame printed as "main()"; "main(int)" does not end it. Frames are dropped for a
    // hidden name, an empty position or an unknown file, and when none is left even the heading
    // and the partial-stack note are omitted.
    const ListingCase cases[] = {
        {"aligned positions, hidden frames skipped, stop at main",
         {frameAt("ErrorException::ErrorException(std::string)", "error.cpp:9", "error.cpp"),
          frameAt("error(std::__cxx11::basic_string<char> const&)", "error.cpp:56", "error.cpp"),
          frameAt("fill", "dir/grid.cpp:7", "dir/grid.cpp"),
          frameAt("solve(Vector<int>&)", "solver.cpp:120", "solver.cpp"),
          frameAt("QObject::event(QEvent*)", "??:?", "??"),
          frameAt("main", "main.cpp:30", "main.cpp"),
          frameAt("runLibraryMain(int, char**)", "startup.cpp:73", "startup.cpp")},
         false,
         "*** Stack trace (line numbers are approximate):\n"
         "*** dir/grid.cpp:7  fill()\n"
         "*** solver.cpp:120  solve(Vector&)\n"
         "*** main.cpp:30     main()\n"
         "***\n"},
        {"process entry, renamed main and Main( all end the listing",
         {frameAt("Main(int)", "m.cpp:3"), frameAt("after()", "m.cpp:9")},
         false,
         "*** Stack trace (line numbers are approximate):\n"
         "*** m.cpp:3  main(int)\n"
         "*** m.cpp:9  after()\n"
         "***\n"},
        {"the program's renamed main",
         {frameAt("corvaneProgramMain()", "m.cpp:3"), frameAt("after()", "m.cpp:9")},
         false,
         "*** Stack trace (line numbers are approximate):\n"
         "*** m.cpp:3  main()\n"
         "***\n"},
        {"process entry",
         {frameAt("main(int, char**)", "m.cpp:3"), frameAt("after()", "m.cpp:9")},
         false,
         "*** Stack trace (line numbers are approximate):\n"
         "*** m.cpp:3  main()\n"
         "***\n"},
        {"a fault's single frame",
         {frameAt("recurse(int)", "r.cpp:55")},
         true,
         "*** Stack trace (line numbers are approximate):\n"
         "*** r.cpp:55  recurse(int)\n"
         "*** (partial stack due to crash)\n"
         "***\n"},
        {"trailing blanks of a position are dropped",
         {frameAt("f()", "f.cpp:2  ")},
         false,
         "*** Stack trace (line numbers are approximate):\n"
         "*** f.cpp:2    f()\n"
         "***\n"},
        {"nothing visible prints nothing",
         {frameAt("error", "error.cpp:56"), frameAt("f()", ""), frameAt("g()", "??:0", "??")},
         true,
         ""},
        {"no frames prints nothing", {}, false, ""},
    };
    for (const ListingCase& c : cases) {
        EXPECT_EQ(c.expected, listingOf(c.frames, c.partial)) << c.label;
    }
}

TEST(StackTraceText, EntryPrintsItsFields) {
    entry withLine = frameAt("f()", "a.cpp:3");
    // With both line and lineStr set, the number is the one printed. The next two entries show the
    // other choices: lineStr when the number is unset, and neither when both are.
    withLine.line = 3;
    EXPECT_EQ("file=\"a.cpp\" (line=3) function=\"f()\"", (std::ostringstream() << withLine).str());
    const entry withText = frameAt("g()", "??:?", "??");
    EXPECT_EQ("file=\"??\" (lineStr=\"??:?\") function=\"g()\"",
              (std::ostringstream() << withText).str());
    EXPECT_EQ("file=\"\" function=\"\"", (std::ostringstream() << entry()).str());
}

// --- whole failures -------------------------------------------------------------

const std::string kProbeSource = std::string(CVL_TEST_SOURCE_DIR) + "/probes/stacktraceprobe.cpp";

// The position the listing should show for the probe line marked "// at:name".
std::string probePosition(const std::string& name) {
    // Lines are counted from 1, as the symbol tool counts them. The first line containing the
    // marker wins, so a marker name that is the beginning of another one could match the wrong
    // line.
    std::ifstream in(kProbeSource);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.find("// at:" + name) != std::string::npos) {
            return "stacktraceprobe.cpp:" + std::to_string(number);
        }
    }
    // An empty position in the frame tables means "not checked", so without this failure a
    // misspelt marker, or a source that cannot be opened, would pass unnoticed.
    ADD_FAILURE() << "no marker at:" << name;
    return "";
}

// env holds NAME=value entries; the tests of a missing symbol tool use it to replace the tool's
// path.
ChildResult runProbe(const std::string& scenario, const std::vector<std::string>& env = {}) {
    return testsupport::runProgram(CVL_STACKTRACE_PROBE, {}, scenario + "\n", env);
}

// Compared character by character, including the blank before the line ends after LIBRARY and
// "execution:". The reports of faults further down have no blank after LIBRARY.
std::string errorReport(const std::string& message) {
    return "\n***\n*** CORVANE C++ LIBRARY \n*** An ErrorException occurred during program "
           "execution: \n*** " +
           message + "\n***\n";
}

// No frame of error, of the exception's constructor, of Qt's event dispatch, of the
// runtime or of the report itself.
void expectNoMachinery(const std::string& listing, const std::string& label) {
    for (const ListedFrame& frame : listedFrames(listing)) {
        // These are searched for anywhere in a name, so a probe function whose own name contains
        // one of them, "clone" for example, would fail here.
        for (const char* hidden :
             {"error(", "ErrorException", "QCoreApplication", "QApplication",
              "QObject::", "QEventLoop", "QMetaObject", "QThread", "QtGui::qt_static_metacall",
              "__cxa", "corvaneCppLib", "_M_invoke", "function::operator", "start_thread", "clone",
              "printStackTrace", "stacktrace::"}) {
            EXPECT_EQ(std::string::npos, frame.function.find(hidden))
                << label << ": " << frame.function;
        }
    }
}

struct ThreadCase {
    const char* scenario;
    std::vector<ListedFrame> calls;  // innermost first; an empty position is not checked
    std::string mainAt;  // the marker of main's call when the stack reaches main, else ""
};

TEST(StackTraceListing, ThreeCallsDeepListsEachCallInnermostFirst) {
    // The markers sit on the lines where the calls are made or the error is raised, one in each
    // function. The same three frames serve three scenarios, which differ in the thread that runs
    // them.
    const std::vector<ListedFrame> levels{
        {probePosition("level3"), "(anonymous namespace)::level3(int)"},
        {probePosition("level2"), "(anonymous namespace)::level2(int)"},
        {probePosition("level1"), "(anonymous namespace)::level1(int)"},
    };
    const ThreadCase cases[] = {
        {"error-program", levels, "main"},  // the program thread
        {"error-gui", levels, ""},          // queued to the GUI thread: the event loop fills the 20
        {"error-thread", levels, ""},       // a thread of runInNewThread
        // Failed in a map drawing task on the GUI thread: listed from the program's calls
        // that asked for the drawing.
        {"error-map-task",
         {{"", "runMapTask(function const&)"},
          {probePosition("map-task"), "(anonymous namespace)::drawInTask()"}},
         "call-map-task"},
    };
    for (const ThreadCase& c : cases) {
        const std::vector<ListedFrame>& calls = c.calls;
        const ChildResult result = runProbe(c.scenario);
        const ReportParts parts = splitStackListing(result.err);
        // The report must match in full here, not just in its opening, so extra text before the
        // listing is a failure too.
        EXPECT_EQ(errorReport("level3: failed on purpose"), parts.report) << c.scenario;
        const std::vector<ListedFrame> frames = listedFrames(parts.listing);
        // Stops the test before the loop below reads past the end of a listing that is too short.
        ASSERT_GE(frames.size(), calls.size()) << c.scenario << "\n" << result.err;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            // runMapTask belongs to the library and has no marker in the probe, so its name alone
            // is compared.
            if (!calls[i].position.empty()) {
                EXPECT_EQ(calls[i].position, frames[i].position) << c.scenario << " frame " << i;
            }
            EXPECT_EQ(calls[i].function, frames[i].function) << c.scenario << " frame " << i;
        }
        EXPECT_EQ(0u, parts.listing.find("*** Stack trace (line numbers are approximate):\n"));
        expectNoMachinery(parts.listing, c.scenario);
        if (!c.mainAt.empty()) {
            // One more frame than the expected calls: main must follow them directly, with no
            // machinery between and nothing after it.
            ASSERT_EQ(calls.size() + 1, frames.size()) << parts.listing;
            EXPECT_EQ(probePosition(c.mainAt), frames.back().position);
            EXPECT_EQ("main()", frames.back().function);
            // main's line is the listing's last before the closing line, which
            // ends standard error.
            const std::string tail = "  main()\n***\n";
            EXPECT_EQ(tail, result.err.substr(result.err.size() - tail.size()));
        }
        // After the report and the listing, the program still ends by the abort signal.
        EXPECT_EQ(SIGABRT, result.status) << c.scenario;
    }
}

// reportStart is compared as a beginning, since a fault's report goes on after the words given
// here. frames lists the innermost calls, and partial marks a fault that leaves a single frame.
struct FaultCase {
    const char* scenario;
    std::string reportStart;
    std::vector<ListedFrame> frames;  // innermost first
    bool partial;
};

TEST(StackTraceListing, FaultsAreListedFromTheFaultingFunction) {
    // "string-argument" raises a library error, not a signal; it is here to show that a
    // std::string parameter is listed as "string" in a real stack. "overflow" has no position to
    // check, only the name of the recursing function.
    const FaultCase cases[] = {
        {"null-write",
         "\n***\n*** CORVANE C++ LIBRARY\n*** A segmentation fault (SIGSEGV) occurred",
         {{probePosition("null-write"), "(anonymous namespace)::writeThroughNull(unsigned long)"}},
         false},
        {"abort",
         "\n***\n*** CORVANE C++ LIBRARY\n*** An abort error (SIGABRT) occurred",
         {{probePosition("abort"), "(anonymous namespace)::abortNow()"}},
         false},
        {"string-argument",
         errorReport("takesString: no good"),
         {{probePosition("takes-string"), "(anonymous namespace)::takesString(string)"}},
         false},
        {"overflow",
         "\n***\n*** CORVANE C++ LIBRARY\n*** A stack overflow occurred",
         {{"", "(anonymous namespace)::recurse(int)"}},
         true},
    };
    for (const FaultCase& c : cases) {
        const ChildResult result = runProbe(c.scenario);
        const ReportParts parts = splitStackListing(result.err);
        EXPECT_EQ(0u, parts.report.find(c.reportStart)) << c.scenario << "\n" << result.err;
        const std::vector<ListedFrame> frames = listedFrames(parts.listing);
        ASSERT_GE(frames.size(), c.frames.size()) << c.scenario << "\n" << result.err;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            if (!c.frames[i].position.empty()) {
                EXPECT_EQ(c.frames[i].position, frames[i].position) << c.scenario;
            }
            EXPECT_EQ(c.frames[i].function, frames[i].function) << c.scenario;
        }
        if (c.partial) {
            // After a stack overflow the faulting function is the whole listing, followed by the
            // note. In the other scenarios the stack is walked up to main, which must come last.
            EXPECT_EQ(1u, frames.size()) << parts.listing;
            const std::string note = "*** (partial stack due to crash)\n***\n";
            EXPECT_EQ(note, parts.listing.substr(parts.listing.size() - note.size()));
        } else {
            EXPECT_EQ("main()", frames.back().function) << c.scenario << "\n" << parts.listing;
        }
        expectNoMachinery(parts.listing, c.scenario);
    }
}

TEST(StackTraceListing, AtMostTwentyFramesAreTaken) {
    // 31 calls of nested below main: the twenty frames taken (the library's own
    // error frames among them) end long before main.
    const ChildResult result = runProbe("deep");
    const std::vector<ListedFrame> frames = listedFrames(splitStackListing(result.err).listing);
    // Without this check an empty listing would pass, as the loop below would have nothing to
    // compare.
    ASSERT_FALSE(frames.empty()) << result.err;
    // An upper bound, not an exact count: the library's error frames use up some of the twenty and
    // are then hidden. Since the remaining frames must be nested, main showing up would fail the
    // loop.
    EXPECT_LE(frames.size(), 20u) << result.err;
    for (const ListedFrame& frame : frames) {
        EXPECT_EQ("(anonymous namespace)::nested(int)", frame.function);
    }
}

TEST(StackTraceListing, AMissingSymbolToolIsReportedAndNothingIsListed) {
    const std::string missing = "/nonexistent/addr2line";
    // Stops after "-e ", because what follows on the command line differs between builds and runs.
    // The comparisons below therefore look at the beginning of the complaint.
    const std::string failure =
        "CREATE PROCESS FAIL: No such file or directory\n" + missing + " -f -i -C -s -p -e ";
    // The complaint goes to standard error whichever stream the listing was for.
    for (const std::string scenario : {"print", "print-to-output"}) {
        const ChildResult printed = runProbe(scenario, {"CVL_ADDR2LINE=" + missing});
        // Found at 0: in these scenarios no report comes before the complaint. "print-to-output"
        // must also keep it out of standard output.
        EXPECT_EQ(0u, printed.err.find(failure)) << scenario << "\n" << printed.err;
        EXPECT_EQ(std::string::npos, printed.err.find("*** Stack trace")) << printed.err;
        EXPECT_EQ(std::string::npos, printed.out.find("CREATE PROCESS FAIL")) << printed.out;
        // A failed listing does not bring the program down; it still ends by itself.
        EXPECT_TRUE(printed.exited);
    }

    // In a failure report the complaint follows the report's frame.
    const ChildResult failed = runProbe("error-program", {"CVL_ADDR2LINE=" + missing});
    const std::string report = errorReport("level3: failed on purpose");
    // Comparing report and complaint as one text shows that nothing stands between the report's
    // closing line and the complaint.
    EXPECT_EQ(report + failure, failed.err.substr(0, report.size() + failure.size()));
    EXPECT_EQ(std::string::npos, failed.err.find("*** Stack trace")) << failed.err;

    // The same from the fault path, whose listing is made in a copy of the process.
    const ChildResult faulted = runProbe("null-write", {"CVL_ADDR2LINE=" + missing});
    // The wording of a fault's report is not repeated here; the "***" line that closes it, with
    // the complaint right behind, is enough to fix the order.
    EXPECT_NE(std::string::npos, faulted.err.find("***\n" + failure)) << faulted.err;
}

}  // namespace
