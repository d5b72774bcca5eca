// The texts of the top-level failure report: the frame printed for an exception
// that nothing caught, and the lines printed for a fatal signal or fault.
#pragma once

#include <iosfwd>
#include <string>

// Pseudo signal number for a stack overflow (a fault on the stack's guard region).
constexpr int kStackOverflowSignal = static_cast<int>(0xDEADBEEFu);
// The signal number the console's output limit stands for ("Custom signal 1").
constexpr int kOutputLimitSignal = 10;

// The terminate handler's frame with kindPhrase and details filled in. An empty
// value leaves its placeholder ("An exception", "(unknown exception details)").
std::string exceptionReportFrame(const std::string& kindPhrase, const std::string& details);

// "A segmentation fault (SIGSEGV)" and so on; "A fatal error" for other numbers.
std::string signalReportName(int signum);

// The explanation line for signum; "No details were provided about the error."
// for other numbers.
std::string signalReportExplanation(int signum);

// Writes the whole report for signum to out, each line ended with std::endl.
// Builds no string: a signal handler calls it on a possibly broken heap.
void writeSignalReport(std::ostream& out, int signum);
