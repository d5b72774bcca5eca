// A student's own search, recorded with WATCH_CALL, read back for the pictures of
// the three problems: which calls are open after a number of steps, the status
// line and the call lines, and the recorded arguments as values.
//
//     CallRecording calls = session.take();
//     RecordedPosition at = recordedPositionAfter(calls, "canCoverRemaining", 12);
//     const std::string* stockpiles = calls.argument(calls.step(at.current), "stockpiles");
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "collections/set.h"
#include "watch/callrecording.h"

using corvanecpplib::CallRecording;

// Where a replay stands after `steps` steps, counting only calls of `function`.
struct RecordedPosition {
    std::vector<std::size_t> open;  // the Call steps still open, outermost first
    // The Call step the last step belongs to (the call made, or the call that
    // returned), or none before the first step.
    std::optional<std::size_t> current;
    std::optional<std::size_t> returned;  // the last step's Return or Throw step
    // The last Call made so far: its arguments are the deepest the search has been.
    std::optional<std::size_t> latestCall;
};

RecordedPosition recordedPositionAfter(const CallRecording& calls, const std::string& function,
                                       std::size_t steps);

// True when the recording holds a call of `function`.
bool recordsCallsOf(const CallRecording& calls, const std::string& function);

// "Step 5 of 9, depth 2: canCoverRemaining returned false", then the recording's
// problems when the last step is shown.
std::string recordedStatus(const CallRecording& calls, const RecordedPosition& at,
                           std::size_t steps);

// The open calls as recorded, innermost first.
std::vector<std::string> recordedCallLines(const CallRecording& calls, const RecordedPosition& at);

// A recorded argument read back: a whole number, or a set of strings in the printed
// form of Set<std::string>. None when it is missing or not of that form.
std::optional<long long> recordedNumber(const CallRecording& calls, std::size_t callStep,
                                        const std::string& name, std::size_t position);
std::optional<Set<std::string>> recordedSet(const CallRecording& calls, std::size_t callStep,
                                            const std::string& name, std::size_t position);
