// One doctor-scheduling test case as read from a ".dwo" file: the doctors and the
// patients in file order (duplicates kept) and the reference answer.
#pragma once

#include "collections/vector.h"
#include "doctors/doctor.h"
#include "doctors/patient.h"

struct DoctorTest {
    Vector<Doctor> doctors;
    Vector<Patient> patients;
    bool answer = false;  // true when a schedule that sees everyone exists
};
