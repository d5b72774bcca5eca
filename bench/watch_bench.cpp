// What recording a search for watching costs. The minimum coverage search on the
// California county map as menu choice 3 runs it (binary search over the count, a
// fresh trace per run) and the 48-year walk of minimumVotesToWin, each with its
// trace recording every step against the same search unwatched. Then, for each
// problem, the longest trace its shipped maps, years or doctors files record: the
// time to compute the picture at its middle step (what a jump there in the replay
// costs) and its memory. After the runs a table gives each ratio recorded /
// unwatched and the longest traces.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "disaster/disastersolver.h"
#include "disaster/disastertest.h"
#include "doctors/doctortest.h"
#include "doctors/doctortestloader.h"
#include "doctors/scheduler.h"
#include "election/electiondata.h"
#include "election/minimumvotes.h"
#include "watch/coveragetrace.h"
#include "watch/electiontrace.h"
#include "watch/scheduletrace.h"

namespace {

std::string resPath(const std::string& relative) {
    return std::string(CVL_RES_DIR) + "/" + relative;
}

DisasterTest loadMap(const std::filesystem::path& file) {
    std::ifstream in(file);
    return loadDisasterTest(in);
}

// Parsed on the first call and kept until exit, so the benchmark that fetches it before its timing
// loop never measures file reading.
const DisasterTest& california() {
    static const DisasterTest map = loadMap(resPath("DisasterPlanning/california-counties.dst"));
    return map;
}

const std::vector<ElectionData>& allYears() {
    static const std::vector<ElectionData> years = [] {
        std::vector<ElectionData> loaded;
        for (int year = 1828; year <= 2016; year += 4) {
            std::ifstream in(resPath("Elections/Data/" + std::to_string(year) + ".csv"));
            loaded.push_back(parseElectionData(in, year, false));
        }
        return loaded;
    }();
    return years;
}

// The suffix must carry its dot, because extension() returns ".dst" and not "dst".
std::vector<std::filesystem::path> filesIn(const std::string& folder, const std::string& suffix) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(resPath(folder))) {
        if (entry.path().extension() == suffix) {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified. Sorting makes ties between equally long traces fall to the
    // same file on every run, as keepLonger keeps the first one it meets.
    std::sort(files.begin(), files.end());
    return files;
}

// The driver's binary search for the fewest stockpiles; `makeTrace` gives each
// run its own observer (null: unwatched). Returns the minimum.
int minimumStockpiles(const DisasterTest& map,
                      const std::function<std::unique_ptr<CoverageTrace>()>& makeTrace,
                      std::size_t* longestTrace = nullptr) {
    // The answer stays within low..high: counts below low have failed, and high has either
    // succeeded or is the city count, which is taken to suffice and is not tried. This relies on
    // any count above a sufficient one also sufficing. With 10 cities and an answer of 3, the
    // counts tried are 5, 2, 4 and 3.
    int low = 0;
    int high = map.network.size();
    while (low < high) {
        // Rounding down keeps mid below high, so both branches shrink the range and the loop ends.
        const int mid = low + (high - low) / 2;
        Set<std::string> stockpiles;
        // The trace lives for one run of the search, so its size counts that run's steps alone. A
        // null pointer from makeTrace passes through as null and leaves the run unwatched.
        std::unique_ptr<CoverageTrace> trace = makeTrace();
        if (canBeMadeDisasterReady(map.network, mid, stockpiles, trace.get())) {
            high = mid;
        } else {
            low = mid + 1;
        }
        // The caller's value takes part in the maximum, so it must be set before the call.
        if (trace && longestTrace) {
            *longestTrace = std::max(*longestTrace, trace->size());
        }
        benchmark::DoNotOptimize(stockpiles);
    }
    return low;
}

// CPU milliseconds per iteration, keyed by full benchmark name. TableReporter fills it while the
// benchmarks run, and main reads it afterwards for the table.
std::map<std::string, double> cpuMillis;

void BM_Disaster_California(benchmark::State& state, bool recording) {
    const DisasterTest& map = california();
    std::size_t steps = 0;
    for (auto _ : state) {
        // Reset in each iteration, so the counter shows the longest single run of one binary
        // search and not a figure that depends on the iteration count.
        steps = 0;
        const int answer = minimumStockpiles(
            map,
            [recording] {
                // Both arms are spelled as the same unique_ptr type because the lambda has to
                // convert to the std::function that minimumStockpiles takes.
                return recording ? std::make_unique<CoverageTrace>()
                                 : std::unique_ptr<CoverageTrace>();
            },
            &steps);
        if (answer != map.solution) {
            state.SkipWithError("minimum differs from the map's solution");
            return;
        }
    }
    state.counters["steps"] = static_cast<double>(steps);
}

// Here the steps counter is the sum over all the years, unlike the California benchmark, whose
// counter is the longest single run.
void BM_Election_48Years(benchmark::State& state, bool recording) {
    const auto& years = allYears();
    std::size_t steps = 0;
    for (auto _ : state) {
        steps = 0;
        for (const ElectionData& year : years) {
            // Built in both modes, so its construction is part of the unwatched time too;
            // unwatched, the solver gets null and nothing is recorded into it.
            ElectionTrace trace;
            const MinInfo result = minimumVotesToWin(year, recording ? &trace : nullptr);
            if (result.popularVotesNeeded != year.expectedMinimum) {
                state.SkipWithError("minimum differs from the year's record");
                return;
            }
            steps += trace.size();
        }
    }
    state.counters["steps"] = static_cast<double>(steps);
}

// ---- the longest traces of the shipped data ----

// The longest trace of one problem, kept for the benchmark of its picture.
struct Longest {
    std::string what;
    std::size_t steps = 0;
    std::size_t bytes = 0;
    std::function<void(std::size_t)> pictureAt;  // the picture after n steps
};

// Owns the longest trace of each problem. The pictureAt functions inside the Longest members hold
// plain pointers to these traces, so they are usable only while this object keeps them.
struct LongestTraces {
    std::unique_ptr<CoverageTrace> coverage;
    std::unique_ptr<ElectionTrace> election;
    std::unique_ptr<ScheduleTrace> schedule;
    // Doctor count of the file whose trace is kept in schedule; scheduleAfter needs it along with
    // the trace.
    int scheduleDoctors = 0;
    Longest disaster, elections, doctors;
};

// Keeps `trace` when it is longer than the one kept.
template <typename Trace>
void keepLonger(std::unique_ptr<Trace>& trace, const std::string& what, Longest& longest,
                std::unique_ptr<Trace>& kept) {
    // Strictly longer, so ties keep the earlier trace and one without steps is never kept. Size
    // and memory are read before the move, which leaves the caller's pointer null.
    if (trace->size() > longest.steps) {
        longest.what = what;
        longest.steps = trace->size();
        longest.bytes = trace->memoryBytes();
        kept = std::move(trace);
    }
}

void findLongest(LongestTraces& traces) {
    // Every count the driver's binary search tries on every map, and the solution
    // and one below.
    for (const auto& file : filesIn("DisasterPlanning", ".dst")) {
        const DisasterTest map = loadMap(file);
        // The solution is listed separately because the binary search never tries it when it
        // equals the city count. The max keeps a solution of 0 from giving -1. Counts that end up
        // listed twice only cost time, since an equal trace does not replace the kept one.
        std::vector<int> counts{map.solution, std::max(0, map.solution - 1)};
        int low = 0;
        int high = map.network.size();
        while (low < high) {
            const int mid = low + (high - low) / 2;
            counts.push_back(mid);
            Set<std::string> found;
            // This search runs unwatched, just to learn which counts the driver would visit; the
            // loop below repeats each of them with a trace.
            if (canBeMadeDisasterReady(map.network, mid, found)) {
                high = mid;
            } else {
                low = mid + 1;
            }
        }
        for (const int count : counts) {
            auto trace = std::make_unique<CoverageTrace>();
            Set<std::string> found;
            // The result is ignored because failed searches compete for the longest trace as well
            // as successful ones.
            canBeMadeDisasterReady(map.network, count, found, trace.get());
            keepLonger(trace, file.filename().string() + " for " + std::to_string(count),
                       traces.disaster, traces.coverage);
        }
    }
    for (const ElectionData& year : allYears()) {
        auto trace = std::make_unique<ElectionTrace>();
        minimumVotesToWin(year, trace.get());
        keepLonger(trace, "election of " + std::to_string(year.year), traces.elections,
                   traces.election);
    }
    for (const auto& file : filesIn("DoctorsWithoutOrders", ".dwo")) {
        std::ifstream in(file);
        const DoctorTest test = loadDoctorTest(in);
        auto trace = std::make_unique<ScheduleTrace>();
        Schedule schedule;
        canScheduleEveryone(test.doctors, test.patients, schedule, trace.get());
        // keepLonger returns nothing, but a replacement always raises the step count, so comparing
        // it before and after tells whether this file's trace was kept and its doctor count must
        // follow.
        const std::size_t before = traces.doctors.steps;
        keepLonger(trace, file.filename().string(), traces.doctors, traces.schedule);
        if (traces.doctors.steps != before) {
            traces.scheduleDoctors = test.doctors.size();
        }
    }
    // The pointers are taken only after all the loops, because keepLonger destroys the previously
    // kept trace whenever it finds a longer one. Each function dereferences its pointer, so every
    // problem must have recorded at least one step.
    const CoverageTrace* coverage = traces.coverage.get();
    traces.disaster.pictureAt = [coverage](std::size_t n) {
        benchmark::DoNotOptimize(coverageAfter(*coverage, n));
    };
    const ElectionTrace* election = traces.election.get();
    traces.elections.pictureAt = [election](std::size_t n) {
        benchmark::DoNotOptimize(electionAfter(*election, n));
    };
    const ScheduleTrace* schedule = traces.schedule.get();
    const int doctors = traces.scheduleDoctors;
    traces.doctors.pictureAt = [schedule, doctors](std::size_t n) {
        benchmark::DoNotOptimize(scheduleAfter(*schedule, doctors, n));
    };
}

// The searches run once, on first use, and can take long. Handing the result out of the lambda
// does not upset the pictureAt functions: they point at the traces on the heap, not at the local
// object.
const LongestTraces& longestTraces() {
    static const LongestTraces traces = [] {
        LongestTraces found;
        findLongest(found);
        return found;
    }();
    return traces;
}

// Any name other than "disaster" and "election" yields the doctors' entry.
const Longest& longestOf(const std::string& problem) {
    const LongestTraces& traces = longestTraces();
    return problem == "disaster"   ? traces.disaster
           : problem == "election" ? traces.elections
                                   : traces.doctors;
}

void BM_PictureAtMiddleOfLongestTrace(benchmark::State& state, const std::string& problem) {
    // Fetched before the timing loop, so a first call that has to search all the shipped data is
    // not timed.
    const Longest& longest = longestOf(problem);
    state.SetLabel(longest.what);
    for (auto _ : state) {
        // The division rounds down: a trace of 101 steps is pictured after 50.
        longest.pictureAt(longest.steps / 2);
    }
    state.counters["steps"] = static_cast<double>(longest.steps);
    state.counters["MB"] = static_cast<double>(longest.bytes) / (1024.0 * 1024.0);
}

// Collects each run's CPU time per iteration for the table.
class TableReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The base class still prints the usual console lines; the override only adds the
        // bookkeeping.
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Leaves out aggregate rows such as mean and median, which appear with repetitions,
            // and runs that ended in SkipWithError. If a name is reported more than once, the last
            // time wins.
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                // Every benchmark here reports milliseconds.
                cpuMillis[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
        }
    }
};

}  // namespace

