// The correct scheduler, after asking for 3 GB that it never uses: more than the
// grader's memory limit allows, little enough for a machine with no limit to give.
#include "doctors/scheduler.h"

#include <memory>

namespace {

// Recursive search over patients[0] to patients[remaining - 1], last one first. On true the
// schedule holds the placements made; on false the hours and lists are back as they were on entry.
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
        // The lists hold names, so a second patient of the same name adds nothing new. Undoing
        // that second placement must not take away the first one's entry.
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
    // 3 << 30 is 3221225472 bytes. Where the limit refuses them, new throws std::bad_alloc before
    // the search begins.
    const std::unique_ptr<char[]> unused(new char[std::size_t{3} << 30]);
    // A volatile write counts as a visible effect, which keeps the otherwise unused block from
    // being optimised away.
    static_cast<volatile char*>(unused.get())[0] = 1;
    Vector<Doctor> left = doctors;
    for (const Doctor& doctor : doctors) {
        schedule[doctor.name];
    }
    return place(left, patients, patients.size(), schedule);
}

bool canScheduleEveryone(const Vector<Doctor>& doctors, const Vector<Patient>& patients,
                         Schedule& schedule, SchedulingObserver*) {
    return canScheduleEveryone(doctors, patients, schedule);
}
