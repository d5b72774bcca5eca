/*
 * Small sets of known contents go through the operators, the printed and read forms, the hash and
 * the error reports, and the results are compared with fixed values. Ascending order without
 * duplicates underlies most of it: first, back, the printed text and the order-dependent hash all
 * follow from it.
 */
#include "collections/set.h"

#include "errorcapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace {

TEST(Set, EmptySetReports) {
    Set<int> set;
    EXPECT_EQ("Set::first: set is empty", errorMessageOf([&] { set.first(); }));
    EXPECT_EQ("Set::front: set is empty", errorMessageOf([&] { set.front(); }));
    EXPECT_EQ("Set::back: set is empty", errorMessageOf([&] { set.back(); }));
}

TEST(Set, KeepsAscendingOrderAndUniqueElements) {
    Set<std::string> set{"b", "a", "c", "a"};
    EXPECT_EQ(3, set.size());
    EXPECT_EQ("a", set.first());
    EXPECT_EQ("a", set.front());
    EXPECT_EQ("c", set.back());
    std::ostringstream out;
    out << set;
    EXPECT_EQ(R"({"a", "b", "c"})", out.str());
    set.remove("b");
    set.remove("zz");
    EXPECT_FALSE(set.contains("b"));
    EXPECT_EQ((Set<std::string>{"c", "a"}), set);
}

TEST(Set, AlgebraAndComparison) {
    const Set<int> odd{1, 3, 5, 7};
    const Set<int> small{1, 2, 3};
    EXPECT_EQ((Set<int>{1, 2, 3, 5, 7}), odd + small);
    EXPECT_EQ((Set<int>{1, 3}), odd * small);
    EXPECT_EQ((Set<int>{5, 7}), odd - small);
    EXPECT_EQ((Set<int>{1, 3, 5, 7, 9}), odd + 9);
    EXPECT_TRUE((Set<int>{3, 5}).isSubsetOf(odd));
    EXPECT_FALSE(small.isSubsetOf(odd));
    Set<int> self = odd;
    // Both operands are the same object here, so an operator that lost elements while reading its
    // own argument would show: the union must keep all four, the difference must leave none.
    self += self;
    EXPECT_EQ(odd, self);
    self -= self;
    EXPECT_TRUE(self.isEmpty());
    EXPECT_TRUE(small < odd);  // 1 = 1, then 2 < 3
    EXPECT_FALSE(odd < small);
    EXPECT_NE(odd, small);

    Set<Set<int>> family{odd, small, odd};
    EXPECT_EQ(2, family.size());
    EXPECT_EQ(small, family.first());
}

TEST(Set, HashDependsOnElementsAndOptionallyOnOrder) {
    // An empty set hashes to the seed 5381. By default elements are added, giving 5384 for 1 and
    // 2; with true each step multiplies by 33 first, in ascending order, giving 5859944 although 2
    // is written first.
    EXPECT_EQ(5381, hashValue(Set<int>{}));
    EXPECT_EQ(5381 + 1 + 2, hashValue(Set<int>{2, 1}));
    EXPECT_EQ(((5381 * 33 + 1) * 33 + 2), hashValue(Set<int>{2, 1}, true));
    EXPECT_EQ(hashValue(Set<std::string>{"x", "y"}), hashValue(Set<std::string>{"y", "x"}));
}

TEST(Set, ForEachGuard) {
    Set<int> set{1, 2, 3};
    int visited = 0;
    EXPECT_EQ(kModifiedMessage, errorMessageOf([&] {
                  for (int value : set) {
                      ++visited;
                      // Adding 11 during the first pass changes the set, so the step to the next
                      // element reports and the body runs just once.
                      set.add(value + 10);
                  }
              }));
    EXPECT_EQ(1, visited);
}

TEST(Set, ReadingForm) {
    Set<std::string> set{"old"};
    std::istringstream in(R"({"b", a, "c"})");
    ASSERT_TRUE(in >> set);
    EXPECT_EQ((Set<std::string>{"a", "b", "c"}), set);
    std::istringstream badIn("{a b");
    EXPECT_FALSE(badIn >> set);
}

}  // namespace