// The macro joins function and case name with a slash, giving "BM_Disaster_California/unwatched".
// main looks the times up by these strings, so a renamed case must be renamed there too.
BENCHMARK_CAPTURE(BM_Disaster_California, unwatched, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Disaster_California, recorded, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Election_48Years, unwatched, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Election_48Years, recorded, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PictureAtMiddleOfLongestTrace, disaster, std::string("disaster"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PictureAtMiddleOfLongestTrace, election, std::string("election"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PictureAtMiddleOfLongestTrace, doctors, std::string("doctors"))
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ratio = [](const std::string& recorded, const std::string& unwatched) {
        const auto r = cpuMillis.find(recorded);
        const auto u = cpuMillis.find(unwatched);
        // A benchmark filter on the command line can leave either side without a time; the row is
        // then dropped. The zero test guards the division. Times of 30 ms recorded and 20 ms
        // unwatched print as 1.50x.
        if (r == cpuMillis.end() || u == cpuMillis.end() || u->second <= 0) {
            return;
        }
        std::printf("%-40s %10.2f ms recorded, %10.2f ms unwatched: %.2fx\n", recorded.c_str(),
                    r->second, u->second, r->second / u->second);
    };
    ratio("BM_Disaster_California/recorded", "BM_Disaster_California/unwatched");
    ratio("BM_Election_48Years/recorded", "BM_Election_48Years/unwatched");
    for (const std::string problem : {"disaster", "election", "doctors"}) {
        // If no picture benchmark ran, this call is what sets off the search for the longest
        // traces.
        const Longest& longest = longestOf(problem);
        // Indexing the map adds a zero for a missing name, so a picture benchmark that was
        // filtered out or failed shows as 0.000 ms.
        std::printf("longest %s trace: %s, %zu steps, %.2f MB; picture at step %zu: %.3f ms\n",
                    problem.c_str(), longest.what.c_str(), longest.steps,
                    static_cast<double>(longest.bytes) / (1024.0 * 1024.0), longest.steps / 2,
                    cpuMillis["BM_PictureAtMiddleOfLongestTrace/" + problem]);
    }
    benchmark::Shutdown();
    return 0;
}
