// A scheduler that never returns (it sleeps, so that no compiler may drop the loop).
#include "doctors/scheduler.h"

#include <chrono>
#include <thread>

bool canScheduleEveryone(const Vector<Doctor>&, const Vector<Patient>&, Schedule&) {
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool canScheduleEveryone(const Vector<Doctor>& doctors, const Vector<Patient>& patients,
                         Schedule& schedule, SchedulingObserver*) {
    return canScheduleEveryone(doctors, patients, schedule);
}
