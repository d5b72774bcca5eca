// Watching a recursive function: one line at its top records every call, with
// its arguments as printed by their <<, its depth and what it returns. With
// watching off (the default) the line costs one check of a flag.
//
//     bool canCover(int allowed, Set<std::string>& stockpiles, Set<std::string> uncovered) {
//         WATCH_CALL(allowed, stockpiles, uncovered);
//         if (uncovered.isEmpty()) {
//             return WATCH_RESULT(true);     // where you would write: return true;
//         }
//         ...
//     }
//
// Run the program with --watch (or tick "Watch Searches") and the calls are
// replayed. A return written without WATCH_RESULT is still recorded, without its
// value; an exception leaving the function is recorded as such.
#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "watch/valuetext.h"
#include "watch/watchmode.h"

namespace corvanecpplib {

// The printed arguments of one call, filled only when the call is recorded.
class ArgumentList {
  public:
    template <typename... Args>
    void addAll(const Args&... args) {
        (values.push_back(valueText(args)), ...);
    }
    std::vector<std::string> values;
};

// One call of a watched function, from its WATCH_CALL to its return.
class WatchedCall {
  public:
    template <typename Print>
    WatchedCall(const char* function, const char* argumentNames, const Print& print) {
        if (isWatchingEnabled()) {
            begin(
                function, argumentNames,
                [](const void* p, ArgumentList& list) { (*static_cast<const Print*>(p))(list); },
                &print);
        }
    }
    ~WatchedCall() {
        if (active_) {
            end(std::uncaught_exceptions() > uncaught_, false, std::string());
        }
    }
    WatchedCall(const WatchedCall&) = delete;
    WatchedCall& operator=(const WatchedCall&) = delete;

    // Records `value` as the call's result and hands it back.
    template <typename T>
    std::decay_t<T> result(T&& value) {
        if (active_) {
            end(false, true, valueText(value));
        }
        return std::forward<T>(value);
    }

  private:
    void begin(const char* function, const char* argumentNames,
               void (*print)(const void*, ArgumentList&), const void* printer);
    void end(bool threw, bool hasResult, std::string result);

    bool active_ = false;      // counted in the recording's depth, and not ended yet
    std::size_t step_ = 0;     // the Call's step, or past the end when it was not stored
    unsigned generation_ = 0;  // the recording the call belongs to
    int uncaught_ = 0;
};

}  // namespace corvanecpplib

#define WATCH_CALL(...)                           \
    ::corvanecpplib::WatchedCall cvlWatchedCall_( \
        __func__, #__VA_ARGS__,                   \
        [&](::corvanecpplib::ArgumentList& cvlArguments_) { cvlArguments_.addAll(__VA_ARGS__); })

// Variadic, so that an expression with commas of its own ("MinInfo{0, {}}") is one result.
#define WATCH_RESULT(...) cvlWatchedCall_.result(__VA_ARGS__)
