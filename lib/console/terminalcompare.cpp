#include "console/terminalcompare.h"

#include <fstream>
#include <iostream>
#include <vector>

#include "console/outputfilecheck.h"
#include "console/scriptfiles.h"
#include "console/transcriptrecorder.h"
#include "options/libraryoptions.h"
#include "system/error.h"
#include "system/failurehandlers.h"
#include "util/difftext.h"
#include "util/regularfile.h"
#include "util/stringutils.h"

namespace corvanecpplib {
namespace {

// Output past the end of the expected text: the comparison window lets it pass, a
// check must not.
const char* const kPastTheEnd = " past the end of the expected output";
const char* const kStudentMark = "STUDENT  > ";
const char* const kMoreLines = "...";
// At most this many of the lines past the end are shown: the first tells the story.
const std::size_t kLinesPastTheEndShown = 10;

// The option's settings for this process; written once at start-up, before the
// program thread exists.
struct CompareRun {
    ProgramMain programMain = nullptr;
    std::string expectedFile;  // "" when only the run's text is saved
    std::string resultFile;    // "" when no one asked for the result as a file
    std::string saveFile;      // "" when the run's text is not saved
};

CompareRun& compareRun() {
    static CompareRun run;
    return run;
}

// Lines as the comparison sees them: cut at "\n", without "\r" or trailing white
// space; trailing empty lines are no lines at all, as nothing shows for them.
std::vector<std::string> shownLines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::string line : stringSplit(text, '\n')) {
        lines.push_back(trimEnd(stringReplace(line, "\r", "")));
    }
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

// The report of student lines after the last expected one, or "" when there are none.
std::string linesPastTheEnd(const std::string& expected, const std::string& transcript) {
    const std::vector<std::string> expectedLines = shownLines(expected);
    const std::vector<std::string> studentLines = shownLines(transcript);
    if (studentLines.size() <= expectedLines.size()) {
        return "";
    }
    const std::size_t first = expectedLines.size() + 1;
    const std::size_t last = studentLines.size();
    std::string report =
        first == last ? "Student line " + std::to_string(first)
                      : "Student lines " + std::to_string(first) + "-" + std::to_string(last);
    report += kPastTheEnd;
    for (std::size_t line = first; line <= last; ++line) {
        if (line - first == kLinesPastTheEndShown) {
            report += std::string("\n") + kMoreLines;
            break;
        }
        report += "\n" + std::string(kStudentMark) + studentLines[line - 1];
    }
    return report;
}

// The result file for a checking parent: the run's ending on the first line, then
// the differences.
void writeResultFile(const std::string& path, RunEnding ending, const std::string& differences) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << runEndingWord(ending) << '\n' << differences << '\n';
}

int runAndCompare() {
    const CompareRun& run = compareRun();
    int status = 0;
    RunEnding ending = RunEnding::Returned;
    std::string transcript;
    {
        TranscriptRecorder recorder;
        try {
            status = run.programMain();
        } catch (...) {
            // The report is part of what ran: it goes into the transcript, and the
            // comparison is still printed.
            ending = std::cin.eof() ? RunEnding::EndOfInput : RunEnding::FailureReport;
            writeExceptionReport();
        }
        transcript = recorder.text();
    }
    if (!run.saveFile.empty()) {
        std::ofstream saved(run.saveFile, std::ios::binary | std::ios::trunc);
        saved << transcript;
        if (!saved.flush()) {
            std::cerr << kSaveOutputOption << ": " << cannotWriteText(run.saveFile) << std::endl;
            return 1;
        }
    }
    if (run.expectedFile.empty()) {
        return ending == RunEnding::Returned ? status : 1;
    }
    const std::string differences = compareWithExpectedFile(run.expectedFile, transcript);
    std::cout << differences << std::endl;
    if (!run.resultFile.empty()) {
        writeResultFile(run.resultFile, ending, differences);
    }
    if (ending != RunEnding::Returned) {
        return 1;
    }
    return differences == kNoDifferences ? status : 1;
}

}  // namespace

std::string compareWithExpectedFile(const std::string& expectedFile,
                                    const std::string& transcript) {
    if (checkRegularFile(expectedFile, kMaxConsoleFileBytes) != FileFit::Fits) {
        // Nothing to compare with: say so, instead of differences from a stand-in text.
        return readExpectedOutput(expectedFile);
    }
    const std::string expected = readExpectedOutput(expectedFile);
    const std::string differences = diffText(expected, transcript);
    if (differences != kNoDifferences) {
        return differences;
    }
    const std::string pastTheEnd = linesPastTheEnd(expected, transcript);
    return pastTheEnd.empty() ? differences : pastTheEnd;
}

const char* runEndingWord(RunEnding ending) {
    switch (ending) {
        case RunEnding::Returned:
            return "returned";
        case RunEnding::EndOfInput:
            return "end-of-input";
        case RunEnding::FailureReport:
            return "failure-report";
    }
    return "returned";
}

ProgramMain applyCompareOption(const CommandLine& options, ProgramMain programMain) {
    CompareRun& run = compareRun();
    if (options.has(kCompareResultOption)) {
        run.resultFile = options.values.at(kCompareResultOption);
    }
    if (options.has(kCompareOption)) {
        run.expectedFile = options.values.at(kCompareOption);
    }
    if (options.has(kSaveOutputOption)) {
        run.saveFile = options.values.at(kSaveOutputOption);
    }
    if (run.expectedFile.empty() && run.saveFile.empty()) {
        return programMain;
    }
    run.programMain = programMain;
    return programMain == nullptr ? nullptr : &runAndCompare;
}

}  // namespace corvanecpplib
