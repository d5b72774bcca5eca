// The minimum coverage search of menu choice 3 (binary search over the count, one
// solver run per step) on every shipped map: the bounded search against the plain
// one, against the integer program that finds the same minimum (GLPK's branch and
// cut, as the map generator runs it through glpsol), and, as a check on the
// library's containers, the plain search over std::map and std::set. Also the
// minimum search alone on stars of 1,000 to 100,000 leaves and on a complete graph
// of 450 cities. The plain searches run only on maps of at most 58 cities. After the
// runs a table gives each map's CPU time per binary search in milliseconds, how many
// times faster the bounded search is, and the ratio library / std::set.
// Menu choice 3 as it runs (the count settled by the integer program, the search
// run once at it) against glpsol on the same map as a whole process, wall time, on
// every shipped map, random sparse maps of 200, 300 and 400 cities, a cubic map of
// 120 cities (fractional relaxation) and street grids of 30 x 5, 40 x 5, 10 x 10 and
// 12 x 12 blocks (the first three narrow); a second table gives the ratios and the
// worst of them. Choice 3 runs in this process, so the program's own start (about
// 0.1 s for recursion-lab-term) is not in its time, while glpsol's start is.
#include <benchmark/benchmark.h>
#include <glpk.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "disaster/disastersolver.h"
#include "disaster/disastertest.h"
#include "disaster/settledcoverage.h"

namespace {

constexpr int kMaxPlainCities = 58;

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

bool plainCanBeMadeDisasterReady(const Map<std::string, Set<std::string>>& network, int count,
                                 Set<std::string>& stockpiles) {
    Set<std::string> everyCity;
    for (const std::string& city : network) {
        everyCity.add(city);
    }
    return canCoverRemainingUnpruned(network, count, stockpiles, everyCity);
}

// ---- the binary search over counts, for any implementation ----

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
        for (const std::string& city : map.test.network) {
            const Set<std::string> neighbours = map.test.network.get(city);
            map.stdNetwork[city] = std::set<std::string>(neighbours.begin(), neighbours.end());
        }
        maps.push_back(std::move(map));
    }
    return maps;
}

