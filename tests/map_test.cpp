/*
 * Checks Map, an ordered map kept as a height-balanced tree, through its public calls and through
 * its nodes. MapInspector recomputes heights from the nodes, while keysInOrder reads the keys back
 * through the iterators, so a wrong shape and a wrong order show up separately. The two random
 * tests apply the same changes to a std::map and compare the results. Others use small maps with
 * results worked out by hand to cover copying, moving, changes made inside a for-each loop,
 * iterator ends, stream forms and node size. Error texts are obtained by running a lambda through
 * errorMessageOf.
 */
#include "collections/map.h"

#include "errorcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>

namespace collections {

// Walks the tree and checks every stored balance against the real heights.
template <typename MapType>
struct MapInspector {
    // Height of the subtree, or -1000 when a node's balance is wrong or out of -1..+1.
    template <typename Node>
    static int checkedHeight(const Node* node, int& nodes) {
        if (node == nullptr) {
            return 0;
        }
        ++nodes;
        const int left = checkedHeight(node->left.get(), nodes);
        const int right = checkedHeight(node->right.get(), nodes);
        // The stored balance is right height minus left height, so heights 2 and 1 require -1. The
        // failure value is tested before anything is added to it, so a fault deep in the tree
        // reaches the root as exactly -1000.
        if (left < 0 || right < 0 || node->balance != right - left || node->balance < -1 ||
            node->balance > 1) {
            return -1000;
        }
        return 1 + std::max(left, right);
    }
    // Comparing the node count with size() also catches a tree that is well balanced but has lost
    // a node or miscounted one. An empty map passes with height 0 and 0 nodes.
    static bool balanced(const MapType& map) {
        int nodes = 0;
        return checkedHeight(map.root.get(), nodes) >= 0 && nodes == map.size();
    }
    // Gives -1000 for a tree with a wrong balance, so a test that expects a height also fails on a
    // broken tree.
    static int height(const MapType& map) {
        int nodes = 0;
        return checkedHeight(map.root.get(), nodes);
    }
    // The map must not be empty, as the root is dereferenced unchecked.
    static auto rootKey(const MapType& map) { return map.root->key; }
    static constexpr std::size_t nodeBytes = sizeof(typename MapType::Node);
};

}  // namespace collections

namespace {

using Inspector = collections::MapInspector<Map<int, int>>;

std::vector<int> keysInOrder(const Map<int, int>& map) {
    std::vector<int> keys;
    for (int key : map) {
        keys.push_back(key);
    }
    return keys;
}

// The fixed seed makes a failing step repeatable with the same standard library. Only 401 keys are
// possible over 20,000 steps, so overwriting a present key and removing an absent one both come up
// often.
TEST(Map, RandomInsertionsAndRemovalsAgreeWithStdMapAndStayBalanced) {
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> keyOf(0, 400);
    std::uniform_int_distribution<int> action(0, 9);
    Map<int, int> map;
    std::map<int, int> reference;
    for (int step = 0; step < 20000; ++step) {
        const int key = keyOf(random);
        const int what = action(random);
        // Of the ten equally likely actions, 0 to 4 put, 5 to 8 remove and 9 adds through the
        // subscript, which has to start an absent key at 0 to match std::map.
        if (what < 5) {
            map.put(key, step);
            reference[key] = step;
        } else if (what < 9) {
            map.remove(key);
            reference.erase(key);
        } else {
            map[key] += 1;
            reference[key] += 1;
        }
        // The check walks the whole tree, so it runs on every 97th step only.
        if (step % 97 == 0) {
            ASSERT_TRUE(Inspector::balanced(map)) << "after step " << step;
        }
    }
    ASSERT_TRUE(Inspector::balanced(map));
    ASSERT_EQ(static_cast<int>(reference.size()), map.size());
    std::vector<int> expected;
    for (const auto& [key, value] : reference) {
        expected.push_back(key);
        EXPECT_EQ(value, map.get(key));
    }
    EXPECT_EQ(expected, keysInOrder(map));
    for (int key = 0; key <= 400; ++key) {
        EXPECT_EQ(reference.count(key) == 1, map.containsKey(key));
    }
    // Taking the smallest key each time shrinks the tree from one side, which forces rebalancing
    // down to the empty map.
    while (!map.isEmpty()) {
        map.remove(map.front());
        ASSERT_TRUE(Inspector::balanced(map));
    }
}

TEST(Map, AscendingInsertionsStayBalanced) {
    Map<int, int> map;
    for (int key = 1; key <= 7; ++key) {
        map.put(key, key * key);
    }
    EXPECT_TRUE(Inspector::balanced(map));
    // Seven nodes fit in three full levels (1 + 2 + 4), with 4 at the root. Without rotations,
    // ascending keys would form a chain of height 7.
    EXPECT_EQ(3, Inspector::height(map));
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7}), keysInOrder(map));
    EXPECT_EQ(4, Inspector::rootKey(map));
    // The root has two children: its in-order predecessor takes its place.
    map.remove(4);
    EXPECT_EQ(3, Inspector::rootKey(map));
    // The value has to move up with its key: 3 still maps to 3 * 3 = 9.
    EXPECT_EQ(9, map.get(3));
    EXPECT_TRUE(Inspector::balanced(map));
    EXPECT_EQ((std::vector<int>{1, 2, 3, 5, 6, 7}), keysInOrder(map));
}

