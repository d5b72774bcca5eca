// A scheduling observer that tells the user, once, that the scheduler is still
// running when it has run for more than a few seconds (see StillRunningNotice), and
// passes every step on to the observer it wraps (none, or a watch trace).
//
//   SlowScheduleNotice notice(trace, std::cout);
//   canScheduleEveryone(doctors, patients, schedule, &notice);
#pragma once

#include <iosfwd>

#include "doctors/schedulingobserver.h"
#include "stillrunningnotice.h"

class SlowScheduleNotice : public SchedulingObserver {
  public:
    using Clock = StillRunningNotice::Clock;
    static constexpr Clock::duration kAfter = StillRunningNotice::kAfter;

    // The clock starts now. `inner` may be null; it must outlive the search.
    SlowScheduleNotice(SchedulingObserver* inner, std::ostream& out,
                       Clock::duration after = kAfter);

    // Whether the notice has been printed.
    bool printed() const { return notice_.printed(); }

    void patientPushed(int patientIndex, int depth) override;
    void patientPlaced(int doctorIndex) override;
    void patientTakenOut(int doctorIndex) override;
    void patientPopped() override;
    void branchCut() override;

  private:
    SchedulingObserver* inner_;
    StillRunningNotice notice_;
};
