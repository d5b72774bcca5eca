/*
 * Runs a program once for each numbered input script in a folder and reports which runs gave the
 * expected output. Everything that can be refused is tested first; then the scripts run one after
 * another as child processes, each leaving a result file and its captured output in a shared
 * scratch folder. The child compares its own output and writes how it ended and the differences
 * into the result file, which is weighed here together with what the parent saw of the process.
 * The tally of these verdicts gives the summary, the optional JUnit report and the return value.
 */
#include "console/scriptcheck.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "console/junitreport.h"
#include "console/scriptfiles.h"
#include "options/libraryoptions.h"
#include "system/childprocess.h"
#include "system/interruptguard.h"
#include "util/difftext.h"
#include "util/fileutils.h"
#include "util/regularfile.h"
#include "util/stringutils.h"

namespace corvanecpplib {
namespace {

// A run may print this many times its expected output, and this much more, before
// it is taken for one that never stops printing.
const std::uintmax_t kOutputFactor = 4;
// 1,048,576 bytes, so that a script with a tiny or missing expected output still has room to
// print.
const std::uintmax_t kOutputAllowance = 1u << 20;

const char* const kPassed = ": passed";
const char* const kFailed = ": FAILED: ";
const char* const kTimedOut = "still running after %s seconds; ended";
const char* const kEndOfInput = "the input ended before the program quit";
const char* const kFailureReport = "the program stopped with a failure report";
const char* const kSignal = "the program was ended by signal ";
const char* const kExitStatus = "the program ended with status ";
const char* const kNotStarted = "the program could not be started: ";
const char* const kNoFolder = "--check: no folder named ";
const char* const kNoScripts = "--check: no numbered input scripts (input-N.txt) in ";
const char* const kNoScratch = "--check: cannot make a temporary folder: ";
const char* const kNoJUnit = "--check: cannot write the JUnit report ";
const char* const kPrintedTooMuch = "printed more than ";
const char* const kBytesEnded = " bytes; ended";
const char* const kInterrupted = "--check: interrupted; the runs were ended";

// std::to_string writes six decimals, so 2.5 arrives as "2.500000" and leaves as "2.5". For 10 the
// erasing stops at the point, giving "10.", and the point is then dropped; the zero of "10" is
// never reached.
std::string secondsWord(double seconds) {
    std::string text = std::to_string(seconds);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// Without a "\n" find gives npos, and substr then returns the whole text.
std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// What one run came to.
struct ScriptResult {
    bool passed = false;
    std::string reason;       // one line
    std::string differences;  // "" when the run left none
    std::string output;       // everything the run printed
    double seconds = 0;
};

// The first test that matches names the reason, so their order matters. What the parent saw (not
// started, too much output, timed out) comes before the result file, which an ended child may not
// have written. A run passes only if it returned, left no differences and exited with status 0.
ScriptResult judge(const ChildOutcome& outcome, const std::string& resultText,
                   double timeoutSeconds, std::uintmax_t outputLimit) {
    ScriptResult result;
    result.seconds = outcome.seconds;
    // The first line of the result file says how the run ended; the rest is the differences. From
    // "returned\nabc\n" come the ending "returned" and the differences "abc".
    const std::size_t lineEnd = resultText.find('\n');
    const std::string ending = resultText.substr(0, lineEnd);
    if (lineEnd != std::string::npos) {
        result.differences = trimEnd(resultText.substr(lineEnd + 1));
    }
    if (!outcome.started) {
        result.reason = kNotStarted + outcome.startError;
    } else if (outcome.outputTooLarge) {
        result.reason = kPrintedTooMuch + std::to_string(outputLimit) + kBytesEnded;
    } else if (outcome.timedOut) {
        char text[96];
        std::snprintf(text, sizeof text, kTimedOut, secondsWord(timeoutSeconds).c_str());
        result.reason = text;
    } else if (ending == "end-of-input") {
        result.reason = kEndOfInput;
    } else if (ending == "failure-report") {
        result.reason = kFailureReport;
    } else if (!outcome.exited) {
        result.reason = kSignal + std::to_string(outcome.signal) + " (" + kFailureReport + ")";
    } else if (ending != "returned") {
        // An empty result text also lands here, so a child that exits without writing one fails,
        // even with status 0.
        result.reason = kExitStatus + std::to_string(outcome.exitStatus);
    } else if (result.differences != kNoDifferences) {
        result.reason = firstLine(result.differences);
    } else if (outcome.exitStatus != 0) {
        result.reason = kExitStatus + std::to_string(outcome.exitStatus);
    } else {
        result.passed = true;
    }
    return result;
}

// What a script's run may print: bounded, so that one that never stops printing
// neither fills the disk nor, read back, the checker's memory.
std::uintmax_t outputLimit(const CheckScript& script) {
    std::uintmax_t expectedBytes = 0;
    // A script without a usable expected file counts as 0 bytes and gets the allowance alone. With
    // 1000 expected bytes the limit is 4 * 1000 + 1,048,576 = 1,052,576. The max keeps a negative
    // size from turning into a huge unsigned number.
    if (!script.expectedPath.empty() &&
        checkRegularFile(script.expectedPath, kMaxConsoleFileBytes) == FileFit::Fits) {
        expectedBytes = static_cast<std::uintmax_t>(std::max(0, fileSize(script.expectedPath)));
    }
    return kOutputFactor * expectedBytes + kOutputAllowance;
}

ScriptResult runScript(const CheckScript& script, const CheckSettings& settings,
                       const std::string& scratch, int& interrupted) {
    const std::string resultFile = scratch + "/result-" + std::to_string(script.number);
    const std::string outputFile = scratch + "/output-" + std::to_string(script.number);
    ChildRequest request;
    request.arguments = settings.program;
    // With no expected file found, its name is passed on instead, so the child still gets a value
    // after the compare option.
    const std::string expected =
        script.expectedPath.empty() ? script.expectedName : script.expectedPath;
    request.arguments.insert(request.arguments.end(),
                             {kCompareOption, expected, kCompareResultOption, resultFile});
    request.workingFolder = settings.folder;
    request.inputFile = script.inputPath;
    request.outputFile = outputFile;
    request.timeoutSeconds = settings.timeoutSeconds;
    // The runs draw their maps off screen: a check opens no windows.
    request.environment = {"QT_QPA_PLATFORM=offscreen"};
    request.outputLimitBytes = outputLimit(script);
    const ChildOutcome outcome = runChildProcess(request);
    // Handed out separately from the verdict, because the caller must discard the result of an
    // interrupted run.
    interrupted = outcome.interrupted;
    std::string resultText;
    readEntireFile(resultFile, resultText);
    ScriptResult result =
        judge(outcome, resultText, settings.timeoutSeconds, request.outputLimitBytes);
    readEntireFile(outputFile, result.output);
    return result;
}

}  // namespace

namespace {

// Whether the report can be written, tried before the runs rather than after them;
// a file made only to try is removed again.
bool reportWritable(const std::string& junitFile) {
    // Noted before the trial open, which creates a missing file. Append mode keeps an earlier
    // report intact should the runs never finish.
    const bool existed = fileExists(junitFile);
    const bool writable =
        static_cast<bool>(std::ofstream(junitFile, std::ios::binary | std::ios::app));
    if (writable && !existed) {
        std::remove(junitFile.c_str());
    }
    return writable;
}

struct CheckTally {
    std::vector<JUnitCase> cases;
    int failed = 0;
    int interrupted = 0;  // the signal that stopped the runs, or 0
};

// Runs the scripts one by one in a scratch folder, removed before returning, and
// prints a line for each; stops at an interrupt.
bool runAll(const std::vector<CheckScript>& scripts, const CheckSettings& settings,
            std::ostream& out, std::ostream& err, CheckTally& tally) {
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        err << kNoScratch << scratch.errorString().toStdString() << std::endl;
        return false;
    }
    for (const CheckScript& script : scripts) {
        // Catches a signal that arrived between two runs, before another child is started. One
        // that arrives during a run comes back through runScript. Both return true, since false is
        // kept for a missing scratch folder; the caller looks at tally.interrupted.
        tally.interrupted = InterruptGuard::pendingSignal();
        if (tally.interrupted != 0) {
            return true;
        }
        const ScriptResult result =
            runScript(script, settings, scratch.path().toStdString(), tally.interrupted);
        if (tally.interrupted != 0) {
            return true;
        }
        if (result.passed) {
            out << script.name << kPassed << std::endl;
        } else {
            ++tally.failed;
            out << script.name << kFailed << result.reason << std::endl;
        }
        std::string failureText = result.reason;
        // When the output differs, the reason is already the first line of the differences.
        // Differences of just that line are not repeated; longer ones follow in full after a blank
        // line.
        if (!result.differences.empty() && result.differences != firstLine(result.reason)) {
            failureText += "\n\n" + result.differences;
        }
        tally.cases.push_back({script.name, result.seconds, !result.passed, result.reason,
                               result.passed ? "" : failureText,
                               result.passed ? "" : result.output});
    }
    return true;
}

}  // namespace

// Returns 0 when every script passed, 1 when at least one failed, and 2 when the check could not
// be carried out, was interrupted or could not write its report.
int runScriptChecks(const CheckSettings& settings, std::ostream& out, std::ostream& err) {
    if (!isDirectory(settings.folder)) {
        err << kNoFolder << settings.folder << std::endl;
        return 2;
    }
    std::string problem;
    const std::vector<CheckScript> scripts = findCheckScripts(settings.folder, problem);
    // Each test runs only while no problem is known, so the first one found is the one reported.
    // The trial write comes last and touches the disk only when all else is in order.
    if (problem.empty() && scripts.empty()) {
        problem = kNoScripts + settings.folder;
    }
    if (problem.empty()) {
        problem = refusedScriptFile(scripts);
    }
    if (problem.empty() && !settings.junitFile.empty() && !reportWritable(settings.junitFile)) {
        problem = kNoJUnit + settings.junitFile;
    }
    if (!problem.empty()) {
        err << problem << std::endl;
        return 2;
    }
    CheckTally tally;
    {
        // Ctrl+C, a terminal closed or a kill ends the running child with its group
        // and removes the scratch folder (runAll's) before this process ends.
        InterruptGuard guard;
        if (!runAll(scripts, settings, out, err, tally)) {
            return 2;
        }
    }
    if (tally.interrupted != 0) {
        err << kInterrupted << std::endl;
        // Sent after the guard's block has ended and runAll has removed the scratch folder. The
        // return below counts only if the signal does not end the process.
        InterruptGuard::resendInterrupt(tally.interrupted);
        return 2;
    }
    // Correct only because an interrupted check has returned above: here each script has run, so 5
    // scripts with 2 failures give 3 passed.
    const int passed = static_cast<int>(scripts.size()) - tally.failed;
    out << passed << " passed, " << tally.failed << " failed" << std::endl;
    if (!settings.junitFile.empty()) {
        std::ofstream report(settings.junitFile, std::ios::binary | std::ios::trunc);
        report << junitReport(getTail(getAbsolutePath(settings.folder)), tally.cases);
        // Flushed before testing so that a failed write is noticed; it makes the result 2 even if
        // every script passed.
        if (!report.flush()) {
            err << kNoJUnit << settings.junitFile << std::endl;
            return 2;
        }
    }
    return tally.failed == 0 ? 0 : 1;
}

}  // namespace corvanecpplib
