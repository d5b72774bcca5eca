/*
 * Pushes, pops, reads and prints small stacks to pin down their order. Printing, reading and brace
 * lists all run from bottom to top, so the last element written is the first popped.
 */
#include "collections/stack.h"

#include "errorcapture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(Stack, LastInFirstOut) {
    Stack<std::string> stack;
    stack.push("a");
    stack.push("b");
    stack.push("c");
    EXPECT_EQ(3, stack.size());
    EXPECT_EQ("c", stack.peek());
    std::ostringstream out;
    out << stack;
    EXPECT_EQ(R"({"a", "b", "c"})", out.str());
    EXPECT_EQ("c", stack.pop());
    EXPECT_EQ("b", stack.pop());
    stack.push("d");
    EXPECT_EQ("d", stack.pop());
    EXPECT_EQ("a", stack.pop());
    EXPECT_TRUE(stack.isEmpty());
}

TEST(Stack, EmptyStackReports) {
    Stack<int> stack;
    EXPECT_EQ("Stack::pop: Attempting to pop an empty stack", errorMessageOf([&] { stack.pop(); }));
    EXPECT_EQ("Stack::peek: Attempting to peek at an empty stack",
              errorMessageOf([&] { stack.peek(); }));
    // A stack emptied by popping must report just as one that never held anything.
    stack.push(1);
    stack.pop();
    EXPECT_EQ("Stack::pop: Attempting to pop an empty stack", errorMessageOf([&] { stack.pop(); }));
}

TEST(Stack, ReadingFormPushesInOrder) {
    Stack<int> stack{9};
    std::istringstream in("{1, 2, 3}");
    // Reading replaces the old content: had the 9 stayed, the comparison with {1, 2, 3} would
    // fail.
    ASSERT_TRUE(in >> stack);
    EXPECT_EQ((Stack<int>{1, 2, 3}), stack);
    EXPECT_EQ(3, stack.pop());
}

}  // namespace
