// Random clinics whose answer is known by how they are built, for the self-checks
// of canScheduleEveryone: no reference solver decides them.
//   clinicsWithASchedule   patients dealt out to doctors first, each doctor's hours
//                          then set to what it was dealt, plus a little: answer true
//   clinicsWithoutOne      a patient who needs more hours than any doctor has, or
//                          more hours needed than all the doctors have: answer false
// A case shows (in rapidcheck's report) as the .dwo file it is.
#pragma once

#include <iosfwd>
#include <string>

#include <rapidcheck.h>

#include "doctors/doctortest.h"
#include "doctors/scheduler.h"

struct ClinicCase {
    DoctorTest test;  // test.answer is known by construction
    std::string how;  // how it is known: the file's comment
};

void showValue(const ClinicCase& clinic, std::ostream& out);

rc::Gen<ClinicCase> clinicsWithASchedule();
rc::Gen<ClinicCase> clinicsWithoutOne();

using Scheduler = bool (*)(const Vector<Doctor>&, const Vector<Patient>&, Schedule&);

// "" when `solve` answers the clinic rightly, and with a valid schedule when it
// says yes; else what is wrong, in one line.
std::string clinicProblem(Scheduler solve, const DoctorTest& test);
