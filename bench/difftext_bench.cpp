// diffText on two 10,000-line texts with 1% of the student's lines changed,
// against the same texts equal (which the whole-text check settles at once) and
// against equal texts in CR LF and LF form (which take the full line-by-line path
// with nothing to report).
#include <benchmark/benchmark.h>

#include <string>

#include "util/difftext.h"

namespace {

constexpr int kLines = 10000;

std::string makeText(int changeEvery, const char* newline) {
    std::string text;
    for (int i = 0; i < kLines; ++i) {
        if (changeEvery > 0 && i % changeEvery == changeEvery / 2) {
            text += "changed output " + std::to_string(i);
        } else {
            text += "Line " + std::to_string(i) + ": the value is " + std::to_string(i * 7);
        }
        text += newline;
    }
    return text;
}

void BM_DiffOnePercentChanged(benchmark::State& state) {
    const std::string expected = makeText(0, "\n");
    const std::string student = makeText(100, "\n");
    for (auto _ : state) {
        benchmark::DoNotOptimize(diffText(expected, student));
    }
}
BENCHMARK(BM_DiffOnePercentChanged)->Unit(benchmark::kMillisecond);

void BM_DiffEqual(benchmark::State& state) {
    const std::string expected = makeText(0, "\n");
    const std::string student = expected;
    for (auto _ : state) {
        benchmark::DoNotOptimize(diffText(expected, student));
    }
}
BENCHMARK(BM_DiffEqual)->Unit(benchmark::kMillisecond);

void BM_DiffEqualLinesCrLf(benchmark::State& state) {
    const std::string expected = makeText(0, "\r\n");
    const std::string student = makeText(0, "\n");
    for (auto _ : state) {
        benchmark::DoNotOptimize(diffText(expected, student));
    }
}
BENCHMARK(BM_DiffEqualLinesCrLf)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