TEST(Map, LookupsChangeNothing) {
    Map<std::string, int> map{{"b", 2}, {"a", 1}};
    EXPECT_EQ(0, map.get("zz"));
    EXPECT_FALSE(map.containsKey("zz"));
    EXPECT_EQ(nullptr, map.find("zz"));
    EXPECT_EQ(2, *map.find("b"));
    EXPECT_EQ(2, map.size());
    map.remove("absent");
    EXPECT_EQ(2, map.size());
    // Unlike get, the subscript inserts a missing key, here with 0, so adding 5 leaves 5.
    map["c"] += 5;
    EXPECT_EQ(5, map.get("c"));
    EXPECT_EQ("a", map.front());
    EXPECT_EQ("c", map.back());
    EXPECT_EQ((Vector<std::string>{"a", "b", "c"}), map.keys());
    EXPECT_EQ((Vector<int>{1, 2, 5}), map.values());
}

TEST(Map, EmptyMapReports) {
    Map<int, int> map;
    EXPECT_EQ("Map::front: map is empty", errorMessageOf([&] { map.front(); }));
    EXPECT_EQ("Map::back: map is empty", errorMessageOf([&] { map.back(); }));
}

// Adding or removing keys while a for-each loop runs must raise an error, whereas changing the
// value of a present key or looking up an absent one must not.
TEST(Map, ForEachGuard) {
    Map<std::string, int> map{{"a", 1}, {"b", 2}, {"c", 3}};
    struct Case {
        const char* what;
        std::function<void(Map<std::string, int>&, const std::string&)> body;
        std::string message;
    } cases[] = {
        {"put", [](auto& m, const std::string& k) { m.put(k, 0); }, kModifiedMessage},
        {"remove", [](auto& m, const std::string& k) { m.remove(k); }, kModifiedMessage},
        {"clear", [](auto& m, const std::string&) { m.clear(); }, kModifiedMessage},
        {"new key by subscript", [](auto& m, const std::string& k) { m[k + "x"]; },
         kModifiedMessage},
        {"read by subscript", [](auto& m, const std::string& k) { m[k] += 1; }, "<no error>"},
        {"get", [](auto& m, const std::string& k) { m.get(k + "x"); }, "<no error>"},
    };
    for (const Case& c : cases) {
        // Each case gets its own copy, so one body's changes can't affect the next case.
        Map<std::string, int> copy = map;
        int visited = 0;
        EXPECT_EQ(c.message, errorMessageOf([&] {
                      for (const std::string& key : copy) {
                          ++visited;
                          c.body(copy, key);
                      }
                  }))
            << c.what;
        // The count rises before the body runs, so 1 means the error stopped the loop before a
        // second key was visited; without an error all three are seen.
        EXPECT_EQ(c.message == kModifiedMessage ? 1 : 3, visited) << c.what;
    }
}

TEST(Map, CopiesAreDeepAndKeepTheirOrdering) {
    Map<int, std::string> descending{std::greater<int>()};
    descending.put(1, "one");
    descending.put(3, "three");
    Map<int, std::string> copy = descending;
    copy.put(2, "two");
    copy[3] = "THREE";
    EXPECT_EQ((Vector<int>{3, 2, 1}), copy.keys());
    EXPECT_EQ((Vector<int>{3, 1}), descending.keys());
    EXPECT_EQ("three", descending.get(3));

    Map<int, std::string> assigned;
    assigned.put(10, "ten");
    // Assignment replaces the ordering along with the entries: 10 is gone, and 0 goes last
    // although this map was created ascending.
    assigned = copy;
    assigned.put(0, "zero");
    EXPECT_EQ((Vector<int>{3, 2, 1, 0}), assigned.keys());
    EXPECT_TRUE(copy != assigned);
    assigned.remove(0);
    EXPECT_TRUE(copy == assigned);

    Map<int, std::string> moved = std::move(assigned);
    EXPECT_EQ(3, moved.size());
    EXPECT_TRUE(assigned.isEmpty());
    assigned.put(5, "five");
    EXPECT_EQ(1, assigned.size());
}

