// The call tree of a recorded scheduling search: a node per patient placed, below
// the doctor its caller placed the patient before with ("Lee>Bob"; the first call by
// the patient alone); a cut node where the hours left could not fit the rest; a
// "done" leaf where the last patient found a doctor. A call returns true when
// everyone was placed through it.
//
//     CallTree tree = scheduleCallTree(trace, doctors, patients);
#pragma once

#include "collections/vector.h"
#include "doctors/doctor.h"
#include "doctors/patient.h"
#include "watch/calltree.h"
#include "watch/scheduletrace.h"

corvanecpplib::CallTree scheduleCallTree(const ScheduleTrace& trace, const Vector<Doctor>& doctors,
                                         const Vector<Patient>& patients);
// Adds the trace's calls to `builder`, their steps counted after `before` steps of
// the replay they are part of.
void addScheduleCalls(corvanecpplib::CallTreeBuilder& builder, const ScheduleTrace& trace,
                      const Vector<Doctor>& doctors, const Vector<Patient>& patients,
                      std::size_t before);
