// Printing a computed schedule against its test file and checking it: every
// doctor's patients fit in the doctor's free hours, and every patient is seen.
#pragma once

#include <iosfwd>

#include "doctors/doctortest.h"
#include "doctors/scheduler.h"

// Writes each doctor's patients to out and reports on err, in the driver's words,
// doctors whose patients need more than their free hours and patients nobody sees.
void printAndCheckSchedule(const DoctorTest& test, const Schedule& schedule, std::ostream& out,
                           std::ostream& err);
