/*
 * Checks HashMap from outside, through its operations, and from inside, through an inspector that
 * reads its bucket table. The inside checks fix when the table grows and in which order keys sit
 * in a chain, because iteration and printing follow that order. The outside checks compare a long
 * random run with std::unordered_map and cover copying, moving, changes during a loop, sets as
 * keys, and printing followed by reading.
 */
#include "collections/hashmap.h"

#include "collections/set.h"
#include "errorcapture.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <unordered_map>

namespace collections {

// Reads bucketCount, buckets and the cells' key and next directly, so a change to the table's
// layout in HashMap has to be matched here.
template <typename HashMapType>
struct HashMapInspector {
    static int bucketCount(const HashMapType& map) { return map.bucketCount; }
    static int bucketVectorSize(const HashMapType& map) { return map.buckets.size(); }
    template <typename K>
    static Vector<K> chain(const HashMapType& map, int bucket) {
        // Keys come out head first, which is the order the chain tests compare; an empty bucket
        // gives an empty Vector.
        Vector<K> keys;
        for (auto* cell = map.buckets.get(bucket); cell != nullptr; cell = cell->next) {
            keys.add(cell->key);
        }
        return keys;
    }
};

}  // namespace collections

namespace {

using Inspector = collections::HashMapInspector<HashMap<int, int>>;

TEST(HashMap, GrowsTo203And407AtSeventyPerCent) {
    HashMap<int, int> map;
    EXPECT_EQ(101, Inspector::bucketCount(map));
    // Seventy per cent of 101 is 70.7. Inserting key 70 finds 70 entries and does not grow the
    // table; the next new key finds 71 and does.
    for (int key = 0; key < 71; ++key) {
        map[key] = key;
    }
    EXPECT_EQ(101, Inspector::bucketCount(map));
    map[71] = 71;  // finds 71 entries present
    EXPECT_EQ(203, Inspector::bucketCount(map));
    EXPECT_EQ(203, Inspector::bucketVectorSize(map));
    // Seventy per cent of 203 is 142.1, so key 142, which finds 142 entries, still fits. Key 143
    // finds 143 and takes the table to 407, this time through put.
    for (int key = 72; key < 143; ++key) {
        map[key] = key;
    }
    EXPECT_EQ(203, Inspector::bucketCount(map));
    map.put(143, 143);
    EXPECT_EQ(407, Inspector::bucketCount(map));
    ASSERT_EQ(144, map.size());
    for (int key = 0; key < 144; ++key) {
        EXPECT_EQ(key, map.get(key));
    }
}

TEST(HashMap, NewestKeyHeadsItsChainAcrossGrowth) {
    HashMap<int, int> map;
    map[5] = 1;
    map[106] = 2;  // 106 % 101 == 5
    EXPECT_EQ((Vector<int>{106, 5}), Inspector::chain<int>(map, 5));
    // With 5 and 106 already in, key 1069 is the one that finds 71 entries and triggers the
    // rehash.
    for (int key = 1000; key < 1070; ++key) {
        map[key] = 0;
    }
    // 203 buckets now. The rehash walked old bucket 5 (5) before old bucket 10 (1020),
    // and each moved key went to the head of its new chain; 208 came last of all.
    map[208] = 3;
    EXPECT_EQ(203, Inspector::bucketCount(map));
    EXPECT_EQ((Vector<int>{208, 1020, 5}), Inspector::chain<int>(map, 5));
    EXPECT_EQ((Vector<int>{106}), Inspector::chain<int>(map, 106));
}

TEST(HashMap, RandomOperationsAgreeWithUnorderedMap) {
    std::mt19937 random(3);
    HashMap<std::string, int> map;
    std::unordered_map<std::string, int> reference;
    for (int step = 0; step < 20000; ++step) {
        // The fixed seed repeats the same run each time, and 3000 possible keys over 20000 steps
        // make overwrites and removals of present keys common.
        const std::string key = "k" + std::to_string(random() % 3000);
        switch (random() % 4) {
            case 0:
            case 1:
                map.put(key, step);
                reference[key] = step;
                break;
            case 2:
                map.remove(key);
                reference.erase(key);
                break;
            default:
                // On an absent key both maps must start from 0 before adding, so this also tests
                // the default value operator[] creates.
                map[key] += 1;
                reference[key] += 1;
        }
    }
    ASSERT_EQ(static_cast<int>(reference.size()), map.size());
    int walked = 0;
    for (auto it = map.begin(); it != map.end(); ++it, ++walked) {
        ASSERT_EQ(1u, reference.count(*it));
        EXPECT_EQ(reference[*it], it.value());
    }
    EXPECT_EQ(map.size(), walked);
    for (const auto& [key, value] : reference) {
        EXPECT_EQ(value, map.get(key));
    }
    EXPECT_FALSE(map.containsKey("absent"));
    // get on an absent key returns the default value and, unlike operator[], must not insert it;
    // the repeated containsKey checks that.
    EXPECT_EQ(0, map.get("absent"));
    EXPECT_FALSE(map.containsKey("absent"));
}

TEST(HashMap, CopiesClearAndGuard) {
    HashMap<std::string, int> map{{"a", 1}, {"b", 2}};
    HashMap<std::string, int> copy = map;
    copy["a"] = 10;
    EXPECT_EQ(1, map.get("a"));
    EXPECT_TRUE(map != copy);
    copy["a"] = 1;
    EXPECT_TRUE(map == copy);
    // The move must leave copy empty yet usable, hence the insertion into it below.
    HashMap<std::string, int> moved = std::move(copy);
    EXPECT_EQ(2, moved.size());
    EXPECT_TRUE(copy.isEmpty());
    copy["z"] = 26;
    EXPECT_EQ(26, copy.get("z"));

    int visited = 0;
    // The first pass inserts a new key, so the loop must fail before its body runs a second time.
    EXPECT_EQ(kModifiedMessage, errorMessageOf([&] {
                  for (const std::string& key : map) {
                      ++visited;
                      map[key + "x"] = 0;
                  }
              }));
    EXPECT_EQ(1, visited);
    map.clear();
    EXPECT_TRUE(map.isEmpty());
    EXPECT_EQ(map.begin(), map.end());
    map["again"] = 1;
    EXPECT_EQ(1, map.size());
}

TEST(HashMap, SetsAsKeys) {
    HashMap<Set<std::string>, int> seen;
    // Both spellings must hash and compare equal whatever the order of the elements, so the second
    // line adds to the first entry: 1 + 1 = 2.
    seen[{"x", "y"}] = 1;
    seen[{"y", "x"}] += 1;
    EXPECT_EQ(1, seen.size());
    EXPECT_EQ(2, seen.get({"x", "y"}));
}

TEST(HashMap, PrintedAndReadingForms) {
    HashMap<int, std::string> map;
    map[102] = "b";
    map[1] = "a";
    map[3] = "c";
    std::ostringstream out;
    out << map;
    // Bucket order, newest first within a chain: 102 and 1 share bucket 1.
    EXPECT_EQ(R"({1:"a", 102:"b", 3:"c"})", out.str());
    HashMap<int, std::string> back;
    // Reading in printed order meets 1 before 102, the reverse of how map was filled, so equality
    // must not depend on the order within a chain.
    std::istringstream in(out.str());
    ASSERT_TRUE(in >> back);
    EXPECT_TRUE(back == map);
}

}  // namespace
