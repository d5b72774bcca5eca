// A wrong scheduler: says everyone can be seen without seeing anyone.
#include "doctors/scheduler.h"

bool canScheduleEveryone(const Vector<Doctor>&, const Vector<Patient>&, Schedule&) {
    return true;
}

bool canScheduleEveryone(const Vector<Doctor>& doctors, const Vector<Patient>& patients,
                         Schedule& schedule, SchedulingObserver*) {
    return canScheduleEveryone(doctors, patients, schedule);
}
