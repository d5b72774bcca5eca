/*
 * Turns the symbol tool's text into the call-stack listing of a failure report. splitToolOutput
 * cuts the output into one group of lines per address, parseToolLine fills an entry from one such
 * line, and writeListing cleans the names, drops the frames a reader has no use for and prints the
 * rest as far as main. Filtering works on names already shortened by cleanUpFunctionName, so the
 * filter tables and that function have to be changed together. The only state is a set of constant
 * tables; writeListing edits the caller's entries in place.
 */
#include "system/stackframetext.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <memory>
#include <ostream>

#include "util/stringutils.h"

namespace {

// The blanks at both ends belong to the prefix: splitToolOutput cuts off its full length, and what
// remains must begin with the function name.
const char* const kInlinedPrefix = " (inlined by) ";
const char* const kUnknownPosition = "?? ??:0";

// Frames whose whole text is one of these are hidden.
const std::vector<std::string>& filterExact() {
    static const std::vector<std::string> texts{
        "??",
        "call_stack",
        "_clone",
        "clone",
        "error",
        "error(const string&)",
        "error(string)",
        "ErrorException",
        "__libc_start_main",
        "_start",
        "startupMain(int, char**)",
        "(unknown)",
        "_Unwind_Resume",
    };
    return texts;
}

// Frames whose text contains one of these are hidden.
const std::vector<std::string>& filterContains() {
    // These are tested against the file and the position as well as the function, so "exceptions"
    // also hides a frame located at exceptions.cpp:40. Keep new entries specific.
    static const std::vector<std::string> texts{
        " error(",
        "__cxa_rethrow",
        "__cxa_call_terminate",
        "__cxa_call_unexpected",
        "_endthreadex",
        "_Function_handler",
        "_Internal_",
        "_M_invoke",
        "_sigtramp",
        "autograderMain",
        "BaseThreadInitThunk",
        "call_stack_gcc",
        "call_stack_windows",
        "crtexe",
        "ErrorException::ErrorException",
        "exceptions",
        "function::operator",
        "GetModuleFileName",
        "GetProfileString",
        "InitializeExceptionChain",
        "KnownExceptionFilter",
        "M_invoke",
        "multimain",
        "printStackTrace",
        "QApplicationPrivate::",
        "QCoreApplication::",
        "QGuiApplicationPrivate::",
        "QMetaMethod::",
        "QMetaObject::",
        "QObjectPrivate::",
        "QWidgetBackingStore::",
        "QWindowSystemInterface::",
        "shouldFilterOutFromStackTrace",
        "stacktrace::",
        "corvaneCppLibPosixSignalHandler",
        "corvaneCppLibSignalHandler",
        "corvaneCppLibTerminateHandler",
        "corvaneCppLibUnexpectedHandler",
        "testing::",
        "UnhandledException",
    };
    return texts;
}

// Frames whose text starts with one of these are hidden (none so far).
const std::vector<std::string>& filterPrefixes() {
    static const std::vector<std::string> texts;
    return texts;
}

// Names that begin with two underscores, or with an underscore and a capital,
// are reserved for the compiler and its runtime: a function so named, or a member
// of a class so named, belongs to the standard library's or the C library's
// insides (the invocation helpers of std::function and std::thread, raise, ...).
bool isReservedIdentifier(const std::string& name) {
    // A lower-case letter after a single underscore does not count, which is why "_start" and
    // "_clone" need entries of their own in filterExact.
    return name.size() >= 2 && name[0] == '_' &&
           (name[1] == '_' || (name[1] >= 'A' && name[1] <= 'Z'));
}

// Reduces the text to a qualified name and tests each part between "::". For "void
// __invoke_impl(int)" the parameters go first, then "void", and the remaining "__invoke_impl" is
// reserved.
bool namesImplementationFunction(std::string text) {
    const std::string anonymous = "(anonymous namespace)::";
    // This has to go before the cut at the first "(", which would otherwise hit the parenthesis of
    // "(anonymous namespace)" and leave an empty name.
    if (startsWith(text, anonymous)) {
        text.erase(0, anonymous.size());
    }
    text = text.substr(0, text.find('('));
    const std::size_t blank = text.rfind(' ');  // a return type in front of the name
    if (blank != std::string::npos) {
        text.erase(0, blank + 1);
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find("::", start);
        // For the last part end is npos, and end - start is then large enough for substr to take
        // the rest of the text.
        if (isReservedIdentifier(text.substr(start, end - start))) {
            return true;
        }
        if (end == std::string::npos) {
            return false;
        }
        start = end + 2;
    }
}

void eraseAll(std::string& text, const std::string& what) {
    text = stringReplace(text, what, "");
}

// The compiler's specialised copies of a function carry " [clone .constprop.0]"
// and the like after the name; a reader knows the function by its own name.
void eraseCloneSuffixes(std::string& name) {
    // The position is not advanced after an erasure because the following text moves up to it, so
    // several suffixes in a row all go. An unclosed suffix ends the loop and stays.
    std::size_t at = 0;
    while ((at = name.find(" [clone ", at)) != std::string::npos) {
        const std::size_t close = name.find(']', at);
        if (close == std::string::npos) {
            break;
        }
        name.erase(at, close - at + 1);
    }
}

// Erases every "<...>" whose "<" has a matching ">", counting nested pairs.
void eraseTemplateArguments(std::string& name) {
    // Turns "map<int, vector<int>>::find" into "map::find": depth reaches 2 and returns to 0 at
    // the last ">". A "<" without a partner, as in "operator<(A, A)", is stepped over and kept.
    std::size_t open = 0;
    while ((open = name.find('<', open)) != std::string::npos) {
        int depth = 0;
        std::size_t close = std::string::npos;
        for (std::size_t i = open; i < name.size(); ++i) {
            if (name[i] == '<') {
                ++depth;
            } else if (name[i] == '>' && --depth == 0) {
                close = i;
                break;
            }
        }
        if (close == std::string::npos) {
            ++open;
        } else {
            name.erase(open, close - open + 1);
        }
    }
}

// Text that cannot be demangled comes back unchanged, so the caller needs no error path. The
// demangler allocates its result with malloc, hence the free deleter.
std::string demangle(const std::string& mangled) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> plain(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
    return status == 0 && plain ? std::string(plain.get()) : mangled;
}

// The tool may add " (discriminator N)" after a line number; it tells apart code
// paths on one line and means nothing to a reader.
void dropDiscriminator(std::string& position) {
    const std::size_t at = position.find(" (discriminator ");
    if (at != std::string::npos) {
        position.erase(at);
    }
}

// Tells writeListing where to stop. It is asked after displayedFunction, which has already turned
// "main", "qMain" and their variants into "main()".
bool isMainFunction(const std::string& function) {
    return function == "main" || function == "main()" || function == "main(int, char**)" ||
           function == "qMain" || function == "qMain()";
}

// Accepts both kinds of separator, since the tool's paths may come from Windows.
std::string afterLastSlash(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What the listing prints for a frame's function.
std::string displayedFunction(std::string function) {
    // The steps build on each other: "Main(int, char**)" first becomes "main(int, char**)" and
    // then "main()", and a bare "qMain" needs its parentheses before the last comparison can match
    // it.
    if (startsWith(function, "Main(")) {
        function.replace(0, 5, "main(");
    }
    if (!function.empty() && function.find('(') == std::string::npos) {
        function += "()";
    }
    // The program's main is renamed by the library's entry header; its process
    // entry is main(int, char**).
    if (function == "main(int, char**)" || function == "qMain()" ||
        function == "corvaneProgramMain()") {
        function = "main()";
    }
    return function;
}

std::string positionText(const stacktrace::entry& frame) {
    if (!frame.lineStr.empty()) {
        // Trailing blanks are removed first, as they would defeat the comparison with the unknown
        // position.
        const std::string position = trimEnd(frame.lineStr);
        return position == kUnknownPosition ? "(unknown)" : position;
    }
    if (frame.line != 0) {
        return "line " + std::to_string(frame.line);
    }
    return "";
}

// All three texts must pass, and an empty text counts as filtered, so a frame without a function,
// a file or a position is not listed.
bool isVisible(const stacktrace::entry& frame) {
    return !shouldFilterOutFromStackTrace(frame.function) &&
           !shouldFilterOutFromStackTrace(frame.file) &&
           !shouldFilterOutFromStackTrace(frame.lineStr);
}

}  // namespace

// Serves for function names, files and positions alike. Empty text is rejected first; the tables
// come next, and the check for reserved names decides whatever they leave open.
bool shouldFilterOutFromStackTrace(const std::string& text) {
    if (text.empty()) {
        return true;
    }
    const auto& exact = filterExact();
    if (std::find(exact.begin(), exact.end(), text) != exact.end()) {
        return true;
    }
    for (const std::string& part : filterContains()) {
        if (text.find(part) != std::string::npos) {
            return true;
        }
    }
    for (const std::string& prefix : filterPrefixes()) {
        if (startsWith(text, prefix)) {
            return true;
        }
    }
    return namesImplementationFunction(text);
}

namespace stacktrace {

// Order matters here. "std::__cxx11::basic_string<char> const&" loses its namespaces, becomes
// "string<char> const&", then "string const&" once the template arguments are gone, and only then
// matches the last replacement to give "const string&".
std::string cleanUpFunctionName(std::string name) {
    for (const char* noise :
         {"std::", "__cxx11::", "__cxxabi::", "__cxxabiv1::", "[abi:cxx11]", "__1::"}) {
        eraseAll(name, noise);
    }
    name = stringReplace(name, "basic_ostream", "ostream");
    name = stringReplace(name, "basic_istream", "istream");
    name = stringReplace(name, "basic_ofstream", "ofstream");
    name = stringReplace(name, "basic_ifstream", "ifstream");
    name = stringReplace(name, "basic_string", "string");
    // A test body "Suite_Case_Test::TestBody()" is shown as "Suite_Case()". A name that consists
    // of the unknown position alone becomes empty, which hides the frame.
    for (const char* noise : {kUnknownPosition, "_Test::TestRealBody", "_Test::TestBody"}) {
        eraseAll(name, noise);
    }
    eraseCloneSuffixes(name);
    eraseTemplateArguments(name);
    name = stringReplace(name, "string const&", "const string&");
    if (name == "_main_") {
        name = "main";
    }
    return name;
}

void parseToolLine(const std::string& line, entry& frame) {
    const std::size_t at = line.find(" at ");
    if (at != std::string::npos) {
        if (frame.function.empty()) {
            frame.function = line.substr(0, at);
        }
        frame.lineStr = line.substr(at + 4);
        // Must happen before the number is read: "12 (discriminator 3)" is not an integer and the
        // line would stay 0.
        dropDiscriminator(frame.lineStr);
        const std::size_t colon = frame.lineStr.find(':');
        if (colon != std::string::npos) {
            frame.file = frame.lineStr.substr(0, colon);
            const std::string number = frame.lineStr.substr(colon + 1);
            // The tool prints "?" for a line it does not know; line then keeps its value.
            if (stringIsInteger(number)) {
                frame.line = stringToInteger(number);
            }
        }
    } else if (frame.function.empty()) {
        frame.function = line;
    }
    // Restores the underscore of a mangled name that arrived without it, so that "Z3runi" becomes
    // "_Z3runi" and is demangled to "run(int)" below.
    if (startsWith(frame.function, "Z")) {
        frame.function = "_" + frame.function;
    }
    if (startsWith(frame.function, "_Z")) {
        frame.function = demangle(frame.function);
    }
}

// A line opens a new group unless it carries the inlined prefix; then it joins the group before
// it, without the prefix. "f at a.cpp:3", " (inlined by) g at a.cpp:9", "h at b.cpp:1" give two
// groups, the first holding f and g. Empty lines form groups too, which keeps later groups in step
// with the addresses asked for.
std::vector<std::vector<std::string>> splitToolOutput(const std::string& output) {
    std::vector<std::vector<std::string>> groups;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        // The last line may lack its newline. When it has one, start ends up at the output's size
        // and no empty group follows.
        if (end == std::string::npos) {
            end = output.size();
        }
        const std::string line = output.substr(start, end - start);
        start = end + 1;
        if (startsWith(line, kInlinedPrefix) && !groups.empty()) {
            groups.back().push_back(line.substr(std::string(kInlinedPrefix).size()));
        } else {
            groups.push_back({line});
        }
    }
    return groups;
}

// Needs two passes, because the column width depends on all visible frames before the first can be
// printed. The entries are changed on the way: function names are cleaned and files lose their
// directories.
void writeListing(std::ostream& out, Vector<entry>& frames, bool partial) {
    int visibleCount = 0;
    std::size_t widest = 0;
    for (entry& frame : frames) {
        frame.function = cleanUpFunctionName(frame.function);
        if (isVisible(frame)) {
            ++visibleCount;
            // Only visible frames count, so a long path in a hidden frame does not widen the
            // column.
            widest = std::max(widest, frame.lineStr.size());
        }
    }
    // With nothing to show not even the heading or the partial note is written.
    if (visibleCount == 0) {
        return;
    }
    out << (widest > 0 ? "*** Stack trace (line numbers are approximate):" : "*** Stack trace:")
        << "\n";
    for (entry& frame : frames) {
        frame.file = afterLastSlash(frame.file);
        // Tested before displayedFunction runs: that would turn "clone" into "clone()", which no
        // longer equals its entry in filterExact.
        if (!isVisible(frame)) {
            continue;
        }
        frame.function = displayedFunction(frame.function);
        // parseToolLine splits at the first colon, which in "C:\src\a.cpp:12" belongs to the
        // drive, so line is still 0 there. The last colon gives 12.
        if (!frame.lineStr.empty() && frame.line == 0) {
            const std::size_t colon = frame.lineStr.rfind(':');
            if (colon != std::string::npos) {
                const std::string number = trimEnd(frame.lineStr.substr(colon + 1));
                if (stringIsInteger(number)) {
                    frame.line = stringToInteger(number);
                }
            }
        }
        // setw holds for one output only, but std::left would stay on the stream, so alignment is
        // set back to right at once.
        out << "*** " << std::left << std::setw(static_cast<int>(widest)) << positionText(frame)
            << std::right << "  " << frame.function << "\n";
        // Frames beyond main are start-up code. Leaving the loop, not the function, still lets the
        // partial note and the closing line follow.
        if (isMainFunction(frame.function)) {
            break;
        }
    }
    if (partial) {
        out << "*** (partial stack due to crash)\n";
    }
    out << "***\n";
}

std::ostream& operator<<(std::ostream& out, const entry& frame) {
    out << "file=\"" << frame.file << "\"";
    // The number takes precedence over the position text; with neither, the output goes straight
    // from the file to the function.
    if (frame.line != 0) {
        out << " (line=" << frame.line << ")";
    } else if (!frame.lineStr.empty()) {
        out << " (lineStr=\"" << frame.lineStr << "\")";
    }
    return out << " function=\"" << frame.function << "\"";
}

}  // namespace stacktrace
