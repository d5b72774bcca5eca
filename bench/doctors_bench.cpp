// The doctor scheduler on the hardest shipped test files: the plain search, which
// tries every assignment the hours allow, against the search with its sound bounds
// (capacity, longest visit, doctors left with equal hours). Both report the same
// schedule; the ratio of their times is the figure to read.
#include <benchmark/benchmark.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "doctors/doctortestloader.h"
#include "doctors/scheduler.h"

namespace {

DoctorTest loadShipped(const std::string& name) {
    std::ifstream in(std::string(CVL_RES_DIR) + "/DoctorsWithoutOrders/" + name);
    if (!in) {
        throw std::runtime_error("cannot open " + name);
    }
    return loadDoctorTest(in);
}

template <bool (*Solve)(const Vector<Doctor>&, const Vector<Patient>&, Schedule&)>
void runScheduler(benchmark::State& state, const std::string& file) {
    const DoctorTest test = loadShipped(file);
    for (auto _ : state) {
        Schedule schedule;
        const bool everyone = Solve(test.doctors, test.patients, schedule);
        if (everyone != test.answer) {
            state.SkipWithError("scheduler disagrees with the test file");
            break;
        }
        benchmark::DoNotOptimize(schedule);
    }
}

void plainEvenVisits(benchmark::State& state) {
    runScheduler<canScheduleEveryoneUnpruned>(state, "hard-even-visits.dwo");
}
void prunedEvenVisits(benchmark::State& state) {
    runScheduler<canScheduleEveryone>(state, "hard-even-visits.dwo");
}
void plainSurgeonWaiting(benchmark::State& state) {
    runScheduler<canScheduleEveryoneUnpruned>(state, "hard-surgeon-waiting.dwo");
}
void prunedSurgeonWaiting(benchmark::State& state) {
    runScheduler<canScheduleEveryone>(state, "hard-surgeon-waiting.dwo");
}

}  // namespace

BENCHMARK(plainEvenVisits)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(prunedEvenVisits)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(plainSurgeonWaiting)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(prunedSurgeonWaiting)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
