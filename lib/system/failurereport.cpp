/*
 * Produces the report texts for failures along two separate paths. For an exception, a frame with
 * two placeholders is assembled as a string and the caller's values are substituted into it. For a
 * signal, a table of constant texts is searched and the pieces go straight to the stream. Numbers
 * missing from the table get generic texts, so the lookups used for printing never hand back null.
 */
#include "system/failurereport.h"

#include <csignal>
#include <ostream>

namespace {

const char* const kKindPlaceholder = "An exception";
const char* const kDetailsPlaceholder = "(unknown exception details)";

// Replaces every occurrence of from, scanning past each replacement so that a
// value containing the placeholder is not replaced again.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    std::string::size_type pos = 0;
    // from must not be empty: find would then match at every position and the loop would never
    // end.
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
}

struct SignalText {
    int signum;
    const char* name;
    // May contain a line break followed by "*** ", as the SIGSEGV entry does, so that the second
    // line keeps the report's margin.
    const char* explanation;
};

// Signal 10 is what the console's output limit raises.
const SignalText kSignalTexts[] = {
    {SIGINT, "An interrupt error (SIGINT)",
     "This typically happens when your code timed out because it was stuck in an infinite "
     "loop."},
    {SIGILL, "An illegal instruction error (SIGILL)",
     "This typically happens when you have corrupted your program's memory."},
    {SIGFPE, "An arithmetic error (SIGFPE)",
     "This typically happens when you divide by 0 or produce an overflow."},
    {kOutputLimitSignal, "Custom signal 1",
     "This can happen when you produce infinite output in your code."},
    {SIGSEGV, "A segmentation fault (SIGSEGV)",
     "This typically happens when you try to dereference a pointer\n*** that is NULL or "
     "invalid."},
    {SIGABRT, "An abort error (SIGABRT)",
     "This error is thrown by system functions that detect corrupt state."},
    {kStackOverflowSignal, "A stack overflow",
     "This can happen when you have a function that calls itself infinitely."},
};

// The result points into the static table and stays valid for the whole run; null means the number
// has no entry.
const SignalText* findSignal(int signum) {
    for (const SignalText& entry : kSignalTexts) {
        if (entry.signum == signum) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

std::string exceptionReportFrame(const std::string& kindPhrase, const std::string& details) {
    std::string text = "\n";
    text += "***\n";
    text += "*** CORVANE C++ LIBRARY \n";
    text += std::string("*** ") + kKindPlaceholder + " occurred during program execution: \n";
    text += std::string("*** ") + kDetailsPlaceholder + "\n";
    text += "***\n";
    if (!kindPhrase.empty()) {
        // The kind goes in before the details, so a message that itself contains "An exception" is
        // left as it is.
        replaceAll(text, kKindPlaceholder, kindPhrase);
    }
    // Line breaks inside details get no "*** " margin here; the caller has to add it beforehand.
    if (!details.empty()) {
        replaceAll(text, kDetailsPlaceholder, details);
    }
    return text;
}

namespace {

const char* nameText(int signum) {
    const SignalText* entry = findSignal(signum);
    return entry != nullptr ? entry->name : "A fatal error";
}

const char* explanationText(int signum) {
    const SignalText* entry = findSignal(signum);
    return entry != nullptr ? entry->explanation : "No details were provided about the error.";
}

}  // namespace

// Making the string may allocate, which is why writeSignalReport calls nameText directly.
std::string signalReportName(int signum) {
    return nameText(signum);
}

std::string signalReportExplanation(int signum) {
    return explanationText(signum);
}

void writeSignalReport(std::ostream& out, int signum) {
    // std::endl flushes line by line, so the lines already written are out even if a later step
    // faults.
    out << std::endl;
    out << "***" << std::endl;
    out << "*** CORVANE C++ LIBRARY" << std::endl;
    out << "*** " << nameText(signum) << " occurred during program execution." << std::endl;
    out << "*** " << explanationText(signum) << std::endl;
    out << "***" << std::endl;
}
