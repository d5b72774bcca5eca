/*
 * Checks Vector through its public operations: bounds-checked access and editing, growth at both
 * ends, copying and moving, iteration, and text output and input. Calls that should fail run
 * inside a lambda handed to errorMessageOf, and the text it returns is compared whole, so the
 * exact wording of each message is under test; a run with no error gives "<no error>". Each test
 * builds its own vectors, so the tests do not depend on one another's order.
 */
#include "collections/vector.h"

#include "errorcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

namespace {

// Element i holds i * 10, so makeVector(3) is {0, 10, 20} and makeVector(0) is empty. The for-each
// test relies on the first element being 0.
Vector<int> makeVector(int n) {
    Vector<int> v;
    for (int i = 0; i < n; ++i) {
        v.add(i * 10);
    }
    return v;
}

// The subList rows pin the order of its checks: start + length is range-checked before the sign of
// length. With 3 elements, (0, -1) ends at -1 and reports that index, while (1, -1) ends at 0,
// which is in range, and so reports the negative length. For (1, 2147483647) the reported end is
// 2147483648, one more than a 32-bit int can hold, so the sum has to be formed in a wider type.
TEST(Vector, CheckedOperationsReportTheirMessagesAndChangeNothing) {
    struct Case {
        int size;
        std::function<void(Vector<int>&)> op;
        std::string message;
    } cases[] = {
        {0, [](Vector<int>& v) { v[3]; },
         "Vector::operator []: index of 3 is outside of valid range  (empty vector)"},
        {3, [](Vector<int>& v) { v.get(5); },
         "Vector::get: index of 5 is outside of valid range [0..2]"},
        {1, [](Vector<int>& v) { v[5]; },
         "Vector::operator []: index of 5 is outside of valid range [0]"},
        {3, [](Vector<int>& v) { v[-1]; },
         "Vector::operator []: index of -1 is outside of valid range [0..2]"},
        {3, [](Vector<int>& v) { v.insert(4, 1); },
         "Vector::insert: index of 4 is outside of valid range [0..3]"},
        {0, [](Vector<int>& v) { v.insert(1, 1); },
         "Vector::insert: index of 1 is outside of valid range  (empty vector)"},
        {3, [](Vector<int>& v) { v.remove(3); },
         "Vector::remove: index of 3 is outside of valid range [0..2]"},
        {0, [](Vector<int>& v) { v.remove(0); },
         "Vector::remove: index of 0 is outside of valid range  (empty vector)"},
        {2, [](Vector<int>& v) { v.set(2, 7); },
         "Vector::set: index of 2 is outside of valid range [0..1]"},
        {3, [](Vector<int>& v) { v.subList(1, -1); }, "Vector::subList: length cannot be negative"},
        {3, [](Vector<int>& v) { v.subList(0, -1); },
         "Vector::subList: index of -1 is outside of valid range [0..3]"},
        {3, [](Vector<int>& v) { v.subList(4, 0); },
         "Vector::subList: index of 4 is outside of valid range [0..3]"},
        {3, [](Vector<int>& v) { v.subList(2, 2); },
         "Vector::subList: index of 4 is outside of valid range [0..3]"},
        {3, [](Vector<int>& v) { v.subList(1, 2147483647); },
         "Vector::subList: index of 2147483648 is outside of valid range [0..3]"},
        {0, [](Vector<int>& v) { v.pop_front(); }, "Vector::pop_front: vector is empty"},
        {0, [](Vector<int>& v) { v.pop_back(); }, "Vector::pop_back: vector is empty"},
        {0, [](Vector<int>&) { Vector<int>(-1, 0); }, "Vector::constructor: n cannot be negative"},
    };
    for (const Case& c : cases) {
        Vector<int> v = makeVector(c.size);
        // Taken before the call, so the comparison below shows that the failed operation left the
        // elements alone.
        const Vector<int> before = v;
        EXPECT_EQ(c.message, errorMessageOf([&] { c.op(v); }));
        EXPECT_EQ(before, v) << c.message;
    }
}

TEST(Vector, InsertRemoveAndSubListKeepOrder) {
    Vector<std::string> v;
    v.add("b");
    v.insert(0, "a");
    // Index 2 equals the size here, so this appends; the next insert at 2 pushes "d" one place
    // right.
    v.insert(2, "d");
    v.insert(2, "c");
    EXPECT_EQ((Vector<std::string>{"a", "b", "c", "d"}), v);
    v.remove(1);
    EXPECT_EQ((Vector<std::string>{"a", "c", "d"}), v);
    EXPECT_EQ((Vector<std::string>{"c", "d"}), v.subList(1, 2));
    // A start equal to the size is accepted when the length is 0, because 3 + 0 still lies within
    // [0..3].
    EXPECT_TRUE(v.subList(3, 0).isEmpty());
    EXPECT_EQ("a", v.pop_front());
    EXPECT_EQ("d", v.pop_back());
    EXPECT_EQ(1, v.size());
    v[0] = "z";
    EXPECT_EQ("z", v.get(0));
}

TEST(Vector, GrowsThroughManyInsertionsAtBothEnds) {
    Vector<int> v;
    for (int i = 0; i < 1000; ++i) {
        v.add(i);
        v.insert(0, -i - 1);
    }
    ASSERT_EQ(2000, v.size());
    for (int i = 0; i < 2000; ++i) {
        // The first pass gives {-1, 0} and the second {-2, -1, 0, 1}. After 1000 passes the values
        // run from -1000 to 999, so index i holds i - 1000.
        EXPECT_EQ(i - 1000, v[i]);
    }
}

TEST(Vector, SizedConstructorAndCopiesAreDeep) {
    Vector<std::string> filled(3, "x");
    EXPECT_EQ((Vector<std::string>{"x", "x", "x"}), filled);
    Vector<std::string> copy = filled;
    copy[0] = "y";
    EXPECT_EQ("x", filled[0]);
    Vector<std::string> assigned;
    assigned = copy;
    copy.clear();
    EXPECT_EQ((Vector<std::string>{"y", "x", "x"}), assigned);
    const Vector<std::string>& self = assigned;
    // Self-assignment through a reference: an assignment that emptied its target before copying
    // would lose the three elements.
    assigned = self;
    EXPECT_EQ(3, assigned.size());
    Vector<std::string> moved = std::move(assigned);
    EXPECT_EQ(3, moved.size());
    // A moved-from vector must be empty and still accept new elements.
    EXPECT_TRUE(assigned.isEmpty());
    assigned.add("again");
    EXPECT_EQ(1, assigned.size());
}

TEST(Vector, ForEachReportsAChangeAtTheNextStep) {
    Vector<int> v = makeVector(3);
    int visited = 0;
    const std::string message = errorMessageOf([&] {
        for (int value : v) {
            ++visited;
            if (value == 0) {
                // The add itself succeeds. The error comes when the loop moves on to the next
                // element, so the body has run once.
                v.add(99);
            }
        }
    });
    EXPECT_EQ(kModifiedMessage, message);
    EXPECT_EQ(1, visited);

    // Writing through the subscript is not a change of the vector's shape.
    for (int& value : v) {
        value += 1;
    }
    EXPECT_EQ(1, v[0]);
    EXPECT_EQ("<no error>", errorMessageOf([&] {
                  for (int value : v) {
                      v[0] = value;
                  }
              }));
}

TEST(Vector, IteratorArithmeticAndGuards) {
    Vector<int> v{5, 3, 9, 1};
    Vector<int> other{1};
    // Sorting writes through the iterators, which must not count as a change that invalidates
    // them.
    std::sort(v.begin(), v.end());
    EXPECT_EQ((Vector<int>{1, 3, 5, 9}), v);
    EXPECT_EQ(4, v.end() - v.begin());
    EXPECT_EQ(5, *(v.begin() + 2));
    EXPECT_TRUE(v.begin() < v.end());
    EXPECT_EQ(v.end(), std::find(v.begin(), v.end(), 42));
    EXPECT_EQ("Vector Iterator::operator -: Iterators are in different vectors",
              errorMessageOf([&] { (void)(v.end() - other.begin()); }));
    EXPECT_EQ("Vector Iterator::operator <: Iterators are in different vectors",
              errorMessageOf([&] { (void)(v.begin() < other.begin()); }));

    auto it = v.begin();
    // Leaves {3, 5, 9}, with the iterator still at position 0 but older than the change. Reading
    // or advancing it fails, while it + 1 refers to index 1 of the new contents, which is 5.
    v.remove(0);
    EXPECT_EQ(kModifiedMessage, errorMessageOf([&] { (void)*it; }));
    EXPECT_EQ(kModifiedMessage, errorMessageOf([&] { ++it; }));
    // A shifted iterator takes the vector's current state.
    EXPECT_EQ(5, *(it + 1));
    EXPECT_EQ("Vector::operator []: index of 3 is outside of valid range [0..2]",
              errorMessageOf([&] { (void)*v.end(); }));
}

TEST(Vector, PrintedForm) {
    struct Case {
        // Hiding the vector inside the function lets one table hold vectors of different element
        // types.
        std::function<void(std::ostream&)> write;
        std::string text;
    } cases[] = {
        {[](std::ostream& o) { o << Vector<int>{}; }, "{}"},
        {[](std::ostream& o) {
             o << Vector<int>{1, 2, 3};
         },
         "{1, 2, 3}"},
        {[](std::ostream& o) {
             // String elements are printed in quotes; a quote inside one becomes the octal escape
             // \042, as the next row shows.
             o << Vector<std::string>{"a", "b"};
         },
         R"({"a", "b"})"},
        {[](std::ostream& o) { o << Vector<std::string>{"say \"hi\""}; }, R"({"say \042hi\042"})"},
        {[](std::ostream& o) {
             o << Vector<bool>{true, false};
         },
         "{true, false}"},
        {[](std::ostream& o) {
             o << Vector<Vector<int>>{{1}, {}, {2, 3}};
         },
         "{{1}, {}, {2, 3}}"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        c.write(out);
        EXPECT_EQ(c.text, out.str());
    }
}

TEST(Vector, ReadingForm) {
    Vector<std::string> words{"old"};
    // Covers a comma inside quotes, an unquoted item that keeps its inner space but loses the
    // outer ones, and an escaped quote within single quotes. Text after the closing brace does not
    // make the read fail.
    std::istringstream in(R"(  { "a, b" , plain words , 'it\'s'} tail)");
    ASSERT_TRUE(in >> words);
    EXPECT_EQ((Vector<std::string>{"a, b", "plain words", "it's"}), words);

    Vector<Vector<int>> nested;
    std::istringstream nestedIn("{{1, 2}, {}, {3}}");
    ASSERT_TRUE(nestedIn >> nested);
    EXPECT_EQ((Vector<Vector<int>>{{1, 2}, {}, {3}}), nested);

    // Starts with an element, so the test also shows that reading {} replaces the old contents.
    Vector<int> empty{7};
    std::istringstream emptyIn(" {} ");
    ASSERT_TRUE(emptyIn >> empty);
    EXPECT_TRUE(empty.isEmpty());

    // In order: no opening brace, a wrong separator, no closing brace, an element that is not an
    // int, and no input.
    for (const char* bad : {"1, 2}", "{1; 2}", "{1, 2", "{1, x}", ""}) {
        Vector<int> v;
        std::istringstream badIn(bad);
        EXPECT_FALSE(badIn >> v) << bad;
    }
}

}  // namespace
