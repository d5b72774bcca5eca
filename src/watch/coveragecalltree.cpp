#include "watch/coveragecalltree.h"

#include <string>
#include <vector>

#include "watch/steplimit.h"

namespace {

using corvanecpplib::CallKind;

const char* const kPlacedThen = ">";
const char* const kCutLabel = "cut";
const char* const kDoneLabel = "done";
const char* const kTrue = "true";
const char* const kFalse = "false";

}  // namespace

void addCoverageCalls(corvanecpplib::CallTreeBuilder& builder, const CoverageTrace& trace,
                      std::size_t before) {
    std::vector<int> trying;  // per open call: the stockpile it placed now, -1 for none
    bool succeeded = false;   // the last stockpile covered everything: the calls return true
    const auto prefix = [&]() -> std::string {
        return trying.empty() || trying.back() < 0 ? "" : trace.name(trying.back()) + kPlacedThen;
    };
    for (std::size_t k = 0; k < trace.size(); ++k) {
        const CoverageStep& step = trace.step(k);
        const std::size_t number = before + k + 1;
        switch (step.kind) {
            case CoverageStep::Kind::Push:
                builder.open(prefix() + trace.name(step.city), number);
                trying.push_back(-1);
                break;
            case CoverageStep::Kind::Place:
                if (!trying.empty()) {
                    trying.back() = step.city;
                }
                break;
            case CoverageStep::Kind::TakeBack:
                if (!trying.empty()) {
                    trying.back() = -1;
                }
                break;
            case CoverageStep::Kind::Pop:
                // A pop straight after a placement: that placement covered the last city.
                if (!succeeded && k > 0 && trace.step(k - 1).kind == CoverageStep::Kind::Place) {
                    succeeded = true;
                    builder.leaf(CallKind::Success, prefix() + kDoneLabel, kTrue, number - 1);
                }
                builder.close(succeeded ? CallKind::Success : CallKind::Failure,
                              succeeded ? kTrue : kFalse, number);
                if (!trying.empty()) {
                    trying.pop_back();
                }
                break;
            case CoverageStep::Kind::Cut:
                builder.leaf(CallKind::Cut, prefix() + kCutLabel, kFalse, number,
                             coverageCutReason(step.first, step.second));
                break;
        }
    }
}

corvanecpplib::CallTree coverageCallTree(const CoverageTrace& trace) {
    corvanecpplib::CallTreeBuilder builder;
    addCoverageCalls(builder, trace, 0);
    return builder.finish(trace.size(),
                          trace.truncated() ? recordingStoppedText(trace.size()) : "");
}
