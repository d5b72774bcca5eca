/*
 * Turns the recorded steps of a schedule search into a tree of its calls. Each step is replayed in
 * order as a push, place, take-back, pop or cut on a PlacementCalls that feeds the builder, with
 * indices replaced by names. The order matters, because a pop is judged by the step before it.
 */
#include "watch/schedulecalltree.h"

#include <string>

#include "watch/placementcalls.h"
#include "watch/steplimit.h"

namespace {

const char* const kUnknownPatient = "patient #";
const char* const kUnknownDoctor = "doctor #";

template <typename T>
std::string nameOf(const Vector<T>& list, int index, const char* unknown) {
    // An index outside the list gives a label such as "patient #7" instead of reading past its
    // end.
    return index >= 0 && index < list.size() ? list[index].name : unknown + std::to_string(index);
}

}  // namespace

void addScheduleCalls(corvanecpplib::CallTreeBuilder& builder, const ScheduleTrace& trace,
                      const Vector<Doctor>& doctors, const Vector<Patient>& patients,
                      std::size_t before) {
    PlacementCalls calls(builder);
    for (std::size_t k = 0; k < trace.size(); ++k) {
        const ScheduleStep& step = trace.step(k);
        // Steps count from 1 after the `before` earlier ones: with before = 10, the first step
        // here is 11.
        const std::size_t number = before + k + 1;
        switch (step.kind) {
            case ScheduleStep::Kind::Push:
                calls.push(nameOf(patients, step.index, kUnknownPatient), number);
                break;
            case ScheduleStep::Kind::Place:
                calls.place(nameOf(doctors, step.index, kUnknownDoctor));
                break;
            case ScheduleStep::Kind::TakeOut:
                calls.takeBack();
                break;
            case ScheduleStep::Kind::Pop:
                // Checking k > 0 first keeps k - 1 from wrapping round when the trace opens with a
                // Pop.
                calls.pop(k > 0 && trace.step(k - 1).kind == ScheduleStep::Kind::Place, number);
                break;
            case ScheduleStep::Kind::Cut:
                calls.cut(scheduleCutReason(), number);
                break;
        }
    }
}

corvanecpplib::CallTree scheduleCallTree(const ScheduleTrace& trace, const Vector<Doctor>& doctors,
                                         const Vector<Patient>& patients) {
    corvanecpplib::CallTreeBuilder builder;
    addScheduleCalls(builder, trace, doctors, patients, 0);
    // A trace cut short passes on a text saying so; a complete one passes an empty text.
    return builder.finish(trace.size(),
                          trace.truncated() ? recordingStoppedText(trace.size()) : "");
}
