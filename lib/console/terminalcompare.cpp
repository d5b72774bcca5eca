#include "console/terminalcompare.h"

#include <iostream>

#include "console/scriptfiles.h"
#include "console/transcriptrecorder.h"
#include "system/error.h"
#include "util/difftext.h"

namespace corvanecpplib {
namespace {

const char* const kNoDifferences = "No differences found";

// The option's settings for this process; written once at start-up, before the
// program thread exists.
struct CompareRun {
    ProgramMain programMain = nullptr;
    std::string expectedFile;
};

CompareRun& compareRun() {
    static CompareRun run;
    return run;
}

int runAndCompare() {
    const CompareRun& run = compareRun();
    int status = 0;
    std::string transcript;
    {
        TranscriptRecorder recorder;
        status = run.programMain();
        transcript = recorder.text();
    }
    const std::string differences = compareWithExpectedFile(run.expectedFile, transcript);
    std::cout << differences << std::endl;
    return differences == kNoDifferences ? status : 1;
}

}  // namespace

std::string compareWithExpectedFile(const std::string& expectedFile,
                                    const std::string& transcript) {
    return diffText(readExpectedOutput(expectedFile), transcript);
}

ProgramMain applyCompareOption(int argc, char** argv, ProgramMain programMain) {
    for (int i = 1; i < argc && argv != nullptr; ++i) {
        if (argv[i] == nullptr || std::string(argv[i]) != "--compare") {
            continue;
        }
        if (i + 1 >= argc || argv[i + 1] == nullptr || argv[i + 1][0] == '\0') {
            error("--compare: needs the name of an expected-output file");
        }
        compareRun().programMain = programMain;
        compareRun().expectedFile = argv[i + 1];
        return programMain == nullptr ? nullptr : &runAndCompare;
    }
    return programMain;
}

}  // namespace corvanecpplib
