/*
 * Answers questions about a recording without changing it: an argument by name, the wording of a
 * step, the calls that never ended and the sentences to show before a replay. It relies on
 * callStep to pair each ending with its call.
 */
#include "watch/callrecording.h"

#include <set>

namespace corvanecpplib {

namespace {

// The pieces carry their own blanks and are joined as they are: "the call to f at step 3 never
// returned".
const char* const kAtDepth = " at depth ";
const char* const kReturned = " returned";
const char* const kThrew = " threw an exception";
const char* const kTheCallTo = "the call to ";
const char* const kAtStep = " at step ";
const char* const kNeverReturned = " never returned";
const char* const kNotReturnedYet = " had not returned when recording stopped";
const char* const kOtherThread = " made on another thread was not recorded";
const char* const kOtherThreads = " made on another thread were not recorded";

}  // namespace

const std::string* CallRecording::argument(const CallStep& step, const std::string& name) const {
    if (step.kind != CallStep::Kind::Call) {
        return nullptr;
    }
    const std::vector<std::string>& names = function(step.function).argumentNames;
    // Names and values are matched by position, up to the shorter list, and the first of two equal
    // names wins. The pointer refers into the step, so it must not outlive the recording.
    for (std::size_t i = 0; i < names.size() && i < step.values.size(); ++i) {
        if (names[i] == name) {
            return &step.values[i];
        }
    }
    return nullptr;
}

std::string CallRecording::describe(std::size_t k) const {
    const CallStep& s = step(k);
    const WatchedFunction& f = function(s.function);
    std::string text = f.name;
    switch (s.kind) {
        case CallStep::Kind::Call:
            text += "(";
            for (std::size_t i = 0; i < s.values.size(); ++i) {
                if (i > 0) {
                    text += ", ";
                }
                // A value beyond the known names is printed alone, without "name = ".
                if (i < f.argumentNames.size()) {
                    text += f.argumentNames[i] + " = ";
                }
                text += s.values[i];
            }
            text += ")" + std::string(kAtDepth) + std::to_string(s.depth);
            break;
        case CallStep::Kind::Return:
            text += kReturned;
            if (s.hasResult && !s.values.empty()) {
                text += " " + s.values.front();
            }
            break;
        case CallStep::Kind::Throw:
            text += kThrew;
            break;
    }
    return text;
}

std::vector<std::size_t> CallRecording::unfinishedCalls() const {
    // The set keeps step numbers in ascending order, which puts outer calls before the calls they
    // made. Call 0, Call 1 and a Return with callStep 1 leave 0.
    std::set<std::size_t> open;
    for (std::size_t k = 0; k < steps_.size(); ++k) {
        if (steps_[k].kind == CallStep::Kind::Call) {
            open.insert(k);
        } else {
            open.erase(steps_[k].callStep);
        }
    }
    return {open.begin(), open.end()};
}

std::vector<std::string> CallRecording::problems() const {
    std::vector<std::string> lines;
    if (truncated()) {
        lines.push_back(stopReason_);
    }
    const std::vector<std::size_t> open = unfinishedCalls();
    // In a truncated recording a call may have returned after recording ended, so the line says
    // only that it had not returned by then.
    for (const std::size_t k : open) {
        // Steps are counted from 1 where people read them.
        lines.push_back(kTheCallTo + functionName(steps_[k]) + kAtStep + std::to_string(k + 1) +
                        (truncated() ? kNotReturnedYet : kNeverReturned));
    }
    if (otherThreadCalls_ > 0) {
        lines.push_back(std::to_string(otherThreadCalls_) +
                        (otherThreadCalls_ == 1 ? std::string(" call") + kOtherThread
                                                : std::string(" calls") + kOtherThreads));
    }
    return lines;
}

}  // namespace corvanecpplib
