#include "watch/scheduletrace.h"

#include <algorithm>

namespace {

const char* const kPlace = "place ";
const char* const kWith = ": with ";
const char* const kNoDoctorYet = ": no doctor yet";
const char* const kDepth = ", depth ";
const char* const kPlacing = ", placing ";
const char* const kPlaced = " placed";
const char* const kCut = ", cut: the hours left cannot fit the rest";

std::string hours(int count) {
    return countOf(count, "hour", "hours");
}

}  // namespace

void ScheduleTrace::patientPushed(int patientIndex, int /*depth*/) {
    add(ScheduleStep::Kind::Push, patientIndex);
}

void ScheduleTrace::patientPlaced(int doctorIndex) {
    add(ScheduleStep::Kind::Place, doctorIndex);
}

void ScheduleTrace::patientTakenOut(int doctorIndex) {
    add(ScheduleStep::Kind::TakeOut, doctorIndex);
}

void ScheduleTrace::patientPopped() {
    add(ScheduleStep::Kind::Pop, -1);
}

void ScheduleTrace::branchCut() {
    add(ScheduleStep::Kind::Cut, -1);
}

void ScheduleTrace::add(ScheduleStep::Kind kind, int index) {
    if (steps_.size() >= limit_) {
        truncated_ = true;
        return;
    }
    steps_.push_back({kind, index});
}

SchedulePicture scheduleAfter(const ScheduleTrace& trace, int doctorCount, std::size_t steps) {
    SchedulePicture picture;
    picture.columns.resize(std::max(doctorCount, 0));
    steps = std::min(steps, trace.size());
    for (std::size_t k = 0; k < steps; ++k) {
        const ScheduleStep& step = trace.step(k);
        picture.cut = step.kind == ScheduleStep::Kind::Cut;
        switch (step.kind) {
            case ScheduleStep::Kind::Push:
                picture.stack.push_back({step.index, -1});
                break;
            case ScheduleStep::Kind::Place:
                picture.stack.back().doctor = step.index;
                picture.columns[step.index].push_back(picture.stack.back().patient);
                break;
            case ScheduleStep::Kind::TakeOut:
                picture.columns[step.index].pop_back();
                break;
            case ScheduleStep::Kind::Pop:
                picture.stack.pop_back();
                break;
            case ScheduleStep::Kind::Cut:
                break;
        }
    }
    return picture;
}

std::vector<std::string> scheduleCallLines(const SchedulePicture& picture,
                                           const Vector<Doctor>& doctors,
                                           const Vector<Patient>& patients) {
    std::vector<std::string> lines;
    for (auto frame = picture.stack.rbegin(); frame != picture.stack.rend(); ++frame) {
        const Patient& patient = patients[frame->patient];
        std::string line = kPlace + patient.name + " (" + hours(patient.hoursNeeded) + ")";
        line += frame->doctor < 0 ? kNoDoctorYet : kWith + doctors[frame->doctor].name;
        lines.push_back(line);
    }
    return lines;
}

std::string scheduleStatus(const ScheduleTrace& trace, const SchedulePicture& picture,
                           const Vector<Patient>& patients, std::size_t steps) {
    std::string text =
        stepCountText(std::min(steps, trace.size()), trace.size(), trace.truncated()) + kDepth +
        std::to_string(picture.stack.size());
    if (!picture.stack.empty()) {
        text += kPlacing + patients[picture.stack.back().patient].name;
    }
    long long placed = 0;
    for (const std::vector<int>& column : picture.columns) {
        placed += static_cast<long long>(column.size());
    }
    text += ", " + countOf(placed, "patient", "patients") + kPlaced;
    if (picture.cut) {
        text += kCut;
    }
    return text;
}