TEST(Map, CopiesAndMovesKeepTheOrderingAfterTheOriginalIsGone) {
    auto descendingMap = [] {
        Map<int, int> map{std::greater<int>()};
        map.put(1, 1);
        map.put(2, 2);
        return map;
    };
    Map<int, int> copy = [&] {
        const Map<int, int> original = descendingMap();
        return Map<int, int>(original);  // the original dies here
    }();
    // This insertion compares keys after the original is destroyed, so the copy needs an ordering
    // of its own.
    copy.put(3, 3);
    EXPECT_EQ((Vector<int>{3, 2, 1}), copy.keys());

    // A moved-from map is empty but still ordered as before.
    Map<int, int> source = descendingMap();
    const Map<int, int> taken = std::move(source);
    source.put(5, 5);
    source.put(7, 7);
    EXPECT_EQ((Vector<int>{7, 5}), source.keys());
    EXPECT_EQ((Vector<int>{2, 1}), taken.keys());

    // Move assignment hands the target's old ordering to the source.
    Map<int, int> ascending;
    Map<int, int> descending = descendingMap();
    ascending = std::move(descending);
    ascending.put(0, 0);
    descending.put(9, 9);
    descending.put(8, 8);
    EXPECT_EQ((Vector<int>{2, 1, 0}), ascending.keys());
    EXPECT_EQ((Vector<int>{8, 9}), descending.keys());
}

TEST(Map, IteratorsWalkDeepTreesAndCopiesWalkOnTheirOwn) {
    std::mt19937 random(1214);
    std::uniform_int_distribution<int> keyOf(0, 1000000);
    Map<int, int> map;
    std::map<int, int> reference;
    for (int i = 0; i < 100000; ++i) {
        const int key = keyOf(random);
        map.put(key, i);
        reference[key] = i;
    }
    // The draws leave roughly 95,000 distinct keys, and 16 levels hold at most 65,535 nodes, so at
    // least 17 are needed.
    ASSERT_GE(Inspector::height(map), 17);
    std::vector<int> expected;
    for (const auto& entry : reference) {
        expected.push_back(entry.first);
    }
    ASSERT_EQ(expected, keysInOrder(map));

    // Copies taken at every depth of the path go on from where they were taken.
    auto it = map.begin();
    auto expectedIt = expected.begin();
    for (int step = 0; step < 5000; ++step, ++it, ++expectedIt) {
        // Copies start at steps 0, 499, up to 4,990, and each walks 300 keys on. One is
        // copy-constructed and the other assigned over an end iterator, so both ways of copying
        // are covered.
        if (step % 499 == 0) {
            auto copy = it;
            auto assigned = map.end();
            assigned = it;
            for (auto want = expectedIt; want != expectedIt + 300; ++want, ++copy, ++assigned) {
                ASSERT_EQ(*want, *copy) << "step " << step;
                ASSERT_EQ(*want, *assigned) << "step " << step;
            }
            ASSERT_EQ(*expectedIt, *it) << "the original moved with its copy";
        }
    }
    const auto before = it++;
    EXPECT_EQ(*expectedIt, *before);
    EXPECT_EQ(*(expectedIt + 1), *it);
}

TEST(Map, IteratorsPastTheEndReport) {
    const Map<int, int> empty;
    const Map<int, int> one{{1, 1}};
    auto afterLast = one.begin();
    ++afterLast;
    EXPECT_TRUE(afterLast == one.end());
    // The messages come from Stack because an iterator at the end has an empty stack, both for an
    // empty map and after the last key.
    EXPECT_EQ("Stack::peek: Attempting to peek at an empty stack",
              errorMessageOf([&] { *empty.begin(); }));
    EXPECT_EQ("Stack::peek: Attempting to peek at an empty stack",
              errorMessageOf([&] { *afterLast; }));
    EXPECT_EQ("Stack::pop: Attempting to pop an empty stack", errorMessageOf([&] { ++afterLast; }));
}

TEST(Map, PrintedAndReadingForms) {
    Map<std::string, Vector<int>> map;
    map["b"] = {1, 2};
    map["a"] = {};
    std::ostringstream out;
    out << map;
    EXPECT_EQ(R"({"a":{}, "b":{1, 2}})", out.str());

    Map<std::string, Vector<int>> back;
    std::istringstream in(out.str());
    ASSERT_TRUE(in >> back);
    EXPECT_TRUE(back == map);

    Map<std::string, int> plain;
    // Reading accepts bare words, single quotes and uneven spacing, though printing uses double
    // quotes.
    std::istringstream plainIn("{ one : 1, 'two':2 }");
    ASSERT_TRUE(plainIn >> plain);
    EXPECT_EQ(1, plain.get("one"));
    EXPECT_EQ(2, plain.get("two"));
    // A missing colon puts the stream in a failed state, so the extraction tests false.
    std::istringstream badIn("{one 1}");
    EXPECT_FALSE(badIn >> plain);
}

}  // namespace

// A road map of millions of roads holds one Set<std::string> node per road end, so
// each byte of a node counts millions of times. On a 64-bit build with 32-byte
// strings: key 32, two links 16, balance 4, the bool 1, padded to 8: 56 bytes
// (64 with the bool between the key and the links).
TEST(Map, SetOfStringsNodeTakesFiftySixBytes) {
    if (sizeof(void*) != 8 || sizeof(std::string) != 32) {
        GTEST_SKIP() << "the sizes worked out are those of a 64-bit build";
    }
    // The inner parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((collections::MapInspector<Map<std::string, bool>>::nodeBytes), 56u);
}
