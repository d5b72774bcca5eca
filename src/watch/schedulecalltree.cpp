#include "watch/schedulecalltree.h"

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
const char* const kUnknownPatient = "patient #";
const char* const kUnknownDoctor = "doctor #";

template <typename T>
std::string nameOf(const Vector<T>& list, int index, const char* unknown) {
    return index >= 0 && index < list.size() ? list[index].name : unknown + std::to_string(index);
}

}  // namespace

void addScheduleCalls(corvanecpplib::CallTreeBuilder& builder, const ScheduleTrace& trace,
                      const Vector<Doctor>& doctors, const Vector<Patient>& patients,
                      std::size_t before) {
    std::vector<int> with;  // per open call: the doctor its patient sits with now, -1 for none
    bool succeeded = false;
    const auto prefix = [&]() -> std::string {
        return with.empty() || with.back() < 0
                   ? ""
                   : nameOf(doctors, with.back(), kUnknownDoctor) + kPlacedThen;
    };
    for (std::size_t k = 0; k < trace.size(); ++k) {
        const ScheduleStep& step = trace.step(k);
        const std::size_t number = before + k + 1;
        switch (step.kind) {
            case ScheduleStep::Kind::Push:
                builder.open(prefix() + nameOf(patients, step.index, kUnknownPatient), number);
                with.push_back(-1);
                break;
            case ScheduleStep::Kind::Place:
                if (!with.empty()) {
                    with.back() = step.index;
                }
                break;
            case ScheduleStep::Kind::TakeOut:
                if (!with.empty()) {
                    with.back() = -1;
                }
                break;
            case ScheduleStep::Kind::Pop:
                // A pop straight after a placement: the last patient found a doctor.
                if (!succeeded && k > 0 && trace.step(k - 1).kind == ScheduleStep::Kind::Place) {
                    succeeded = true;
                    builder.leaf(CallKind::Success, prefix() + kDoneLabel, kTrue, number - 1);
                }
                builder.close(succeeded ? CallKind::Success : CallKind::Failure,
                              succeeded ? kTrue : kFalse, number);
                if (!with.empty()) {
                    with.pop_back();
                }
                break;
            case ScheduleStep::Kind::Cut:
                builder.leaf(CallKind::Cut, prefix() + kCutLabel, kFalse, number,
                             scheduleCutReason());
                break;
        }
    }
}

corvanecpplib::CallTree scheduleCallTree(const ScheduleTrace& trace, const Vector<Doctor>& doctors,
                                         const Vector<Patient>& patients) {
    corvanecpplib::CallTreeBuilder builder;
    addScheduleCalls(builder, trace, doctors, patients, 0);
    return builder.finish(trace.size(),
                          trace.truncated() ? recordingStoppedText(trace.size()) : "");
}
