#include "doctors/scheduler.h"

#include "watch/watchcall.h"

bool canScheduleEveryone(const Vector<Doctor>& doctors, const Vector<Patient>& patients,
                         Schedule& schedule) {
    // With --watch, this line records every call of this function: keep it first.
    WATCH_CALL(patients, schedule, doctors);
    // TODO: write this function recursively. Take one patient, try each doctor who
    // still has enough free hours, and recurse on the other patients with that
    // doctor's hours reduced; undo the choice when the rest cannot be placed. When
    // no patient is left, everyone is seen: return true with the assignment in
    // `schedule`. Return false when no doctor works for some patient.
    // Return through WATCH_RESULT so the replay shows each call's answer.
    return WATCH_RESULT(false);
}

bool canScheduleEveryone(const Vector<Doctor>& doctors, const Vector<Patient>& patients,
                         Schedule& schedule, SchedulingObserver* observer) {
    // Watching needs nothing here: the WATCH_CALL line above records your search.
    (void)observer;
    return canScheduleEveryone(doctors, patients, schedule);
}
