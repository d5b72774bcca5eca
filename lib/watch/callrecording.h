// The calls of watched recursive functions, as recorded by WATCH_CALL (see
// watch/watchcall.h): each call with its printed arguments and depth, each return
// with its printed result, each exception that went through a call. A recording is
// plain data: windows replay it, tests read it.
//
//     CallRecording calls = takeCallRecording();
//     for (std::size_t k = 0; k < calls.size(); ++k) {
//         const CallStep& step = calls.step(k);   // Call, Return or Throw
//     }
//
// Invariants: steps are in the order they happened; depth 0 is the outermost
// recorded call; every Return or Throw names the step of its Call. A recording is
// bounded in steps and memory: past either bound it stops, says so in stopReason(),
// and the calls still open then are reported by unfinishedCalls().
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace corvanecpplib {

struct CallStep {
    enum class Kind : std::uint8_t { Call, Return, Throw };
    Kind kind = Kind::Call;
    int depth = 0;                    // the call's depth, 0 for the outermost recorded call
    int function = 0;                 // index into the recording's functions
    std::size_t callStep = 0;         // Return and Throw: the step of the matching Call
    bool hasResult = false;           // Return: WATCH_RESULT gave the value
    std::vector<std::string> values;  // Call: the arguments; Return: the result
};

// A function seen by the recording: its name and the names of its watched arguments.
struct WatchedFunction {
    std::string name;
    std::vector<std::string> argumentNames;
};

class CallRecording {
  public:
    std::size_t size() const { return steps_.size(); }
    bool empty() const { return steps_.empty(); }
    const CallStep& step(std::size_t k) const { return steps_.at(k); }
    const WatchedFunction& function(int index) const { return functions_.at(index); }
    const std::string& functionName(const CallStep& step) const {
        return function(step.function).name;
    }

    // The argument of a Call step by its name in WATCH_CALL, or nullptr.
    const std::string* argument(const CallStep& step, const std::string& name) const;

    // One line per step: "canCover(allowed = 2, stockpiles = {}) at depth 0",
    // "canCover returned true", "canCover threw".
    std::string describe(std::size_t k) const;

    // Why recording stopped early ("" when it did not): the step or memory bound.
    const std::string& stopReason() const { return stopReason_; }
    bool truncated() const { return !stopReason_.empty(); }
    // Calls made on another thread than the one recording, which are left out.
    std::size_t otherThreadCalls() const { return otherThreadCalls_; }
    // The steps of Calls with no Return or Throw, outermost first.
    std::vector<std::size_t> unfinishedCalls() const;
    // Everything a replay should tell before it starts, one sentence each:
    // "the call to canCover at step 812 never returned", calls left out, ...
    std::vector<std::string> problems() const;

    std::size_t memoryBytes() const { return bytes_; }

  private:
    friend class CallRecordWriter;  // callrecorder.cpp

    std::vector<CallStep> steps_;
    std::vector<WatchedFunction> functions_;
    std::string stopReason_;
    std::size_t otherThreadCalls_ = 0;
    std::size_t bytes_ = 0;
};

// Bounds of one recording.
constexpr std::size_t kMostRecordedSteps = 1000000;
constexpr std::size_t kMostRecordedBytes = std::size_t{256} << 20;
// A printed argument or result longer than this is cut and ends with "...".
constexpr std::size_t kMostValueChars = 200;

}  // namespace corvanecpplib
