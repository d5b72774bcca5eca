// recursion-lab-term --check over a folder of 20 scripts (menu choice 1 with
// "exact-fit.dwo", then Quit), against the same program started once with one such
// script (what a single check costs at least) and started once to quit at once
// (the per-process start-up and shut-down cost). The figures printed at the end:
// the whole check, its cost per script, and the share of it that is start-up.
//
// Usage: build/bench/check_bench   (finds recursion-lab-term through the build)
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>

#include "system/childprocess.h"
#include "util/fileutils.h"

using corvanecpplib::ChildOutcome;
using corvanecpplib::ChildRequest;
using corvanecpplib::runChildProcess;

namespace {

const std::string kProgram = CVL_TERM_PROGRAM;
const int kScripts = 20;
const char* const kScript = "1\nexact-fit.dwo\nn\n7\n";

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

ChildOutcome run(const std::vector<std::string>& args, const std::string& input,
                 const std::string& output = "") {
    ChildRequest request;
    request.arguments = {kProgram};
    request.arguments.insert(request.arguments.end(), args.begin(), args.end());
    request.inputFile = input;
    request.outputFile = output;
    request.timeoutSeconds = 120;
    request.environment = {"QT_QPA_PLATFORM=offscreen"};
    return runChildProcess(request);
}

// The 20 scripts with the expected output of a run (the run's own transcript, saved
// by --save-output).
const QTemporaryDir& scriptFolder() {
    static const QTemporaryDir folder;
    static const bool written = [&]() {
        const std::string dir = folder.path().toStdString();
        const std::string script = dir + "/script.txt";
        writeFile(script, kScript);
        const std::string saved = dir + "/saved-output.txt";
        run({"--save-output", saved}, script);
        std::string expected;
        readEntireFile(saved, expected);
        for (int n = 1; n <= kScripts; ++n) {
            writeFile(dir + "/input-" + std::to_string(n) + ".txt", kScript);
            writeFile(dir + "/expected-output-" + std::to_string(n) + ".txt", expected);
        }
        return true;
    }();
    (void)written;
    return folder;
}

double checkSeconds = 0;
double oneRunSeconds = 0;
double startupSeconds = 0;

void BM_CheckTwentyScripts(benchmark::State& state) {
    const std::string folder = scriptFolder().path().toStdString();
    const std::string log = folder + "/check-output.log";
    for (auto _ : state) {
        const ChildOutcome outcome = run({"--check", folder}, "", log);
        if (!outcome.exited || outcome.exitStatus != 0) {
            state.SkipWithError("the check did not pass every script");
            return;
        }
        checkSeconds = outcome.seconds;
        state.SetIterationTime(outcome.seconds);
    }
    state.counters["per_script_ms"] = checkSeconds * 1000 / kScripts;
}

void BM_OneScriptedRun(benchmark::State& state) {
    const std::string script = scriptFolder().path().toStdString() + "/input-1.txt";
    for (auto _ : state) {
        const ChildOutcome outcome = run({}, script);
        oneRunSeconds = outcome.seconds;
        state.SetIterationTime(outcome.seconds);
    }
}

void BM_StartAndQuit(benchmark::State& state) {
    const std::string script = scriptFolder().path().toStdString() + "/quit.txt";
    writeFile(script, "7\n");
    for (auto _ : state) {
        const ChildOutcome outcome = run({}, script);
        startupSeconds = outcome.seconds;
        state.SetIterationTime(outcome.seconds);
    }
}

BENCHMARK(BM_CheckTwentyScripts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OneScriptedRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartAndQuit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (checkSeconds > 0 && startupSeconds > 0) {
        std::printf(
            "--check over %d scripts: %.2f s (%.0f ms a script); one scripted run alone: %.0f ms; "
            "start-up and quit: %.0f ms, %.0f%% of a script's cost\n",
            kScripts, checkSeconds, checkSeconds * 1000 / kScripts, oneRunSeconds * 1000,
            startupSeconds * 1000, 100 * startupSeconds * kScripts / checkSeconds);
    }
    return 0;
}
