/*
 * Each event of the search first steps notice_, then goes on unchanged to inner_ when there is
 * one, so the search needs to know only one observer.
 */
#include "doctors/slowschedulenotice.h"

#include <string>

namespace {

const std::string kStillRunning = "  The search is still running; some schedules take minutes...";

}  // namespace

SlowScheduleNotice::SlowScheduleNotice(SchedulingObserver* inner, std::ostream& out,
                                       Clock::duration after)
    : inner_(inner), notice_(kStillRunning, out, after) {}

void SlowScheduleNotice::patientPushed(int patientIndex, int depth) {
    // The step stays outside the null check, so the notice also works when no observer is wrapped.
    notice_.step();
    if (inner_ != nullptr) {
        inner_->patientPushed(patientIndex, depth);
    }
}

void SlowScheduleNotice::patientPlaced(int doctorIndex) {
    notice_.step();
    if (inner_ != nullptr) {
        inner_->patientPlaced(doctorIndex);
    }
}

void SlowScheduleNotice::patientTakenOut(int doctorIndex) {
    notice_.step();
    if (inner_ != nullptr) {
        inner_->patientTakenOut(doctorIndex);
    }
}

void SlowScheduleNotice::patientPopped() {
    notice_.step();
    if (inner_ != nullptr) {
        inner_->patientPopped();
    }
}

// A cut branch pushes no patient, so this step is what counts a long run of cuts.
void SlowScheduleNotice::branchCut() {
    notice_.step();
    if (inner_ != nullptr) {
        inner_->branchCut();
    }
}
