/*
 * Runs a program once for each numbered input script in a folder and reports which runs match
 * their expected output. findCheckScripts pairs scripts with expected files by number;
 * runScriptChecks passes them one at a time to runScript, which starts a child process, and judge
 * turns the child's outcome and the result file it wrote into a pass or a one-line reason. The
 * child does the comparing itself, so the ending words and the "No differences found" text must
 * stay the same on both sides. All runs share one temporary folder, removed when the check
 * returns.
 */
#include "console/scriptcheck.h"

#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>

#include "console/junitreport.h"
#include "system/childprocess.h"
#include "util/fileutils.h"
#include "util/stringutils.h"

namespace corvanecpplib {
namespace {

// The order matters: numberedFiles keeps the first file it meets for a number, so a script in
// "input" wins over one with the same number in "output".
const char* const kSubfolders[] = {"", "input", "output"};
const char* const kInputPrefix = "input-";
const char* const kExpectedPrefix = "expected-output-";
const char* const kScriptSuffix = ".txt";
// Nine digits reach at most 999999999, which fits even a 32-bit unsigned long, so std::stoul in
// numberedName cannot go out of range.
const std::size_t kMostDigits = 9;

// judge compares this for equality with what the child wrote, so it must match the text used in
// terminalcompare.cpp.
const char* const kNoDifferences = "No differences found";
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

// The number in "input-N.txt" (prefix given), or false when name is not of that form.
bool numberedName(const std::string& name, const std::string& prefix, unsigned long& number) {
    if (!startsWith(name, prefix) || !endsWith(name, kScriptSuffix)) {
        return false;
    }
    // The prefixes end in "-" and the suffix starts with ".", so the two cannot overlap and the
    // length cannot drop below zero. For "input-12.txt" it is 12 - 6 - 4 = 2, which leaves "12";
    // "input-.txt" leaves nothing and is refused below.
    const std::string digits =
        name.substr(prefix.size(), name.size() - prefix.size() - std::string(kScriptSuffix).size());
    if (digits.empty() || digits.size() > kMostDigits ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    number = std::stoul(digits);
    return true;
}

// An empty folder adds no slash: joined with "input-1.txt" it gives "input-1.txt", not
// "/input-1.txt".
std::string joinPath(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

// For each number, the first file of that form in the three places: its name below
// the folder.
std::map<unsigned long, std::string> numberedFiles(const std::string& folder,
                                                   const std::string& prefix) {
    // The map orders by numeric value, so script 2 comes before script 10; findCheckScripts takes
    // its order from here.
    std::map<unsigned long, std::string> found;
    for (const char* subfolder : kSubfolders) {
        const std::string directory = joinPath(folder, subfolder);
        if (!isDirectory(directory)) {
            continue;
        }
        Vector<std::string> names = listDirectory(directory);
        // Makes the choice independent of the listing order. "input-07.txt" and "input-7.txt" both
        // have number 7; the first sorts earlier and is kept.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            unsigned long number = 0;
            // number is set only when numberedName succeeds, so that test must come first. The
            // isFile test keeps a folder with a matching name from taking the number away from a
            // real file found later.
            if (numberedName(name, prefix, number) && found.count(number) == 0 &&
                isFile(joinPath(directory, name))) {
                found[number] = joinPath(subfolder, name);
            }
        }
    }
    return found;
}

std::string secondsWord(double seconds) {
    std::string text = std::to_string(seconds);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// Without a line break, find returns npos and the whole text is the first line.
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

// The first test that fits gives the reason, so their order decides what the user reads. A child
// that did not start or was stopped at the time limit may have written no result, so those two
// cases come before any test of the ending word.
ScriptResult judge(const ChildOutcome& outcome, const std::string& resultText,
                   double timeoutSeconds) {
    ScriptResult result;
    result.seconds = outcome.seconds;
    // "returned\nNo differences found\n" splits into the ending "returned" and, once trimEnd has
    // removed the last line break, exactly the text that means a match. Without a line break,
    // differences stays empty.
    const std::size_t lineEnd = resultText.find('\n');
    const std::string ending = resultText.substr(0, lineEnd);
    if (lineEnd != std::string::npos) {
        result.differences = trimEnd(resultText.substr(lineEnd + 1));
    }
    if (!outcome.started) {
        result.reason = kNotStarted + outcome.startError;
    } else if (outcome.timedOut) {
        char text[96];
        // snprintf cuts a message that does not fit, so a very long number shortens the reason
        // instead of running past the array.
        std::snprintf(text, sizeof text, kTimedOut, secondsWord(timeoutSeconds).c_str());
        result.reason = text;
    } else if (ending == "end-of-input") {
        result.reason = kEndOfInput;
    } else if (ending == "failure-report") {
        result.reason = kFailureReport;
    } else if (!outcome.exited) {
        result.reason = kSignal + std::to_string(outcome.signal) + " (" + kFailureReport + ")";
    } else if (ending != "returned") {
        // Covers a child that exited without reporting an ending, for example when the program
        // calls exit(3) itself and the comparison is not reached: the reason is then "the program
        // ended with status 3".
        result.reason = kExitStatus + std::to_string(outcome.exitStatus);
    } else if (result.differences != kNoDifferences) {
        // Comes before the test of the exit status because the child also ends with status 1 when
        // it finds differences, and the first difference tells more than that number.
        result.reason = firstLine(result.differences);
    } else if (outcome.exitStatus != 0) {
        // The output matched, but main returned a nonzero status of its own, which still fails the
        // script.
        result.reason = kExitStatus + std::to_string(outcome.exitStatus);
    } else {
        result.passed = true;
    }
    return result;
}

ScriptResult runScript(const CheckScript& script, const CheckSettings& settings,
                       const std::string& scratch) {
    // Each script has its own number, so runs sharing the scratch folder cannot pick up each
    // other's files.
    const std::string resultFile = scratch + "/result-" + std::to_string(script.number);
    const std::string outputFile = scratch + "/output-" + std::to_string(script.number);
    ChildRequest request;
    request.arguments = settings.program;
    // With no expected file the bare name is passed on. The child then compares against "File not
    // found: expected-output-3.txt", say, so the missing file shows up in the differences.
    const std::string expected =
        script.expectedPath.empty() ? script.expectedName : script.expectedPath;
    request.arguments.insert(request.arguments.end(),
                             {"--compare", expected, "--compare-result", resultFile});
    request.workingFolder = settings.folder;
    request.inputFile = script.inputPath;
    request.outputFile = outputFile;
    request.timeoutSeconds = settings.timeoutSeconds;
    // The runs draw their maps off screen: a check opens no windows.
    request.environment = {"QT_QPA_PLATFORM=offscreen"};
    const ChildOutcome outcome = runChildProcess(request);
    std::string resultText;
    readEntireFile(resultFile, resultText);
    ScriptResult result = judge(outcome, resultText, settings.timeoutSeconds);
    readEntireFile(outputFile, result.output);
    return result;
}

}  // namespace

std::vector<CheckScript> findCheckScripts(const std::string& folder) {
    const std::map<unsigned long, std::string> inputs = numberedFiles(folder, kInputPrefix);
    const std::map<unsigned long, std::string> expected = numberedFiles(folder, kExpectedPrefix);
    std::vector<CheckScript> scripts;
    for (const auto& [number, name] : inputs) {
        CheckScript script;
        script.number = number;
        script.name = name;
        // Made absolute because the child runs with settings.folder as its working folder, where a
        // path relative to this process could lead elsewhere.
        script.inputPath = getAbsolutePath(joinPath(folder, name));
        script.expectedName = kExpectedPrefix + std::to_string(number) + kScriptSuffix;
        // Pairs by number, not by spelling or place: "input/input-07.txt" finds
        // "output/expected-output-7.txt".
        const auto match = expected.find(number);
        if (match != expected.end()) {
            script.expectedPath = getAbsolutePath(joinPath(folder, match->second));
        }
        scripts.push_back(script);
    }
    return scripts;
}

int runScriptChecks(const CheckSettings& settings, std::ostream& out, std::ostream& err) {
    if (!isDirectory(settings.folder)) {
        err << kNoFolder << settings.folder << std::endl;
        return 2;
    }
    const std::vector<CheckScript> scripts = findCheckScripts(settings.folder);
    if (scripts.empty()) {
        err << kNoScripts << settings.folder << std::endl;
        return 2;
    }
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        err << kNoScratch << scratch.errorString().toStdString() << std::endl;
        return 2;
    }
    std::vector<JUnitCase> cases;
    int failed = 0;
    for (const CheckScript& script : scripts) {
        const ScriptResult result = runScript(script, settings, scratch.path().toStdString());
        if (result.passed) {
            // std::endl flushes, so each line appears as soon as its run is over.
            out << script.name << kPassed << std::endl;
        } else {
            ++failed;
            out << script.name << kFailed << result.reason << std::endl;
        }
        std::string failureText = result.reason;
        // Differences of a single line are already the reason and are not repeated. Longer ones,
        // or those left by a run that failed for another reason, follow after a blank line.
        if (!result.differences.empty() && result.differences != firstLine(result.reason)) {
            failureText += "\n\n" + result.differences;
        }
        // A passed case carries no failure text and no output, so the report holds the printed
        // text of failed runs only.
        cases.push_back({script.name, result.seconds, !result.passed, result.reason,
                         result.passed ? "" : failureText, result.passed ? "" : result.output});
    }
    const int passed = static_cast<int>(scripts.size()) - failed;
    out << passed << " passed, " << failed << " failed" << std::endl;
    if (!settings.junitFile.empty()) {
        std::ofstream report(settings.junitFile, std::ios::binary | std::ios::trunc);
        report << junitReport(getTail(getAbsolutePath(settings.folder)), cases);
        // Flushing pushes out buffered text, so a file that could not be opened or written is
        // noticed here. The result is then 2, even when every script passed.
        if (!report.flush()) {
            err << kNoJUnit << settings.junitFile << std::endl;
            return 2;
        }
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace corvanecpplib
