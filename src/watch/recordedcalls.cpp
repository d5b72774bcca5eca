/*
 * Reads a recording of the function calls made during a search and works out what was going on
 * after a given number of its steps. recordedPositionAfter() replays the calls and returns of one
 * function into a list of step indexes. The text functions look those indexes up again, so a
 * position must be used with the recording it came from. The last two functions read an argument's
 * recorded text back as a number or a set, and give nullopt when it is missing or malformed.
 */
#include "watch/recordedcalls.h"

#include <sstream>

#include "watch/steplimit.h"

namespace {

const char* const kDepth = ", depth ";
const char* const kColon = ": ";

using corvanecpplib::CallStep;

// The argument by its name in WATCH_CALL, else the one at `position` (a student
// may name the variables otherwise).
const std::string* argumentText(const CallRecording& calls, std::size_t callStep,
                                const std::string& name, std::size_t position) {
    const CallStep& step = calls.step(callStep);
    if (const std::string* byName = calls.argument(step, name)) {
        return byName;
    }
    return position < step.values.size() ? &step.values[position] : nullptr;
}

}  // namespace

RecordedPosition recordedPositionAfter(const CallRecording& calls, const std::string& function,
                                       std::size_t steps) {
    RecordedPosition at;
    steps = std::min(steps, calls.size());
    for (std::size_t k = 0; k < steps; ++k) {
        const CallStep& step = calls.step(k);
        // Steps of other functions count towards `steps` but change nothing, so the depth is the
        // nesting of `function` alone.
        if (calls.functionName(step) != function) {
            continue;
        }
        // Set only while the latest step of this function is a return; the next call clears it so
        // that the status names the new call.
        at.returned.reset();
        if (step.kind == CallStep::Kind::Call) {
            at.open.push_back(k);
            at.current = k;
            at.latestCall = k;
        } else {
            // Calls end innermost first; an end with no open call of its own is ignored.
            while (!at.open.empty() && at.open.back() != step.callStep) {
                // Closes inner calls whose own end was not seen: with calls 0, 2 and 5 open, the
                // end of call 2 drops 5 here and 2 below, leaving 0.
                at.open.pop_back();
            }
            if (!at.open.empty()) {
                at.open.pop_back();
            }
            // The call that just ended stays current although it is no longer in `open`, so its
            // step can still be looked up.
            at.current = step.callStep;
            at.returned = k;
        }
    }
    return at;
}

bool recordsCallsOf(const CallRecording& calls, const std::string& function) {
    for (std::size_t k = 0; k < calls.size(); ++k) {
        if (calls.functionName(calls.step(k)) == function) {
            return true;
        }
    }
    return false;
}

std::string recordedStatus(const CallRecording& calls, const RecordedPosition& at,
                           std::size_t steps) {
    steps = std::min(steps, calls.size());
    std::string text = stepCountText(steps, calls.size(), calls.truncated()) + kDepth +
                       std::to_string(at.open.size());
    // Tested first because `current` is set after a return too, and would otherwise hide the
    // description of the return.
    if (at.returned) {
        text += kColon + calls.describe(*at.returned);
    } else if (at.current) {
        text += kColon + calls.functionName(calls.step(*at.current));
    }
    // An empty recording is at its last step at once, so its problems show at step 0.
    if (steps == calls.size()) {
        for (const std::string& problem : calls.problems()) {
            text += kColon + problem;
        }
    }
    return text;
}

std::vector<std::string> recordedCallLines(const CallRecording& calls, const RecordedPosition& at) {
    std::vector<std::string> lines;
    for (auto call = at.open.rbegin(); call != at.open.rend(); ++call) {
        std::string line = calls.describe(*call);
        // The depth is the line's place in the list.
        const std::size_t depthAt = line.rfind(" at depth ");
        // rfind takes the last match, so the same words inside an argument survive when the line
        // ends with its own depth.
        lines.push_back(depthAt == std::string::npos ? line : line.substr(0, depthAt));
    }
    return lines;
}

std::optional<long long> recordedNumber(const CallRecording& calls, std::size_t callStep,
                                        const std::string& name, std::size_t position) {
    const std::string* text = argumentText(calls, callStep, name, position);
    if (text == nullptr) {
        return std::nullopt;
    }
    std::istringstream in(*text);
    long long value = 0;
    char extra = '\0';
    // The whole text must be one number: "12" gives 12, while "12x", "12.5", an empty text and a
    // value too large for long long give nullopt. Spaces after the number are skipped by >> and
    // allowed.
    if (!(in >> value) || in >> extra) {
        return std::nullopt;
    }
    return value;
}

std::optional<Set<std::string>> recordedSet(const CallRecording& calls, std::size_t callStep,
                                            const std::string& name, std::size_t position) {
    const std::string* text = argumentText(calls, callStep, name, position);
    if (text == nullptr) {
        return std::nullopt;
    }
    std::istringstream in(*text);
    Set<std::string> value;
    char extra = '\0';
    try {
        // Text left over after the set is refused as well. Callers can tell nullopt, an unreadable
        // value, from a set that was read and is empty.
        if (!(in >> value) || in >> extra) {
            return std::nullopt;
        }
    } catch (...) {
        return std::nullopt;  // a value cut short ends inside a quoted name
    }
    return value;
}
