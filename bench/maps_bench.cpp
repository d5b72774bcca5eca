// The whole program, offscreen, fed a script on standard input: menu choice 6
// through all 48 election years, and choice 2 drawing the largest shipped disaster
// map, each with the maps drawn and with drawing turned off (--no-maps) in the
// same run. The difference is the time spent drawing. Prints the share at the end.
//
// Usage: build/bench/maps_bench   (finds recursion-lab-term through the build)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "disaster/disastertest.h"
#include "scriptedrun.h"

namespace {

const std::string kProgram = CVL_TERM_PROGRAM;

std::string writeScript(const std::string& name, const std::string& text) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::ofstream(path) << text;
    return path;
}

std::string yearWalkScript() {
    std::string text = "6\n";
    for (int year = 1828; year <= 2016; year += 4) {
        text += "\n";  // "Press ENTER to continue..."
    }
    return writeScript("maps-bench-walk.txt", text + "7\n");
}

// The shipped map with the most cities.
std::string largestMap() {
    std::string best;
    int most = -1;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(CVL_RES_DIR) + "/DisasterPlanning")) {
        if (entry.path().extension() != ".dst") {
            continue;
        }
        std::ifstream in(entry.path());
        const int cities = loadDisasterTest(in).network.size();
        if (cities > most || (cities == most && entry.path().filename().string() < best)) {
            most = cities;
            best = entry.path().filename().string();
        }
    }
    return best;
}

std::string disasterMapScript() {
    // Load and draw the map, try no count, decline another map, quit.
    return writeScript("maps-bench-disaster.txt", "2\n" + largestMap() + "\n\nn\n7\n");
}

std::map<std::string, double>& secondsPerRun() {
    static std::map<std::string, double> seconds;
    return seconds;
}

void runProcess(benchmark::State& state, const std::string& script, bool drawing) {
    for (auto _ : state) {
        if (!runScripted(kProgram, script, drawing)) {
            state.SkipWithError("the program did not end with status 0");
            break;
        }
    }
}

void BM_YearWalk_Drawing(benchmark::State& state) {
    static const std::string script = yearWalkScript();
    runProcess(state, script, true);
}
void BM_YearWalk_NoDrawing(benchmark::State& state) {
    static const std::string script = yearWalkScript();
    runProcess(state, script, false);
}
void BM_LargestDisasterMap_Drawing(benchmark::State& state) {
    static const std::string script = disasterMapScript();
    runProcess(state, script, true);
    state.SetLabel(largestMap());
}
void BM_LargestDisasterMap_NoDrawing(benchmark::State& state) {
    static const std::string script = disasterMapScript();
    runProcess(state, script, false);
    state.SetLabel(largestMap());
}

BENCHMARK(BM_YearWalk_Drawing)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);
BENCHMARK(BM_YearWalk_NoDrawing)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);
BENCHMARK(BM_LargestDisasterMap_Drawing)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LargestDisasterMap_NoDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps each run's wall time per iteration so the drawing share can be printed.
class ShareReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.iterations > 0) {
                secondsPerRun()[run.benchmark_name()] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
            }
        }
    }
};

void printShare(const std::string& what, const std::string& drawing, const std::string& plain) {
    const auto& s = secondsPerRun();
    if (s.count(drawing) == 0 || s.count(plain) == 0) {
        return;
    }
    const double total = s.at(drawing);
    const double drawn = total - s.at(plain);
    std::printf("%s: %.3f s in all, %.3f s without drawing; drawing %.3f s = %.0f%% of the run\n",
                what.c_str(), total, s.at(plain), drawn, 100 * drawn / total);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ShareReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printShare("48-year walk", "BM_YearWalk_Drawing/min_time:5.000/real_time",
               "BM_YearWalk_NoDrawing/min_time:5.000/real_time");
    printShare("largest disaster map", "BM_LargestDisasterMap_Drawing/real_time",
               "BM_LargestDisasterMap_NoDrawing/real_time");
    return 0;
}
