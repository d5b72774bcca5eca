/*
 * Turns a flat recording of calls, returns and throws into a call tree by replaying it in order. A
 * stack of open calls mirrors the recursion: its top is the caller of the next call, which decides
 * the short text in that call's box. The builder is told of each opening and closing with the step
 * it happens at, and callTreeOf finishes the tree with the recording's length and stop reason.
 */
#include "watch/recordingcalltree.h"

#include <string>

namespace corvanecpplib {

namespace {

const char* const kFalse = "false";
const char* const kThrew = "threw";

std::string joined(const std::vector<std::string>& values) {
    std::string text;
    for (const std::string& value : values) {
        text += (text.empty() ? "" : ", ") + value;
    }
    return text;
}

bool oneFunction(const CallRecording& calls) {
    // Starting at 1 compares each step with the first and never reads step 0 of an empty
    // recording, which counts as one function.
    for (std::size_t k = 1; k < calls.size(); ++k) {
        if (calls.step(k).function != calls.step(0).function) {
            return false;
        }
    }
    return true;
}

// A call in a few characters: the arguments whose values differ from its caller's,
// or its first argument for an outermost call, one that changes none, or one of
// another function (named first when the recording has several).
std::string briefOf(const CallRecording& calls, const CallStep& call, const CallStep* caller,
                    bool named) {
    const bool sameFunction = caller != nullptr && caller->function == call.function;
    std::vector<std::string> changed;
    // Arguments are compared by position, so the counts must match. A call (3, 2) made from (3, 1)
    // gives "2".
    if (sameFunction && caller->values.size() == call.values.size()) {
        for (std::size_t i = 0; i < call.values.size(); ++i) {
            if (call.values[i] != caller->values[i]) {
                changed.push_back(call.values[i]);
            }
        }
    }
    if (changed.empty() && !call.values.empty()) {
        changed.push_back(call.values.front());
    }
    const std::string name = named && !sameFunction ? calls.functionName(call) + " " : "";
    return name + joined(changed);
}

}  // namespace

CallTree callTreeOf(const CallRecording& calls) {
    CallTreeBuilder builder;
    addRecordedCalls(builder, calls, 0);
    return builder.finish(calls.size(), calls.stopReason());
}

void addRecordedCalls(CallTreeBuilder& builder, const CallRecording& calls, std::size_t before) {
    const bool named = !oneFunction(calls);
    std::vector<const CallStep*> open;  // the calls not yet returned, outermost first
    for (std::size_t k = 0; k < calls.size(); ++k) {
        const CallStep& step = calls.step(k);
        // A return or throw ends the innermost open call, so the stack top is again the caller
        // when the next call comes.
        if (step.kind != CallStep::Kind::Call && !open.empty()) {
            open.pop_back();
        }
        switch (step.kind) {
            case CallStep::Kind::Call: {
                const std::string label =
                    (named ? calls.functionName(step) : "") + "(" + joined(step.values) + ")";
                const std::string brief =
                    briefOf(calls, step, open.empty() ? nullptr : open.back(), named);
                // Steps count from 1 after those before: with before = 10, the first recorded step
                // is 11. A call without arguments may have an empty brief and then shows its full
                // label.
                builder.open(label, before + k + 1, brief.empty() ? label : brief);
                open.push_back(&step);
                break;
            }
            case CallStep::Kind::Return: {
                const std::string result = joined(step.values);
                // Success is judged by the printed text: exactly "false" is a failure, and a
                // return with no values is a success.
                builder.close(result == kFalse ? CallKind::Failure : CallKind::Success, result,
                              before + k + 1);
                break;
            }
            case CallStep::Kind::Throw:
                builder.close(CallKind::Failure, kThrew, before + k + 1);
                break;
        }
    }
}

}  // namespace corvanecpplib
