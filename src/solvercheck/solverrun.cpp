#include "solvercheck/solverrun.h"

#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>

#include "solvercheck/solvefile.h"
#include "system/childprocess.h"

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
const char* const kCrashed = ", crashed (signal %d)";
const char* const kEndedWith = ", ended with status %d before answering";
const char* const kNotStarted = ": could not be started: ";
const char* const kNoScratch = "--test-solvers: cannot make a temporary folder: ";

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

// Runs one file in a child and prints its line; true when it passed.
bool testOneFile(const std::string& file, int number, const SolverRunSettings& settings,
                 const std::string& scratch, std::ostream& out) {
    // A name that finds no test file needs no child.
    const std::string problem = testFileProblem(file);
    if (!problem.empty()) {
        out << file << kNotTested << problem << std::endl;
        return false;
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
        out << file << kNotStarted << outcome.startError << std::endl;
        return false;
    }
    if (answered && !verdict.tested) {
        out << file << kNotTested << verdict.problem << std::endl;
        return false;
    }
    // The expected answer is known only from a child that got as far as reading it.
    const std::string expected = read && verdict.tested ? kExpected + verdict.expected : "";
    std::string ending;
    if (outcome.timedOut) {
        ending = formatted(kTimedOut, limitText(settings.timeoutSeconds));
    } else if (!outcome.exited) {
        ending = formatted(kCrashed, outcome.signal);
    } else if (!answered) {
        ending = formatted(kEndedWith, outcome.exitStatus);
    }
    if (!ending.empty()) {
        out << file << expected << ending << kWrong << std::endl;
        return false;
    }
    out << file << expected << kGot << verdict.got << ", " << secondsText(verdict.seconds)
        << (verdict.right ? kOk : kWrong) << std::endl;
    return verdict.right;
}

}  // namespace

int runSolverTests(const SolverRunSettings& settings, std::ostream& out, std::ostream& err) {
    const std::vector<std::string> files =
        settings.files.empty() ? shippedTestFiles() : settings.files;
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        err << kNoScratch << scratch.errorString().toStdString() << std::endl;
        return 2;
    }
    int failed = 0;
    int number = 0;
    for (const std::string& file : files) {
        if (!testOneFile(file, ++number, settings, scratch.path().toStdString(), out)) {
            ++failed;
        }
    }
    out << static_cast<int>(files.size()) - failed << " passed, " << failed << " failed"
        << std::endl;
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
