// A solve that runs on a thread of its own while the caller goes on with other work
// and looks in on it now and then. The solve is handed a flag to poll: it is set
// when the solve is no longer wanted (stop(), or this object going away), and the
// solve should then return soon, with any result. Destruction waits for that.
//
//   BackgroundSolve<std::optional<int>> program(
//       [network](const std::atomic<bool>& stop) { return solve(network, stop); });
//   if (program.waitFor(std::chrono::seconds(2))) use(program.result());
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

template <typename Result>
class BackgroundSolve {
  public:
    using Solve = std::function<Result(const std::atomic<bool>& stop)>;

    // Starts `solve` after `delay` (at once by default), unless stopped before then:
    // it is then done with Result{} without solving. What it uses must outlive it:
    // give it copies. A solve that throws counts as one that returned Result{}.
    explicit BackgroundSolve(Solve solve, std::chrono::steady_clock::duration delay = {})
        : thread_([this, delay, solve = std::move(solve)] {
              Result found{};
              if (!stoppedWithin(delay)) {
                  try {
                      found = solve(stop_);
                  } catch (...) {
                      found = Result{};
                  }
              }
              {
                  const std::lock_guard<std::mutex> lock(mutex_);
                  result_ = std::move(found);
                  done_.store(true, std::memory_order_release);
              }
              finished_.notify_all();
          }) {}

    ~BackgroundSolve() {
        stop();
        thread_.join();
    }
    BackgroundSolve(const BackgroundSolve&) = delete;
    BackgroundSolve& operator=(const BackgroundSolve&) = delete;

    // Asks the solve to end soon (or not to start); its result says whatever it says.
    void stop() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_.store(true, std::memory_order_relaxed);
        }
        stopped_.notify_all();
    }

    // Whether the solve has returned: cheap enough to ask at every step of a search.
    bool done() const { return done_.load(std::memory_order_acquire); }

    // Waits at most `limit` for the solve to return; whether it has.
    bool waitFor(std::chrono::steady_clock::duration limit) {
        std::unique_lock<std::mutex> lock(mutex_);
        return finished_.wait_for(lock, limit, [this] { return done(); });
    }

    // What the solve returned; only once done() is true.
    const Result& result() const { return result_; }

  private:
    // Waits out `delay` unless stopped first; whether it was stopped.
    bool stoppedWithin(std::chrono::steady_clock::duration delay) {
        std::unique_lock<std::mutex> lock(mutex_);
        return stopped_.wait_for(lock, delay, [this] { return stop_.load(); });
    }

    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    std::mutex mutex_;
    std::condition_variable finished_;
    std::condition_variable stopped_;
    Result result_{};
    std::thread thread_;  // last: it starts once everything it uses is made
};
