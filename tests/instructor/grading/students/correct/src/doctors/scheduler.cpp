// A student's plain backtracking scheduler: the last patient is placed first, with
// each doctor in turn who still has the hours.
#include "doctors/scheduler.h"

namespace {

// `remaining` counts the patients still without a doctor, and the next one is at index remaining -
// 1. A false result leaves hours and lists as they were on entry, which lets the caller try its
// next doctor.
bool place(Vector<Doctor>& doctors, const Vector<Patient>& patients, int remaining,
           Schedule& schedule) {
    if (remaining == 0) {
        return true;
    }
    const Patient& patient = patients[remaining - 1];
    for (Doctor& doctor : doctors) {
        if (doctor.hoursFree < patient.hoursNeeded) {
            continue;
        }
        doctor.hoursFree -= patient.hoursNeeded;
        // Two patients may share a name while a list holds it once, so only the placement that
        // added the name may remove it.
        const bool seenBefore = schedule[doctor.name].contains(patient.name);
        schedule[doctor.name].add(patient.name);
        if (place(doctors, patients, remaining - 1, schedule)) {
            return true;
        }
        if (!seenBefore) {
            schedule[doctor.name].remove(patient.name);
        }
        doctor.hoursFree += patient.hoursNeeded;
    }
    return false;
}

}  // namespace

bool canScheduleEveryone(const Vector<Doctor>& doctors, const Vector<Patient>& patients,
                         Schedule& schedule) {
    // The search subtracts hours as it goes, so it works on a copy of the const input.
    Vector<Doctor> left = doctors;
    for (const Doctor& doctor : doctors) {
        // Indexing creates the entry, so a doctor who gets no patients still appears, with an
        // empty list.
        schedule[doctor.name];
    }
    return place(left, patients, patients.size(), schedule);
}

bool canScheduleEveryone(const Vector<Doctor>& doctors, const Vector<Patient>& patients,
                         Schedule& schedule, SchedulingObserver*) {
    return canScheduleEveryone(doctors, patients, schedule);
}
