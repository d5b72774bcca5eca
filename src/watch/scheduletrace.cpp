/*
 * Keeps a search as a list of small step records and rebuilds from them the state the search was
 * in after a given step. The observer methods append one record each. scheduleAfter replays the
 * first records into a stack of calls and a column of patients per doctor, checking a step before
 * applying it. scheduleCallLines and scheduleStatus then turn that picture into text. Steps and
 * pictures hold only numbers, so names are looked up at the text stage, in the lists passed there.
 */
#include "watch/scheduletrace.h"

#include <algorithm>

namespace {

const char* const kPlace = "place ";
const char* const kWith = ": with ";
const char* const kNoDoctorYet = ": no doctor yet";
const char* const kDepth = ", depth ";
const char* const kPlacing = ", placing ";
const char* const kPlaced = " placed";
const char* const kCutReason = "the hours left cannot fit the rest";
const char* const kCut = ", cut: ";
const char* const kStepFault = "step ";
const char* const kNoSuchPatient = "a patient pushed that the test does not have, #";
const char* const kPlacedWithNoPatient = "a doctor chosen with no patient being placed";
const char* const kNoSuchDoctor = "a patient placed with a doctor the test does not have, #";
const char* const kTakenOutOf = "a patient taken out of doctor #";
const char* const kWhichIsEmpty = "'s column, which is empty";
const char* const kPoppedWithNoPatient = "a patient popped with no patient being placed";
const char* const kUnknownPatient = "patient #";
const char* const kUnknownDoctor = "doctor #";

template <typename T>
std::string nameOf(const Vector<T>& list, int index, const char* unknown) {
    return index >= 0 && index < list.size() ? list[index].name : unknown + std::to_string(index);
}

std::string hours(int count) {
    return countOf(count, "hour", "hours");
}

}  // namespace

// The depth is not stored, since the size of the stack rebuilt by scheduleAfter gives it.
void ScheduleTrace::patientPushed(int patientIndex, int /*depth*/) {
    log_.add({ScheduleStep::Kind::Push, patientIndex});
}

void ScheduleTrace::patientPlaced(int doctorIndex) {
    log_.add({ScheduleStep::Kind::Place, doctorIndex});
}

void ScheduleTrace::patientTakenOut(int doctorIndex) {
    log_.add({ScheduleStep::Kind::TakeOut, doctorIndex});
}

// Pop and Cut concern whichever call is innermost, so they carry -1, which scheduleAfter does not
// read for these two kinds.
void ScheduleTrace::patientPopped() {
    log_.add({ScheduleStep::Kind::Pop, -1});
}

void ScheduleTrace::branchCut() {
    log_.add({ScheduleStep::Kind::Cut, -1});
}

// A count past the end of the trace gives the picture at its end, and a negative doctorCount gives
// no columns.
SchedulePicture scheduleAfter(const ScheduleTrace& trace, int doctorCount, std::size_t steps) {
    SchedulePicture picture;
    picture.columns.resize(std::max(doctorCount, 0));
    const auto isDoctor = [&picture](int doctor) {
        return doctor >= 0 && doctor < static_cast<int>(picture.columns.size());
    };
    steps = std::min(steps, trace.size());
    // The loop ends at the first fault, so the picture keeps the state before that step. Texts
    // count steps from 1, hence k + 1 in the message.
    for (std::size_t k = 0; k < steps && picture.fault.empty(); ++k) {
        const ScheduleStep& step = trace.step(k);
        const auto misplaced = [&](const std::string& what) {
            picture.fault = kStepFault + std::to_string(k + 1) + ": " + what;
        };
        switch (step.kind) {
            case ScheduleStep::Kind::Push:
                // Only a negative index can be refused here, as the number of patients is not
                // passed in. One that is too large goes on the stack and is written as "patient
                // #9" later.
                if (step.index < 0) {
                    misplaced(kNoSuchPatient + std::to_string(step.index));
                } else {
                    picture.stack.push_back({step.index, -1});
                }
                break;
            case ScheduleStep::Kind::Place:
                if (picture.stack.empty()) {
                    misplaced(kPlacedWithNoPatient);
                } else if (!isDoctor(step.index)) {
                    misplaced(kNoSuchDoctor + std::to_string(step.index));
                } else {
                    // A later Place in the same call overwrites the doctor, so the frame names the
                    // latest one tried.
                    picture.stack.back().doctor = step.index;
                    picture.columns[step.index].push_back(picture.stack.back().patient);
                }
                break;
            case ScheduleStep::Kind::TakeOut:
                if (!isDoctor(step.index) || picture.columns[step.index].empty()) {
                    misplaced(kTakenOutOf + std::to_string(step.index) + kWhichIsEmpty);
                } else {
                    // The top patient leaves the column, but the frame keeps its doctor until the
                    // next Place. After Push 0, Place 1, TakeOut 1 the call line still names
                    // doctor 1 while that column is empty.
                    picture.columns[step.index].pop_back();
                }
                break;
            case ScheduleStep::Kind::Pop:
                if (picture.stack.empty()) {
                    misplaced(kPoppedWithNoPatient);
                } else {
                    picture.stack.pop_back();
                }
                break;
            case ScheduleStep::Kind::Cut:
                break;
        }
        // Set afresh at each step, so it stays true only when the last step applied is a cut; a
        // Push after a cut clears it.
        picture.cut = picture.fault.empty() && step.kind == ScheduleStep::Kind::Cut;
    }
    return picture;
}

std::vector<std::string> scheduleCallLines(const SchedulePicture& picture,
                                           const Vector<Doctor>& doctors,
                                           const Vector<Patient>& patients) {
    std::vector<std::string> lines;
    // The stack is stored outermost first, so it is walked backwards to put the innermost call on
    // top.
    for (auto frame = picture.stack.rbegin(); frame != picture.stack.rend(); ++frame) {
        std::string line = kPlace + nameOf(patients, frame->patient, kUnknownPatient);
        if (frame->patient >= 0 && frame->patient < patients.size()) {
            line += " (" + hours(patients[frame->patient].hoursNeeded) + ")";
        }
        line += frame->doctor < 0 ? kNoDoctorYet
                                  : kWith + nameOf(doctors, frame->doctor, kUnknownDoctor);
        lines.push_back(line);
    }
    return lines;
}

std::string scheduleStatus(const ScheduleTrace& trace, const SchedulePicture& picture,
                           const Vector<Patient>& patients, std::size_t steps) {
    // Clamped as in scheduleAfter, so the counter agrees with the picture and cannot exceed the
    // total.
    std::string text =
        stepCountText(std::min(steps, trace.size()), trace.size(), trace.truncated()) + kDepth +
        std::to_string(picture.stack.size());
    if (!picture.stack.empty()) {
        text += kPlacing + nameOf(patients, picture.stack.back().patient, kUnknownPatient);
    }
    // Patients are counted in the columns, not on the stack, because a call may have no doctor
    // yet. Push 0, Place 1, Push 2 gives depth 2 but one patient placed.
    long long placed = 0;
    for (const std::vector<int>& column : picture.columns) {
        placed += static_cast<long long>(column.size());
    }
    text += ", " + countOf(placed, "patient", "patients") + kPlaced;
    if (picture.cut) {
        text += kCut + scheduleCutReason();
    }
    if (!picture.fault.empty()) {
        text += ", " + picture.fault;
    }
    return text;
}

std::string scheduleCutReason() {
    return kCutReason;
}
