/*
 * Prints a schedule doctor by doctor and checks it against the test in two passes: hours while
 * printing, then coverage by comparing sets of names. Problems go only to the error stream;
 * nothing is returned or thrown here for them.
 */
#include "doctors/schedulecheck.h"

#include <ostream>
#include <string>

#include "driverutils.h"
#include "util/stringutils.h"

void printAndCheckSchedule(const DoctorTest& test, const Schedule& schedule, std::ostream& out,
                           std::ostream& err) {
    Map<std::string, int> hoursByName;
    Set<std::string> allPatients;
    for (const Patient& patient : test.patients) {
        hoursByName[patient.name] = patient.hoursNeeded;
        allPatients.add(patient.name);
    }
    for (const Doctor& doctor : test.doctors) {
        out << "  Doctor " << escapeControlCharacters(doctor.name) << " ("
            << pluralize(doctor.hoursFree, "hour") << " free) sees these patients: " << std::endl;
        // Summed in 64 bits, since several int hours together can exceed an int.
        long long total = 0;
        // A doctor with no entry in the schedule counts as seeing nobody, giving a total of 0.
        const Set<std::string> patients =
            schedule.containsKey(doctor.name) ? schedule.get(doctor.name) : Set<std::string>();
        for (const std::string& name : patients) {
            const int hours = hoursByName.get(name);
            out << "    Patient " << escapeControlCharacters(name) << " ("
                << pluralize(hours, "hour") << " needed)" << std::endl;
            total += hours;
        }
        // An exact fit passes: with 8 hours free, needs of 5 and 3 are accepted, 5 and 4 reported.
        if (doctor.hoursFree < total) {
            err << "  This doctor's demands exceed their available hours!" << std::endl;
        }
    }
    Set<std::string> scheduled;
    for (const std::string& doctorName : schedule) {
        for (const std::string& name : schedule.get(doctorName)) {
            scheduled.add(name);
        }
    }
    if (!(scheduled == allPatients)) {
        err << "Not all patients were scheduled to be seen!" << std::endl;
    }
}
