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
// `schedule` (pass it in empty).
bool canScheduleEveryone(const Vector<Doctor>& doctors, const Vector<Patient>& patients,
                         Schedule& schedule);
// The same, watched (--watch): the search may report its steps to `observer`.
bool canScheduleEveryone(const Vector<Doctor>& doctors, const Vector<Patient>& patients,
                         Schedule& schedule, SchedulingObserver* observer);
