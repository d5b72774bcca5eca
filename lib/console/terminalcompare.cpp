#include "console/terminalcompare.h"

#include <fstream>
#include <iostream>

#include "console/scriptfiles.h"
#include "console/transcriptrecorder.h"
#include "system/error.h"
#include "system/failurehandlers.h"
#include "util/difftext.h"

namespace corvanecpplib {
namespace {

const char* const kNoDifferences = "No differences found";

// The option's settings for this process; written once at start-up, before the
// program thread exists.
struct CompareRun {
    ProgramMain programMain = nullptr;
    std::string expectedFile;
    std::string resultFile;  // "" when no one asked for the result as a file
};

CompareRun& compareRun() {
    static CompareRun run;
    return run;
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
    return diffText(readExpectedOutput(expectedFile), transcript);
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

ProgramMain applyCompareOption(int argc, char** argv, ProgramMain programMain) {
    bool compare = false;
    for (int i = 1; i < argc && argv != nullptr; ++i) {
        if (argv[i] == nullptr) {
            continue;
        }
        const std::string option = argv[i];
        if (option != "--compare" && option != "--compare-result") {
            continue;
        }
        if (i + 1 >= argc || argv[i + 1] == nullptr || argv[i + 1][0] == '\0') {
            error(option == "--compare" ? "--compare: needs the name of an expected-output file"
                                        : "--compare-result: needs the name of a file to write");
        }
        if (option == "--compare") {
            compare = true;
            compareRun().expectedFile = argv[i + 1];
        } else {
            compareRun().resultFile = argv[i + 1];
        }
        ++i;
    }
    if (!compare) {
        return programMain;
    }
    compareRun().programMain = programMain;
    return programMain == nullptr ? nullptr : &runAndCompare;
}

}  // namespace corvanecpplib
