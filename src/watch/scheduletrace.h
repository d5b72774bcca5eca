// The scheduling search recorded as a trace of steps, and the picture after any
// number of them: which patients sit with which doctor and who is being placed,
// recomputed from the start of the trace.
//
//   ScheduleTrace trace;
//   canScheduleEveryone(doctors, patients, schedule, &trace);
//   SchedulePicture picture = scheduleAfter(trace, doctors.size(), 7);
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "collections/vector.h"
#include "doctors/doctor.h"
#include "doctors/patient.h"
#include "doctors/schedulingobserver.h"
#include "watch/steplimit.h"
#include "watch/steplog.h"

struct ScheduleStep {
    enum class Kind : std::uint8_t { Push, Place, TakeOut, Pop, Cut };
    Kind kind = Kind::Push;
    int index = -1;  // Push: the patient; Place and TakeOut: the doctor
};

class ScheduleTrace : public SchedulingObserver {
  public:
    explicit ScheduleTrace(std::size_t limit = kDefaultStepLimit) : log_(limit) {}

    void patientPushed(int patientIndex, int depth) override;
    void patientPlaced(int doctorIndex) override;
    void patientTakenOut(int doctorIndex) override;
    void patientPopped() override;
    void branchCut() override;

    std::size_t size() const { return log_.size(); }
    const ScheduleStep& step(std::size_t k) const { return log_[k]; }
    bool truncated() const { return log_.truncated(); }
    std::size_t memoryBytes() const { return log_.memoryBytes(); }

  private:
    StepLog<ScheduleStep> log_;
};

struct ScheduleFrame {
    int patient = -1;
    int doctor = -1;  // the doctor tried for the patient, -1 before the first
};

struct SchedulePicture {
    std::vector<ScheduleFrame> stack;       // outermost first
    std::vector<std::vector<int>> columns;  // per doctor: the patients placed, bottom first
    bool cut = false;                       // the last step was a cut
    // "step 7: a patient taken out of Lee's column, which is empty" when a step
    // could not be applied; the picture is the one before it.
    std::string fault;
};

// The picture once the first `steps` steps of `trace` have happened. Steps reported
// out of order never break it: the first that cannot be applied is named in
// `fault` and it and the steps after it are left out. Doctors and patients are
// named by number there ("doctor #2"), as the trace knows no names.
SchedulePicture scheduleAfter(const ScheduleTrace& trace, int doctorCount, std::size_t steps);

// One line per call, innermost first: "place Ann (3 hours): with Dr. Lee". A
// patient or doctor the test does not have is "patient #9", "doctor #4".
std::vector<std::string> scheduleCallLines(const SchedulePicture& picture,
                                           const Vector<Doctor>& doctors,
                                           const Vector<Patient>& patients);

// "Step 5 of 9, depth 2, placing Ann, 4 patients placed", and the fault when a
// step could not be applied.
std::string scheduleStatus(const ScheduleTrace& trace, const SchedulePicture& picture,
                           const Vector<Patient>& patients, std::size_t steps);

// Why a branch was cut: "the hours left cannot fit the rest".
std::string scheduleCutReason();
