// Peak memory of the whole program on two generated maps near the 16 MB file limit,
// each loaded, drawn (or not, with --no-maps) and searched for one stockpile:
//   disaster: 3,160 cities, all 4,991,220 roads between them, each listed once;
//   complete: 2,280 cities, all 2,597,060 roads, each listed at both ends.
// Reports each run's peak resident size in MB and as a multiple of the file's size.
// The maps are written to the temporary folder and removed afterwards.
//
// Usage: build/bench/mapmemory_bench   (finds recursion-lab-term through the build)
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scriptedrun.h"

namespace {

const std::string kProgram = CVL_TERM_PROGRAM;

// A name of one to three letters per index, all different: 52 of one letter, then
// 2,704 of two, then three.
std::string cityName(int index) {
    static const std::string kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string name(1, kLetters[index % 52]);
    for (index /= 52; index > 0; index /= 52) {
        name += kLetters[index % 52];
    }
    return name;
}

// Every city joined to every other; cities on a circle. With `bothEnds` a road is
// listed at both of its ends, else only at the end listed first.
std::string writeCompleteMap(const std::string& file, int cities, bool bothEnds) {
    const std::string path = (std::filesystem::temp_directory_path() / file).string();
    std::ofstream out(path);
    for (int i = 0; i < cities; ++i) {
        const double angle = 2 * M_PI * i / cities;
        out << cityName(i) << " (" << std::lround(1000 * std::cos(angle)) << ", "
            << std::lround(1000 * std::sin(angle)) << "):";
        const char* separator = "";
        for (int j = bothEnds ? 0 : i + 1; j < cities; ++j) {
            if (j != i) {
                out << separator << cityName(j);
                separator = ",";
            }
        }
        out << "\n";
    }
    out << "Solution: 1\n";
    return path;
}

// Menu choice 2 on the map, one stockpile tried, no other map, quit.
std::string writeScript(const std::string& mapPath) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              (std::filesystem::path(mapPath).filename().string() + ".script"))
                                 .string();
    std::ofstream(path) << "2\n" << mapPath << "\n1\n\nn\n7\n";
    return path;
}

// Runs the program on `script`; the child's peak resident size in kB, or -1 when
// it did not end with status 0.
long runForPeak(const std::string& scriptPath, bool drawing) {
    long peakKB = -1;
    return runScripted(kProgram, scriptPath, drawing, &peakKB) ? peakKB : -1;
}

void measure(benchmark::State& state, int cities, bool bothEnds, bool drawing) {
    const std::string map = writeCompleteMap(
        bothEnds ? "complete-both-ends.dst" : "complete-once.dst", cities, bothEnds);
    const std::string script = writeScript(map);
    const double fileMB = static_cast<double>(std::filesystem::file_size(map)) / 1e6;
    long peakKB = -1;
    for (auto _ : state) {
        peakKB = runForPeak(script, drawing);
    }
    std::filesystem::remove(map);
    std::filesystem::remove(script);
    if (peakKB < 0) {
        state.SkipWithError("the program did not end with status 0");
        return;
    }
    const double peakMB = static_cast<double>(peakKB) * 1024 / 1e6;
    state.counters["file_MB"] = fileMB;
    state.counters["peak_MB"] = peakMB;
    state.counters["times_file"] = peakMB / fileMB;
}

void BM_Disaster3160_Drawing(benchmark::State& state) {
    measure(state, 3160, false, true);
}
void BM_Disaster3160_NoDrawing(benchmark::State& state) {
    measure(state, 3160, false, false);
}
void BM_Complete2280_Drawing(benchmark::State& state) {
    measure(state, 2280, true, true);
}
void BM_Complete2280_NoDrawing(benchmark::State& state) {
    measure(state, 2280, true, false);
}

}  // namespace

BENCHMARK(BM_Disaster3160_Drawing)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Disaster3160_NoDrawing)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Complete2280_Drawing)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Complete2280_NoDrawing)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

BENCHMARK_MAIN();
