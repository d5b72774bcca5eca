// Several threads hammer the GUI-thread bridge with synchronous and asynchronous
// calls at once. Work from one thread must run in its order, and a synchronous
// call must find all of its thread's earlier work done. Also built under
// ThreadSanitizer (see README), where it must run without a report in our code.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "system/gthread.h"

namespace {

constexpr int kThreads = 4;
constexpr int kCallsPerThread = 3000;

TEST(BridgeStress, ManyThreadsSyncAndAsyncKeepPerThreadOrder) {
    // Touched only on the GUI thread, except for the final reads, which follow a
    // synchronous call and so see everything that ran before it.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<int> syncMismatches(kThreads, 0);
    // Raised by every function once it has run; read by its caller after a
    // synchronous call returns, which must find its own function and every
    // earlier one done, not merely taken off the queue.
    const auto ran = std::make_unique<std::atomic<int>[]>(kThreads);
    std::vector<int> earlyReturns(kThreads, 0);

    std::vector<std::thread> callers;
    for (int t = 0; t < kThreads; ++t) {
        callers.emplace_back([t, &seen, &syncMismatches, &ran, &earlyReturns] {
            for (int i = 0; i < kCallsPerThread; ++i) {
                if (i % 3 == 2) {
                    GThread::runOnQtGuiThread([t, i, &seen, &syncMismatches, &ran] {
                        seen[t].push_back(i);
                        if (static_cast<int>(seen[t].size()) != i + 1) {
                            ++syncMismatches[t];
                        }
                        // Widens the window in which a waiter woken too early
                        // would read a stale count.
                        std::this_thread::yield();
                        ran[t].fetch_add(1);
                    });
                    if (ran[t].load() != i + 1) {
                        ++earlyReturns[t];
                    }
                } else {
                    GThread::runOnQtGuiThreadAsync([t, i, &seen, &ran] {
                        seen[t].push_back(i);
                        ran[t].fetch_add(1);
                    });
                }
            }
        });
    }
    for (std::thread& caller : callers) {
        caller.join();
    }
    GThread::runOnQtGuiThread([] {});  // drains the asynchronous tails

    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(static_cast<std::size_t>(kCallsPerThread), seen[t].size()) << "thread " << t;
        for (int i = 0; i < kCallsPerThread; ++i) {
            ASSERT_EQ(i, seen[t][i]) << "thread " << t;
        }
        EXPECT_EQ(0, syncMismatches[t]) << "thread " << t;
        EXPECT_EQ(0, earlyReturns[t]) << "thread " << t;
    }
}

}  // namespace
