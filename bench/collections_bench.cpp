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
constexpr int kKeyCount = 100'000;

// 100,000 distinct keys in a fixed random order.
const std::vector<std::string>& keys() {
    static const std::vector<std::string> shuffled = [] {
        std::vector<std::string> result;
        result.reserve(kKeyCount);
        for (int i = 0; i < kKeyCount; ++i) {
            result.push_back("county-" + std::to_string(i * 7919 % 1'000'003));
        }
        std::shuffle(result.begin(), result.end(), std::mt19937(2026));
        return result;
    }();
    return shuffled;
}

void BM_VectorAdd(benchmark::State& state) {
    for (auto _ : state) {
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
    Vector<int> v(kVectorSize, 1);
    for (auto _ : state) {
        long sum = 0;
        for (int i = 0; i < v.size(); ++i) {
            sum += v[i];
        }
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

void BM_MapInsert(benchmark::State& state) {
    for (auto _ : state) {
        Map<std::string, int> map;
        for (const std::string& key : keys()) {
            map.put(key, 1);
        }
        benchmark::DoNotOptimize(map.size());
    }
}
BENCHMARK(BM_MapInsert)->Unit(benchmark::kMillisecond);

void BM_StdMapInsert(benchmark::State& state) {
    for (auto _ : state) {
        std::map<std::string, int> map;
        for (const std::string& key : keys()) {
            map[key] = 1;
        }
        benchmark::DoNotOptimize(map.size());
    }
}
BENCHMARK(BM_StdMapInsert)->Unit(benchmark::kMillisecond);

void BM_MapFind(benchmark::State& state) {
    Map<std::string, int> map;
    for (const std::string& key : keys()) {
        map.put(key, 1);
    }
    for (auto _ : state) {
        int found = 0;
        for (const std::string& key : keys()) {
            found += map.containsKey(key) ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_MapFind)->Unit(benchmark::kMillisecond);

void BM_StdMapFind(benchmark::State& state) {
    std::map<std::string, int> map;
    for (const std::string& key : keys()) {
        map[key] = 1;
    }
    for (auto _ : state) {
        int found = 0;
        for (const std::string& key : keys()) {
            found += map.count(key) != 0 ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_StdMapFind)->Unit(benchmark::kMillisecond);

void BM_MapWalk(benchmark::State& state) {
    Map<std::string, int> map;
    for (const std::string& key : keys()) {
        map.put(key, 1);
    }
    for (auto _ : state) {
        std::size_t length = 0;
        for (const std::string& key : map) {
            length += key.size();
        }
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_MapWalk)->Unit(benchmark::kMillisecond);

void BM_StdMapWalk(benchmark::State& state) {
    std::map<std::string, int> map;
    for (const std::string& key : keys()) {
        map[key] = 1;
    }
    for (auto _ : state) {
        std::size_t length = 0;
        for (const auto& entry : map) {
            length += entry.first.size();
        }
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_StdMapWalk)->Unit(benchmark::kMillisecond);

void BM_HashMapInsert(benchmark::State& state) {
    for (auto _ : state) {
        HashMap<std::string, int> map;
        for (const std::string& key : keys()) {
            map.put(key, 1);
        }
        benchmark::DoNotOptimize(map.size());
    }
}
BENCHMARK(BM_HashMapInsert)->Unit(benchmark::kMillisecond);

void BM_StdUnorderedMapInsert(benchmark::State& state) {
    for (auto _ : state) {
        std::unordered_map<std::string, int> map;
        for (const std::string& key : keys()) {
            map[key] = 1;
        }
        benchmark::DoNotOptimize(map.size());
    }
}
BENCHMARK(BM_StdUnorderedMapInsert)->Unit(benchmark::kMillisecond);

void BM_HashMapFind(benchmark::State& state) {
    HashMap<std::string, int> map;
    for (const std::string& key : keys()) {
        map.put(key, 1);
    }
    for (auto _ : state) {
        int found = 0;
        for (const std::string& key : keys()) {
            found += map.containsKey(key) ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_HashMapFind)->Unit(benchmark::kMillisecond);

void BM_StdUnorderedMapFind(benchmark::State& state) {
    std::unordered_map<std::string, int> map;
    for (const std::string& key : keys()) {
        map[key] = 1;
    }
    for (auto _ : state) {
        int found = 0;
        for (const std::string& key : keys()) {
            found += map.count(key) != 0 ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_StdUnorderedMapFind)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
