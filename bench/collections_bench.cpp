// Each library collection beside the standard container it stands in for, on the
// same data in the same run; compare the paired figures as ratios.
#include "collections/hashmap.h"
#include "collections/map.h"
#include "collections/vector.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kVectorSize = 1'000'000;
// Must stay below 1,000,003 for the keys to be distinct, and below about 271,000 for the product
// in keys() to fit a 32-bit int.
constexpr int kKeyCount = 100'000;

// 100,000 distinct keys in a fixed random order.
const std::vector<std::string>& keys() {
    // Built once, on the first call; later calls return the same vector, so both sides of each
    // pair see the same strings in the same order.
    static const std::vector<std::string> shuffled = [] {
        std::vector<std::string> result;
        result.reserve(kKeyCount);
        for (int i = 0; i < kKeyCount; ++i) {
            // 1,000,003 is prime and does not divide 7919, so no two values of i give the same
            // remainder. For example, i = 126 gives county-997794, and i = 127 gives 1,005,713,
            // which wraps to county-5710. The largest product, 99,999 * 7919 = 791,892,081, still
            // fits an int.
            result.push_back("county-" + std::to_string(i * 7919 % 1'000'003));
        }
        // The constant seed repeats the same order from run to run with a given standard library.
        std::shuffle(result.begin(), result.end(), std::mt19937(2026));
        return result;
    }();
    return shuffled;
}

void BM_VectorAdd(benchmark::State& state) {
    for (auto _ : state) {
        // Created inside the loop, so each iteration starts empty and its time covers growth and
        // destruction as well as the adds. Nothing is reserved on either side of the pair.
        Vector<int> v;
        for (int i = 0; i < kVectorSize; ++i) {
            v.add(i);
        }
        benchmark::DoNotOptimize(v.size());
    }
}
BENCHMARK(BM_VectorAdd);

void BM_StdVectorAdd(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<int> v;
        for (int i = 0; i < kVectorSize; ++i) {
            v.push_back(i);
        }
        benchmark::DoNotOptimize(v.size());
    }
}
BENCHMARK(BM_StdVectorAdd);

void BM_VectorIndexedRead(benchmark::State& state) {
    // Filled before the loop, so only the reads are timed.
    Vector<int> v(kVectorSize, 1);
    for (auto _ : state) {
        long sum = 0;
        for (int i = 0; i < v.size(); ++i) {
            sum += v[i];
        }
        // The sum, 1,000,000 here, has to be used, or the compiler could drop the reads.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_VectorIndexedRead);

void BM_StdVectorIndexedRead(benchmark::State& state) {
    std::vector<int> v(kVectorSize, 1);
    for (auto _ : state) {
        long sum = 0;
        for (std::size_t i = 0; i < v.size(); ++i) {
            sum += v[i];
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_StdVectorIndexedRead);

// Map and HashMap share put and containsKey, std::map and std::unordered_map share
// operator[] and count, so each kind of figure below comes from one body per side.
using LibraryMap = Map<std::string, int>;
using LibraryHashMap = HashMap<std::string, int>;
using StdMap = std::map<std::string, int>;
using StdUnorderedMap = std::unordered_map<std::string, int>;

// Fills the map that the find and walk benchmarks set up before their timed loops. MapType appears
// only as the return type, so callers have to name it explicitly.
template <typename MapType>
MapType libraryMapOfKeys() {
    MapType map;
    for (const std::string& key : keys()) {
        map.put(key, 1);
    }
    return map;
}

template <typename MapType>
MapType stdMapOfKeys() {
    MapType map;
    for (const std::string& key : keys()) {
        map[key] = 1;
    }
    return map;
}

template <typename MapType>
void BM_LibraryInsert(benchmark::State& state) {
    for (auto _ : state) {
        MapType map;
        for (const std::string& key : keys()) {
            // The map starts empty and the keys are distinct, so each put adds an entry and none
            // overwrites one.
            map.put(key, 1);
        }
        benchmark::DoNotOptimize(map.size());
    }
}

template <typename MapType>
void BM_StdInsert(benchmark::State& state) {
    for (auto _ : state) {
        MapType map;
        for (const std::string& key : keys()) {
            map[key] = 1;
        }
        benchmark::DoNotOptimize(map.size());
    }
}

template <typename MapType>
void BM_LibraryFind(benchmark::State& state) {
    MapType map = libraryMapOfKeys<MapType>();
    for (auto _ : state) {
        int found = 0;
        for (const std::string& key : keys()) {
            // The map was filled from these same keys, so each lookup is a hit and found ends at
            // 100,000. The cost of a miss is not measured.
            found += map.containsKey(key) ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
}

template <typename MapType>
void BM_StdFind(benchmark::State& state) {
    MapType map = stdMapOfKeys<MapType>();
    for (auto _ : state) {
        int found = 0;
        for (const std::string& key : keys()) {
            found += map.count(key) != 0 ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
}

// Name replaces the name derived from the template. Library and standard versions are registered
// in turn, so the two figures of a pair print next to each other.
BENCHMARK_TEMPLATE(BM_LibraryInsert, LibraryMap)
    ->Name("BM_MapInsert")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_StdInsert, StdMap)->Name("BM_StdMapInsert")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_LibraryFind, LibraryMap)->Name("BM_MapFind")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_StdFind, StdMap)->Name("BM_StdMapFind")->Unit(benchmark::kMillisecond);

void BM_MapWalk(benchmark::State& state) {
    LibraryMap map = libraryMapOfKeys<LibraryMap>();
    for (auto _ : state) {
        std::size_t length = 0;
        // Iterating the library map yields keys, while std::map yields key and value pairs. Both
        // walks use only the key, and adding up its length makes them read each string object.
        for (const std::string& key : map) {
            length += key.size();
        }
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_MapWalk)->Unit(benchmark::kMillisecond);

void BM_StdMapWalk(benchmark::State& state) {
    StdMap map = stdMapOfKeys<StdMap>();
    for (auto _ : state) {
        std::size_t length = 0;
        for (const auto& entry : map) {
            length += entry.first.size();
        }
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_StdMapWalk)->Unit(benchmark::kMillisecond);

// The hash maps reuse the insert and find bodies above and have no walk benchmark.
BENCHMARK_TEMPLATE(BM_LibraryInsert, LibraryHashMap)
    ->Name("BM_HashMapInsert")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_StdInsert, StdUnorderedMap)
    ->Name("BM_StdUnorderedMapInsert")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_LibraryFind, LibraryHashMap)
    ->Name("BM_HashMapFind")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_StdFind, StdUnorderedMap)
    ->Name("BM_StdUnorderedMapFind")
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Expands to main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
