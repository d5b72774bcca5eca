// What the scheduling search reports while it runs, for a window that shows it. A
// patient is pushed when the search sets out to place them, placed with a doctor
// (and taken out again when that branch fails) while pushed, and popped when that
// level returns, placed or not. A branch that the hours left cannot satisfy is cut
// before its patient is pushed. Every member does nothing by default.
#pragma once

#include <string>

class SchedulingObserver {
  public:
    virtual ~SchedulingObserver() = default;

    // `patientIndex` is the patient's place in the file's list; `depth` the number
    // of patients pushed before this one.
    virtual void patientPushed(int /*patientIndex*/, int /*depth*/) {}
    // `doctorIndex` is the doctor's place in the file's list.
    virtual void patientPlaced(int /*doctorIndex*/) {}
    virtual void patientTakenOut(int /*doctorIndex*/) {}
    virtual void patientPopped() {}
    virtual void branchCut() {}
};
