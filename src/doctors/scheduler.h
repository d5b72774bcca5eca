// Assigning patients to doctors so that no doctor works more than their free hours.
// The schedule maps a doctor's name to the names of the patients that doctor sees;
// doctors and patients are identified by name only.
#pragma once

#include <string>

#include "collections/map.h"
#include "collections/set.h"
#include "collections/vector.h"
#include "doctors/doctor.h"
#include "doctors/patient.h"
#include "doctors/schedulingobserver.h"

using Schedule = Map<std::string, Set<std::string>>;

// Returns true when every patient can be seen, leaving one such assignment in
// `schedule` (pass it in empty). Patients are placed from the last to the first,
// each on the lowest-indexed doctor with room from which the rest can still be
// placed; that order decides which schedule is reported when several exist.
// On false the schedule holds no patient, though it may hold empty sets. With an
// `observer`, the search reports its steps to it.
bool canScheduleEveryone(const Vector<Doctor>& doctors, const Vector<Patient>& patients,
                         Schedule& schedule);
bool canScheduleEveryone(const Vector<Doctor>& doctors, const Vector<Patient>& patients,
                         Schedule& schedule, SchedulingObserver* observer);

// The same search without the bounds that cut off hopeless branches: it tries every
// assignment the hours allow. Same answer and same schedule as canScheduleEveryone;
// kept as the reference for tests and benchmarks.
bool canScheduleEveryoneUnpruned(const Vector<Doctor>& doctors, const Vector<Patient>& patients,
                                 Schedule& schedule);
