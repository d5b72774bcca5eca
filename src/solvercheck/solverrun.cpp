#include "solvercheck/solverrun.h"

#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>

#include "solvercheck/slowtestfiles.h"
#include "solvercheck/solvefile.h"
#include "system/childprocess.h"
#include "system/failurenote.h"

namespace {

// Set only in the children: where the child writes its verdict.
const char* const kResultVariable = "RECURSION_LAB_SOLVER_RESULT";
const char* const kTestSolvers = "--test-solvers";

const char* const kExpected = ": expected ";
const char* const kGot = ", got ";
const char* const kOk = ": ok";
const char* const kWrong = ": WRONG";
const char* const kNotTested = ": not tested: ";
const char* const kTimedOut = ", ran out of time after %s s";
const char* const kStackOverflow =
    ", crashed: stack overflow (a recursion that never reaches its base case?)";
const char* const kUncaught = ", crashed: uncaught exception: ";
const char* const kCrashed = ", crashed with signal %d";
const char* const kEndedWith = ", ended with status %d before answering";
const char* const kNotStarted = ": could not be started: ";
const char* const kNoScratch = "--test-solvers: cannot make a temporary folder: ";
const char* const kLeftOut = "left out: %d files too slow for a plain search; --all runs them";
// Beside the verdict file: what ended a child that failed (corvanecpplib::FailureNote).
const char* const kFailureNoteSuffix = ".failure";

// The signals of standard C, by the names users look up.
struct SignalName {
    int number;
    const char* name;
};
const SignalName kSignalNames[] = {
    {SIGABRT, "SIGABRT"}, {SIGFPE, "SIGFPE"},   {SIGILL, "SIGILL"},
    {SIGINT, "SIGINT"},   {SIGSEGV, "SIGSEGV"}, {SIGTERM, "SIGTERM"},
};

enum class FileResult { Passed, Failed, TimedOut };

std::string formatted(const char* format, const std::string& value) {
    char text[128];
    std::snprintf(text, sizeof text, format, value.c_str());
    return text;
}

std::string formatted(const char* format, int value) {
    char text[128];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string secondsText(double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f s", seconds);
    return text;
}

// "10", "2.5", "0.001": the limit as the user wrote it, without trailing zeros.
std::string limitText(double seconds) {
    std::string text = std::to_string(seconds);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// The verdict file: one field a line, in the order written here. Written once when
// the file's answer is known (unfinished) and again when the solver has answered.
void writeVerdict(const std::string& path, const SolverVerdict& verdict, bool finished) {
    std::ofstream out(path, std::ios::trunc);
    out << (finished ? 1 : 0) << '\n'
        << (verdict.tested ? 1 : 0) << '\n'
        << verdict.problem << '\n'
        << verdict.expected << '\n'
        << verdict.got << '\n'
        << (verdict.right ? 1 : 0) << '\n'
        << verdict.seconds << '\n';
    out.flush();
}

// False when the child left no verdict; `finished` false when it read the file but
// the solver did not answer.
bool readVerdict(const std::string& path, SolverVerdict& verdict, bool& finished) {
    std::ifstream in(path);
    std::string done;
    std::string tested;
    std::string right;
    std::string seconds;
    if (!std::getline(in, done) || !std::getline(in, tested) ||
        !std::getline(in, verdict.problem) || !std::getline(in, verdict.expected) ||
        !std::getline(in, verdict.got) || !std::getline(in, right) || !std::getline(in, seconds)) {
        return false;
    }
    finished = done == "1";
    verdict.tested = tested == "1";
    verdict.right = right == "1";
    verdict.seconds = std::atof(seconds.c_str());
    return true;
}

// "crashed with signal 11 (SIGSEGV)"; the number alone for a signal of no known name.
std::string signalText(int signal) {
    std::string text = formatted(kCrashed, signal);
    for (const SignalName& known : kSignalNames) {
        if (known.number == signal) {
            text += std::string(" (") + known.name + ")";
        }
    }
    return text;
}

// How a child that did not answer ended: what it noted as it failed, else what the
// parent saw.
std::string crashText(const corvanecpplib::ChildOutcome& outcome,
                      const corvanecpplib::FailureNote& note) {
    using Kind = corvanecpplib::FailureNote::Kind;
    switch (note.kind) {
        case Kind::StackOverflow:
            return kStackOverflow;
        case Kind::Exception:
            return kUncaught + note.message;
        case Kind::Signal:
            return signalText(note.signal);
        case Kind::None:
            break;
    }
    if (!outcome.exited) {
        return signalText(outcome.signal);
    }
    return formatted(kEndedWith, outcome.exitStatus);
}

// "doctors: exact-fit.dwo": the file, after its solver when its kind is known.
std::string fileLabel(const std::string& file) {
    const std::string solver = solverOfFile(file);
    return solver.empty() ? file : solver + ": " + file;
}

// Runs one file in a child and prints its line.
FileResult testOneFile(const std::string& file, int number, const SolverRunSettings& settings,
                       const std::string& scratch, std::ostream& out) {
    const std::string label = fileLabel(file);
    // A name that finds no test file needs no child.
    const std::string problem = testFileProblem(file);
    if (!problem.empty()) {
        out << label << kNotTested << problem << std::endl;
        return FileResult::Failed;
    }
    const std::string resultFile = scratch + "/verdict-" + std::to_string(number);
    corvanecpplib::ChildRequest request;
    request.arguments = settings.program;
    request.arguments.insert(request.arguments.end(), {kTestSolvers, file});
    // The solver's own printing is not part of the report.
    request.outputFile = scratch + "/output-" + std::to_string(number);
    request.timeoutSeconds = settings.timeoutSeconds;
    request.environment = {"QT_QPA_PLATFORM=offscreen",
                           std::string(kResultVariable) + "=" + resultFile};
    const corvanecpplib::ChildOutcome outcome = corvanecpplib::runChildProcess(request);
    SolverVerdict verdict;
    bool answered = false;
    const bool read = readVerdict(resultFile, verdict, answered);
    if (!outcome.started) {
        out << label << kNotStarted << outcome.startError << std::endl;
        return FileResult::Failed;
    }
    if (answered && !verdict.tested) {
        out << label << kNotTested << verdict.problem << std::endl;
        return FileResult::Failed;
    }
    // The expected answer is known only from a child that got as far as reading it.
    const std::string expected = read && verdict.tested ? kExpected + verdict.expected : "";
    if (outcome.timedOut) {
        // Slow is not wrong: the line has no verdict, and the count its own.
        out << label << expected << formatted(kTimedOut, limitText(settings.timeoutSeconds))
            << std::endl;
        return FileResult::TimedOut;
    }
    if (!answered) {
        const corvanecpplib::FailureNote note =
            corvanecpplib::readFailureNote(resultFile + kFailureNoteSuffix);
        out << label << expected << crashText(outcome, note) << kWrong << std::endl;
        return FileResult::Failed;
    }
    out << label << expected << kGot << verdict.got << ", " << secondsText(verdict.seconds)
        << (verdict.right ? kOk : kWrong) << std::endl;
    return verdict.right ? FileResult::Passed : FileResult::Failed;
}

// "78 passed, 0 failed", then the files left out and those out of time when any.
std::string summary(int passed, int failed, int skipped, int timedOut) {
    std::string text = std::to_string(passed) + " passed, " + std::to_string(failed) + " failed";
    if (skipped > 0) {
        text += ", " + std::to_string(skipped) + " skipped";
    }
    if (timedOut > 0) {
        text += ", " + std::to_string(timedOut) + " ran out of time";
    }
    return text;
}

}  // namespace

int runSolverTests(const SolverRunSettings& settings, std::ostream& out, std::ostream& err) {
    // Files named are run as named; of the shipped ones, the slow ones only when asked.
    std::vector<std::string> files = settings.files;
    int skipped = 0;
    if (files.empty()) {
        for (const std::string& file : shippedTestFiles()) {
            if (!settings.all && isTooSlowForPlainSearch(file)) {
                ++skipped;
            } else {
                files.push_back(file);
            }
        }
    }
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        err << kNoScratch << scratch.errorString().toStdString() << std::endl;
        return 2;
    }
    if (skipped > 0) {
        out << formatted(kLeftOut, skipped) << std::endl;
    }
    int passed = 0;
    int failed = 0;
    int timedOut = 0;
    int number = 0;
    for (const std::string& file : files) {
        switch (testOneFile(file, ++number, settings, scratch.path().toStdString(), out)) {
            case FileResult::Passed:
                ++passed;
                break;
            case FileResult::Failed:
                ++failed;
                break;
            case FileResult::TimedOut:
                ++timedOut;
                break;
        }
    }
    out << summary(passed, failed, skipped, timedOut) << std::endl;
    return failed == 0 ? 0 : 1;
}

bool isSolverChild(std::string& resultFile) {
    const char* value = std::getenv(kResultVariable);
    if (value == nullptr || value[0] == '\0') {
        return false;
    }
    resultFile = value;
    return true;
}

int runSolverChild(const std::string& file, const std::string& resultFile) {
    // A crash is named by what the failure handlers note, not guessed from the signal.
    corvanecpplib::setFailureNoteFile(resultFile + kFailureNoteSuffix);
    const SolverVerdict verdict = solveTestFile(file, [&](const std::string& expected) {
        SolverVerdict unfinished;
        unfinished.tested = true;
        unfinished.expected = expected;
        writeVerdict(resultFile, unfinished, false);
    });
    writeVerdict(resultFile, verdict, true);
    SolverVerdict check;
    bool finished = false;
    return readVerdict(resultFile, check, finished) && finished ? 0 : 2;
}