template <bool (*solve)(const Map<std::string, Set<std::string>>&, int, Set<std::string>&)>
void runLibrary(benchmark::State& state, const ShippedMap* map) {
    const auto& network = map->test.network;
    for (auto _ : state) {
        const int answer = minimumCount<Map<std::string, Set<std::string>>, Set<std::string>>(
            network, network.size(), solve);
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

// ---- the integer program for the same minimum, as the map generator solves it ----

// min sum x(c) over binary x, each city's candidates (itself and its neighbours)
// summing to at least 1: the LP relaxation by the simplex method, then GLPK's
// branch and cut, as glpsol runs it.
int integerProgramMinimum(const Map<std::string, Set<std::string>>& network) {
    std::vector<std::string> names;
    for (const std::string& city : network) {
        names.push_back(city);
    }
    const int cities = static_cast<int>(names.size());
    if (cities == 0) {
        return 0;
    }
    const auto column = [&names](const std::string& name) {
        return static_cast<int>(std::lower_bound(names.begin(), names.end(), name) -
                                names.begin()) +
               1;
    };
    glp_prob* lp = glp_create_prob();
    glp_set_obj_dir(lp, GLP_MIN);
    glp_add_rows(lp, cities);
    glp_add_cols(lp, cities);
    std::vector<int> rows{0};
    std::vector<int> columns{0};
    std::vector<double> values{0.0};
    for (int i = 0; i < cities; ++i) {
        glp_set_row_bnds(lp, i + 1, GLP_LO, 1.0, 0.0);
        glp_set_col_kind(lp, i + 1, GLP_BV);
        glp_set_obj_coef(lp, i + 1, 1.0);
        Set<std::string> candidates = network.get(names[i]);
        candidates.add(names[i]);
        for (const std::string& candidate : candidates) {
            rows.push_back(i + 1);
            columns.push_back(column(candidate));
            values.push_back(1.0);
        }
    }
    glp_load_matrix(lp, static_cast<int>(rows.size()) - 1, rows.data(), columns.data(),
                    values.data());
    glp_smcp simplex;
    glp_init_smcp(&simplex);
    simplex.msg_lev = GLP_MSG_OFF;
    glp_iocp branchAndCut;
    glp_init_iocp(&branchAndCut);
    branchAndCut.msg_lev = GLP_MSG_OFF;
    int answer = -1;
    if (glp_simplex(lp, &simplex) == 0 && glp_intopt(lp, &branchAndCut) == 0) {
        answer = static_cast<int>(std::lround(glp_mip_obj_val(lp)));
    }
    glp_delete_prob(lp);
    return answer;
}

void runIntegerProgram(benchmark::State& state, const ShippedMap* map) {
    for (auto _ : state) {
        if (integerProgramMinimum(map->test.network) != map->test.solution) {
            state.SkipWithError("minimum differs from the map's solution");
        }
    }
    state.counters["cities"] = map->test.network.size();
}

// ---- maps far larger than the county maps, solving only ----

struct LargeMap {
    std::string name;
    Map<std::string, Set<std::string>> network;
    int minimum;
};

// Letters only, in index order: the first letter, then four base-26 letters.
std::string letterName(char first, int index) {
    std::string name(5, first);
    for (int place = 4; place >= 1; --place) {
        name[place] = static_cast<char>('a' + index % 26);
        index /= 26;
    }
    return name;
}

LargeMap star(int leaves) {
    LargeMap map{"star/" + std::to_string(leaves), {}, 1};
    Set<std::string>& hub = map.network["Hub"];
    for (int i = 0; i < leaves; ++i) {
        hub.add(letterName('C', i));
        map.network[letterName('C', i)].add("Hub");
    }
    return map;
}

LargeMap completeGraph(int cities) {
    LargeMap map{"complete/" + std::to_string(cities), {}, 1};
    for (int i = 0; i < cities; ++i) {
        Set<std::string>& roads = map.network[letterName('K', i)];
        for (int j = 0; j < cities; ++j) {
            if (j != i) {
                roads.add(letterName('K', j));
            }
        }
    }
    return map;
}

void runLarge(benchmark::State& state, const LargeMap* map) {
    for (auto _ : state) {
        const int answer = minimumCount<Map<std::string, Set<std::string>>, Set<std::string>>(
            map->network, map->network.size(),
            [](const Map<std::string, Set<std::string>>& network, int count,
               Set<std::string>& locations) {
                return canBeMadeDisasterReady(network, count, locations);
            });
        if (answer != map->minimum) {
            state.SkipWithError("wrong minimum");
        }
    }
    state.counters["cities"] = map->network.size();
}

// ---- menu choice 3 as it runs, against glpsol as a whole process ----

struct ChoiceMap {
    std::string name;
    Map<std::string, Set<std::string>> network;
    std::string lpPath;  // the same problem in CPLEX LP format, for glpsol
};

std::string lpName(const std::string& city) {
    std::string name = "x_";
    for (const char c : city) {
        name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
    }
    return name;
}

void writeProgram(ChoiceMap& map, int index) {
    map.lpPath = (std::filesystem::temp_directory_path() /
                  ("disaster_bench_" + std::to_string(index) + ".lp"))
                     .string();
    std::map<std::string, std::string> names;  // city -> unique LP name
    for (const std::string& city : map.network) {
        names[city] = lpName(city) + "_" + std::to_string(names.size());
    }
    std::ofstream lp(map.lpPath);
    lp << "Minimize\n obj:";
    const char* plus = " ";
    for (const auto& entry : names) {
        lp << plus << entry.second;
        plus = " + ";
    }
    lp << "\nSubject To\n";
    for (const std::string& city : map.network) {
        lp << " " << names[city];
        for (const std::string& neighbour : map.network.get(city)) {
            lp << " + " << names[neighbour];
        }
        lp << " >= 1\n";
    }
    lp << "Binary\n";
    for (const auto& entry : names) {
        lp << " " << entry.second << "\n";
    }
    lp << "End\n";
}

ChoiceMap randomSparse(int cities, int roads, unsigned seed) {
    ChoiceMap map{"random-sparse-" + std::to_string(cities), {}, {}};
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pick(0, cities - 1);
    for (int i = 0; i < cities; ++i) {
        map.network[letterName('R', i)];
    }
    int placed = 0;
    while (placed < roads) {
        const std::string a = letterName('R', pick(rng));
        const std::string b = letterName('R', pick(rng));
        if (a != b && !map.network[a].contains(b)) {
            map.network[a].add(b);
            map.network[b].add(a);
            ++placed;
        }
    }
    return map;
}

// Every city with three roads: the relaxation puts 1/4 on each city, covers need
// more, so bounds from it are weak.
ChoiceMap cubic(int cities, unsigned seed) {
    std::mt19937 rng(seed);
    while (true) {
        std::vector<int> ends;
        for (int i = 0; i < cities; ++i) {
            ends.insert(ends.end(), {i, i, i});
        }
        std::shuffle(ends.begin(), ends.end(), rng);
        ChoiceMap map{"cubic-" + std::to_string(cities), {}, {}};
        bool simple = true;
        for (std::size_t k = 0; k < ends.size() && simple; k += 2) {
            const std::string a = letterName('Q', ends[k]);
            const std::string b = letterName('Q', ends[k + 1]);
            simple = a != b && !map.network[a].contains(b);
            map.network[a].add(b);
            map.network[b].add(a);
        }
        if (simple) {
            return map;
        }
    }
}

// A street grid, blocks named row by row. Narrow ones are settled by the frontier
// tables; wide ones take the integer program's branch and cut seconds.
ChoiceMap streetGrid(int rows, int columns) {
    ChoiceMap map{"grid-" + std::to_string(rows) + "x" + std::to_string(columns), {}, {}};
    const auto block = [columns](int row, int column) {
        return letterName('G', row * columns + column);
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            map.network[block(row, column)];
            if (column + 1 < columns) {
                map.network[block(row, column)].add(block(row, column + 1));
                map.network[block(row, column + 1)].add(block(row, column));
            }
            if (row + 1 < rows) {
                map.network[block(row, column)].add(block(row + 1, column));
                map.network[block(row + 1, column)].add(block(row, column));
            }
        }
    }
    return map;
}

void runChoiceThree(benchmark::State& state, const ChoiceMap* map) {
    for (auto _ : state) {
        // As an unwatched menu choice 3 runs it: the set at the minimum from the program.
        SettledCoverage settled(
            map->network,
            [map](int count, Set<std::string>& found, CoverageObserver* interrupt) {
                return canBeMadeDisasterReady(map->network, count, found, interrupt);
            },
            SettledCoverage::SetAtMinimum::ByProgram);
        const int answer = minimumCount<SettledCoverage*, Set<std::string>>(
            &settled, map->network.size(),
            [](SettledCoverage* const& s, int count, Set<std::string>& found) {
                return s->search(count, found);
            });
        benchmark::DoNotOptimize(answer);
    }
    state.counters["cities"] = map->network.size();
}

void runGlpsol(benchmark::State& state, const ChoiceMap* map) {
    const std::string command = "glpsol --lp " + map->lpPath + " >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("glpsol failed (scripts/install-deps: glpk-utils)");
            break;
        }
    }
}

