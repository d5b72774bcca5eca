// Round trip of the GUI-thread bridge: one runOnQtGuiThread call from the program
// thread, against a plain call of the same function object in the same run.
// Like the program, the main thread runs the Qt event loop while the benchmarks
// run on the program thread. Each benchmark also reports the median of the
// individual calls' times (median_ns).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "system/consolestate.h"
#include "system/gthread.h"
#include "system/qtgui.h"
#include "system/startup.h"

namespace {

using Clock = std::chrono::steady_clock;

double medianNanoseconds(std::vector<double>& samples) {
    if (samples.empty()) {
        return 0;
    }
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

// Times each call of call(work) on its own and reports their median.
void timeEachCall(benchmark::State& state,
                  const std::function<void(const std::function<void()>&)>& call) {
    int counter = 0;
    const std::function<void()> work = [&counter] { benchmark::DoNotOptimize(++counter); };
    std::vector<double> samples;
    samples.reserve(1 << 16);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        call(work);
        const Clock::time_point end = Clock::now();
        if (samples.size() < samples.capacity()) {
            samples.push_back(std::chrono::duration<double, std::nano>(end - start).count());
        }
    }
    state.counters["median_ns"] = medianNanoseconds(samples);
}

void BM_PlainCall(benchmark::State& state) {
    timeEachCall(state, [](const std::function<void()>& work) { work(); });
}
BENCHMARK(BM_PlainCall);

void BM_RunOnQtGuiThread(benchmark::State& state) {
    timeEachCall(state, [](const std::function<void()>& work) { GThread::runOnQtGuiThread(work); });
}
BENCHMARK(BM_RunOnQtGuiThread);

// Ten asynchronous calls and one synchronous call that waits for all of them.
void BM_TenAsyncThenSync(benchmark::State& state) {
    timeEachCall(state, [](const std::function<void()>& work) {
        for (int i = 0; i < 10; ++i) {
            GThread::runOnQtGuiThreadAsync(work);
        }
        GThread::runOnQtGuiThread(work);
    });
}
BENCHMARK(BM_TenAsyncThenSync);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    corvanecpplib::setConsoleEnabled(false);
    corvanecpplib::initializeLibrary(argc, argv);
    QtGui::instance()->startBackgroundEventLoop(std::function<int()>([] {
                                                    benchmark::RunSpecifiedBenchmarks();
                                                    benchmark::Shutdown();
                                                    return 0;
                                                }),
                                                true);
    return 0;
}
