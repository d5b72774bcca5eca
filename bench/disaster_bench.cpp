// The minimum coverage search (binary search over the count, one solver run per
// step) on every shipped map of at most 58 cities, with the library's Map and Set
// and, as the reference, the same algorithm over std::map and std::set. After the
// runs a table gives each map's CPU time per search in microseconds and the
// ratio library / reference.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "disaster/disastersolver.h"
#include "disaster/disastertest.h"

namespace {

constexpr int kMaxCities = 58;

// ---- reference: the same search over the standard containers ----

using StdNetwork = std::map<std::string, std::set<std::string>>;

bool stdCanCoverRemaining(const StdNetwork& network, int allowed, std::set<std::string>& stockpiles,
                          std::set<std::string> uncovered) {
    if (uncovered.empty()) {
        return true;
    }
    if (allowed <= 0) {
        return false;
    }
    const std::string& target = *uncovered.begin();
    std::set<std::string> candidates = network.at(target);
    candidates.insert(target);
    for (const std::string& candidate : candidates) {
        stockpiles.insert(candidate);
        std::set<std::string> remaining = uncovered;
        remaining.erase(candidate);
        const std::set<std::string> neighbours = network.at(candidate);
        for (const std::string& neighbour : neighbours) {
            remaining.erase(neighbour);
        }
        if (stdCanCoverRemaining(network, allowed - 1, stockpiles, std::move(remaining))) {
            return true;
        }
        stockpiles.erase(candidate);
    }
    return false;
}

bool stdCanBeMadeDisasterReady(const StdNetwork& network, int count,
                               std::set<std::string>& stockpiles) {
    std::set<std::string> everyCity;
    for (const auto& entry : network) {
        everyCity.insert(entry.first);
    }
    return stdCanCoverRemaining(network, count, stockpiles, everyCity);
}

// ---- the binary search over counts, for either implementation ----

template <typename NetworkT, typename SetT, typename Solve>
int minimumCount(const NetworkT& network, int cities, Solve solve) {
    int low = 0;
    int high = cities;
    SetT best;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        SetT stockpiles;
        if (solve(network, mid, stockpiles)) {
            high = mid;
            best = stockpiles;
        } else {
            low = mid + 1;
        }
    }
    benchmark::DoNotOptimize(best);
    return low;
}

struct ShippedMap {
    std::string name;
    DisasterTest test;
    StdNetwork stdNetwork;
};

std::vector<ShippedMap> loadShippedMaps() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(CVL_RES_DIR) + "/DisasterPlanning")) {
        if (entry.path().extension() == ".dst") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<ShippedMap> maps;
    for (const auto& file : files) {
        std::ifstream in(file);
        ShippedMap map{file.stem().string(), loadDisasterTest(in), {}};
        if (map.test.network.size() > kMaxCities) {
            continue;
        }
        for (const std::string& city : map.test.network) {
            const Set<std::string> neighbours = map.test.network.get(city);
            map.stdNetwork[city] = std::set<std::string>(neighbours.begin(), neighbours.end());
        }
        maps.push_back(std::move(map));
    }
    return maps;
}

void runLibrary(benchmark::State& state, const ShippedMap* map) {
    const auto& network = map->test.network;
    for (auto _ : state) {
        const int answer = minimumCount<Map<std::string, Set<std::string>>, Set<std::string>>(
            network, network.size(), canBeMadeDisasterReady);
        if (answer != map->test.solution) {
            state.SkipWithError("minimum differs from the map's solution");
        }
    }
    state.counters["cities"] = network.size();
}

void runReference(benchmark::State& state, const ShippedMap* map) {
    for (auto _ : state) {
        const int answer = minimumCount<StdNetwork, std::set<std::string>>(
            map->stdNetwork, static_cast<int>(map->stdNetwork.size()), stdCanBeMadeDisasterReady);
        if (answer != map->test.solution) {
            state.SkipWithError("minimum differs from the map's solution");
        }
    }
    state.counters["cities"] = static_cast<double>(map->stdNetwork.size());
}

// Keeps every run's time per iteration so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                seconds_[run.benchmark_name()] =
                    run.cpu_accumulated_time / static_cast<double>(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios(const std::vector<ShippedMap>& maps) const {
        std::printf("\n%-28s %7s %16s %16s %7s\n", "map", "cities", "library us", "std::set us",
                    "ratio");
        for (const ShippedMap& map : maps) {
            const auto lib = seconds_.find("minimum/" + map.name + "/library");
            const auto ref = seconds_.find("minimum/" + map.name + "/std_set");
            if (lib == seconds_.end() || ref == seconds_.end()) {
                continue;
            }
            std::printf("%-28s %7d %16.3f %16.3f %7.2f\n", map.name.c_str(),
                        map.test.network.size(), lib->second * 1e6, ref->second * 1e6,
                        ref->second > 0 ? lib->second / ref->second : 0.0);
        }
    }

  private:
    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<ShippedMap> maps = loadShippedMaps();
    for (const ShippedMap& map : maps) {
        benchmark::RegisterBenchmark(("minimum/" + map.name + "/library").c_str(), runLibrary, &map)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("minimum/" + map.name + "/std_set").c_str(), runReference,
                                     &map)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(maps);
    benchmark::Shutdown();
    return 0;
}