// Keeps every run's time per iteration so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                seconds_[run.benchmark_name()] =
                    run.cpu_accumulated_time / static_cast<double>(run.iterations);
                wall_[run.benchmark_name()] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios(const std::vector<ShippedMap>& maps) const {
        std::printf("\n%-26s %6s %12s %10s %8s %12s %10s %12s %8s\n", "map", "cities", "bounded ms",
                    "int.prog ms", "b/ip", "plain ms", "speed-up", "std::set ms", "lib/std");
        for (const ShippedMap& map : maps) {
            const double bounded = find(map, "bounded");
            const double plain = find(map, "plain");
            const double reference = find(map, "std_set");
            const double program = find(map, "integer_program");
            std::printf("%-26s %6d %12.3f %10.3f %8.2f", map.name.c_str(), map.test.network.size(),
                        bounded * 1e3, program * 1e3, program > 0 ? bounded / program : 0.0);
            if (plain > 0 && reference > 0) {
                std::printf(" %12.3f %10.1f %12.3f %8.2f", plain * 1e3,
                            bounded > 0 ? plain / bounded : 0.0, reference * 1e3,
                            plain / reference);
            }
            std::printf("\n");
        }
    }

    void printChoiceRatios(const std::vector<ChoiceMap>& maps) const {
        std::printf("\n%-26s %6s %12s %12s %8s\n", "map (choice 3, wall)", "cities", "settled ms",
                    "glpsol ms", "ratio");
        double worst = 0;
        std::string worstName;
        for (const ChoiceMap& map : maps) {
            const double settled = wall("choice3/" + map.name + "/settled");
            const double glpsol = wall("choice3/" + map.name + "/glpsol");
            const double ratio = glpsol > 0 ? settled / glpsol : 0.0;
            if (ratio > worst) {
                worst = ratio;
                worstName = map.name;
            }
            std::printf("%-26s %6d %12.3f %12.3f %8.2f\n", map.name.c_str(), map.network.size(),
                        settled * 1e3, glpsol * 1e3, ratio);
        }
        std::printf("worst ratio: %.2f (%s)\n", worst, worstName.c_str());
    }

  private:
    double wall(const std::string& name) const {
        const auto found = wall_.find(name + "/real_time");
        return found == wall_.end() ? 0.0 : found->second;
    }

    // Seconds per binary search, or 0 when that run did not happen.
    double find(const ShippedMap& map, const std::string& variant) const {
        const auto found = seconds_.find("minimum/" + map.name + "/" + variant);
        return found == seconds_.end() ? 0.0 : found->second;
    }

    std::map<std::string, double> seconds_;
    std::map<std::string, double> wall_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<ShippedMap> maps = loadShippedMaps();
    for (const ShippedMap& map : maps) {
        const std::string prefix = "minimum/" + map.name + "/";
        benchmark::RegisterBenchmark((prefix + "bounded").c_str(),
                                     runLibrary<canBeMadeDisasterReady>, &map)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((prefix + "integer_program").c_str(), runIntegerProgram, &map)
            ->Unit(benchmark::kMillisecond);
        if (map.test.network.size() > kMaxPlainCities) {
            continue;
        }
        benchmark::RegisterBenchmark((prefix + "plain").c_str(),
                                     runLibrary<plainCanBeMadeDisasterReady>, &map)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((prefix + "std_set").c_str(), runReference, &map)
            ->Unit(benchmark::kMillisecond);
    }
    const std::vector<LargeMap> large = {star(1000), star(10000), star(100000), completeGraph(450)};
    for (const LargeMap& map : large) {
        benchmark::RegisterBenchmark(("minimum/" + map.name).c_str(), runLarge, &map)
            ->Unit(benchmark::kMillisecond);
    }
    std::vector<ChoiceMap> choice;
    for (const ShippedMap& map : maps) {
        if (!map.test.network.isEmpty()) {  // glpsol takes no program without rows
            choice.push_back({map.name, map.test.network, {}});
        }
    }
    choice.push_back(randomSparse(200, 400, 1));
    choice.push_back(randomSparse(300, 600, 2));
    choice.push_back(randomSparse(400, 800, 3));
    choice.push_back(cubic(120, 4));
    choice.push_back(streetGrid(30, 5));
    choice.push_back(streetGrid(40, 5));
    choice.push_back(streetGrid(10, 10));
    choice.push_back(streetGrid(12, 12));
    for (std::size_t i = 0; i < choice.size(); ++i) {
        writeProgram(choice[i], static_cast<int>(i));
    }
    for (const ChoiceMap& map : choice) {
        const std::string prefix = "choice3/" + map.name + "/";
        benchmark::RegisterBenchmark((prefix + "settled").c_str(), runChoiceThree, &map)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((prefix + "glpsol").c_str(), runGlpsol, &map)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(maps);
    reporter.printChoiceRatios(choice);
    for (const ChoiceMap& map : choice) {
        std::filesystem::remove(map.lpPath);
    }
    benchmark::Shutdown();
    return 0;
}
