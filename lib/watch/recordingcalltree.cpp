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
    for (std::size_t k = 1; k < calls.size(); ++k) {
        if (calls.step(k).function != calls.step(0).function) {
            return false;
        }
    }
    return true;
}

}  // namespace

CallTree callTreeOf(const CallRecording& calls) {
    CallTreeBuilder builder;
    addRecordedCalls(builder, calls, 0);
    return builder.finish(calls.size(), calls.stopReason());
}

void addRecordedCalls(CallTreeBuilder& builder, const CallRecording& calls, std::size_t before) {
    const bool named = !oneFunction(calls);
    for (std::size_t k = 0; k < calls.size(); ++k) {
        const CallStep& step = calls.step(k);
        switch (step.kind) {
            case CallStep::Kind::Call:
                builder.open(
                    (named ? calls.functionName(step) : "") + "(" + joined(step.values) + ")",
                    k + 1);
                break;
            case CallStep::Kind::Return: {
                const std::string result = joined(step.values);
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
