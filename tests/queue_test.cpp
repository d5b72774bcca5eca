/*
 * Drives the ring-buffered Queue through growth, wrap-around, errors, iteration and stream
 * reading, comparing what comes out with values worked out by hand or with a std::deque.
 * QueueInspector gives the tests the ring's size, capacity and head, so they can check the layout
 * as well as the order of the values. Error texts are caught with errorMessageOf and compared
 * whole, so rewording a message in the queue breaks these tests.
 */
#include "collections/queue.h"

#include "errorcapture.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <random>
#include <sstream>
#include <string>

namespace collections {

template <typename QueueType>
struct QueueInspector {
    static int ringSize(const QueueType& queue) { return queue.ringBuffer.size(); }
    static int capacity(const QueueType& queue) { return queue.capacity; }
    static int head(const QueueType& queue) { return queue.head; }
};

}  // namespace collections

namespace {

using Inspector = collections::QueueInspector<Queue<int>>;

// A ring of capacity 10 holds nine values; the tenth makes it double. The second half repeats this
// with wrapped contents, where copying the slots in index order would scramble the queue.
TEST(Queue, TenthEnqueueDoublesTheRingAndKeepsOrder) {
    Queue<int> fresh;
    for (int i = 1; i <= 9; ++i) {
        fresh.enqueue(i);
    }
    EXPECT_EQ(10, Inspector::capacity(fresh));
    fresh.enqueue(10);
    EXPECT_EQ(20, Inspector::capacity(fresh));
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(i, fresh.dequeue());
    }

    Queue<int> queue;
    // Move the head into the middle of the ring first, so the queue wraps around.
    for (int i = 0; i < 6; ++i) {
        // Each pair leaves the queue empty but moves the head one slot on, so it stands at 6
        // afterwards. The values 1 to 4 then land in slots 6 to 9, and 5 to 9 wrap into slots 0 to
        // 4.
        queue.enqueue(-1);
        queue.dequeue();
    }
    for (int i = 1; i <= 9; ++i) {
        queue.enqueue(i);
    }
    EXPECT_EQ(10, Inspector::ringSize(queue));
    EXPECT_EQ(6, Inspector::head(queue));
    queue.enqueue(10);
    EXPECT_EQ(20, Inspector::capacity(queue));
    EXPECT_EQ(20, Inspector::ringSize(queue));
    // Growing must also unroll the ring, putting the front value in slot 0.
    EXPECT_EQ(0, Inspector::head(queue));
    std::ostringstream out;
    out << queue;
    EXPECT_EQ("{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}", out.str());
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(i, queue.peek());
        EXPECT_EQ(i, queue.dequeue());
    }
    EXPECT_TRUE(queue.isEmpty());
}

TEST(Queue, RandomTrafficAgreesWithStdDeque) {
    std::mt19937 random(7);
    Queue<std::string> queue;
    std::deque<std::string> reference;
    for (int step = 0; step < 5000; ++step) {
        // About two steps in three enqueue, so the queue keeps growing while its head moves. An
        // empty reference forces an enqueue, which keeps dequeue from raising its error.
        if (random() % 3 != 0 || reference.empty()) {
            queue.enqueue(std::to_string(step));
            reference.push_back(std::to_string(step));
        } else {
            ASSERT_EQ(reference.front(), queue.dequeue());
            reference.pop_front();
        }
        ASSERT_EQ(static_cast<int>(reference.size()), queue.size());
    }
    std::deque<std::string> walked(queue.begin(), queue.end());
    EXPECT_EQ(reference, walked);
}

TEST(Queue, EmptyQueueReportsAndClearStartsOver) {
    Queue<int> queue;
    EXPECT_EQ("Queue::dequeue: Attempting to dequeue an empty queue",
              errorMessageOf([&] { queue.dequeue(); }));
    EXPECT_EQ("Queue::peek: Attempting to peek at an empty queue",
              errorMessageOf([&] { queue.peek(); }));
    for (int i = 0; i < 50; ++i) {
        queue.enqueue(i);
    }
    queue.clear();
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_EQ(10, Inspector::capacity(queue));
    // The moved-from queue must stay usable: the next two lines enqueue and dequeue on it.
    Queue<int> moved = std::move(queue);
    queue.enqueue(5);
    EXPECT_EQ(5, queue.dequeue());
}

TEST(Queue, ChangesDuringIterationAreReported) {
    struct Case {
        const char* label;
        std::function<void(Queue<int>&)> change;
    } cases[] = {
        {"enqueue", [](Queue<int>& q) { q.enqueue(7); }},
        {"dequeue", [](Queue<int>& q) { q.dequeue(); }},
        {"clear", [](Queue<int>& q) { q.clear(); }},
        {"assignment",
         [](Queue<int>& q) {
             q = Queue<int>{4, 5, 6};
         }},
    };
    for (const Case& c : cases) {
        // A fresh queue per case, since each change alters it.
        Queue<int> queue{1, 2, 3};
        int visited = 0;
        const std::string message = errorMessageOf([&] {
            for (int value : queue) {
                ++visited;
                if (value == 1) {
                    c.change(queue);
                }
            }
        });
        EXPECT_EQ(kModifiedMessage, message) << c.label;
        // The error has to come on the step after the change, before a second value is visited.
        // This holds even for the assignment, whose new contents have the same length, and for
        // clear, where the loop could otherwise just end.
        EXPECT_EQ(1, visited) << c.label;
    }
    // Reading the front is not a change.
    Queue<int> queue{1, 2, 3};
    int sum = 0;
    for (int value : queue) {
        sum += value + queue.peek();
    }
    // The front stays 1, so the sum is (1+1) + (2+1) + (3+1) = 9.
    EXPECT_EQ(9, sum);
}

TEST(Queue, ReadingForm) {
    Queue<std::string> queue;
    queue.enqueue("old");
    // Reading replaces the old contents and accepts both quoted and bare strings.
    std::istringstream in(R"({"a", b})");
    ASSERT_TRUE(in >> queue);
    EXPECT_EQ((Queue<std::string>{"a", "b"}), queue);
}

}  // namespace
