/*
 * Generates clinics whose answer follows from the way they are built, and judges a scheduler by
 * them. Both generators work on plain lists of hours and turn them into named doctors and patients
 * at the end, storing the answer and a sentence on why it holds. clinicProblem compares the
 * solver's answer with the stored one and, when both are true, has scheduleProblem look at the
 * schedule.
 */
#include "doctorcases.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <ostream>
#include <vector>

#include "casefiles.h"
#include "solvercheck/answercheck.h"

namespace {

const char* const kDoctorNames[] = {"Ash", "Bea", "Cyd", "Dov", "Eli", "Fay", "Gus", "Hal"};

std::string answerText(bool answer) {
    return answer ? "true (everyone can be seen)" : "false (not everyone can be seen)";
}

Vector<Doctor> doctorsWithHours(const std::vector<int>& hours) {
    Vector<Doctor> doctors;
    for (std::size_t i = 0; i < hours.size(); ++i) {
        // Past the eight listed names a doctor is called by its position, so the ninth is D9.
        doctors.add(Doctor{
            i < std::size(kDoctorNames) ? kDoctorNames[i] : "D" + std::to_string(i + 1), hours[i]});
    }
    return doctors;
}

// Patients named P1, P2, ... in the order given.
Vector<Patient> patientsWithHours(const std::vector<int>& hours) {
    Vector<Patient> patients;
    for (std::size_t i = 0; i < hours.size(); ++i) {
        patients.add(Patient{"P" + std::to_string(i + 1), hours[i]});
    }
    return patients;
}

// At most `most` elements, any of which shrinking can drop. Generators scale their
// values with rapidcheck's size: the elements get the full size back.
template <typename Container, typename Element>
rc::Gen<Container> shortList(int most, rc::Gen<Element> element) {
    // rapidcheck draws a container's length from 0 up to the current size, so resizing to `most`
    // is what caps the number of elements.
    return rc::gen::resize(most,
                           rc::gen::container<Container>(rc::gen::resize(100, std::move(element))));
}

// Up to `most` hours of 0 to `highest` each.
rc::Gen<std::vector<int>> someHours(int most, int highest) {
    // inRange leaves out its upper bound, hence the + 1.
    return shortList<std::vector<int>>(most, rc::gen::inRange(0, highest + 1));
}

}  // namespace

void showValue(const ClinicCase& clinic, std::ostream& out) {
    out << "this doctors file (save it as case.dwo to load it in the program, or run "
           "recursion-lab-term --test-solvers case.dwo):\n"
        << doctorFileText(clinic.test, clinic.how);
}

// One doctor of a clinic built around a schedule: the patients it is dealt, each
// with a key that places it in the file, and its hours to spare.
struct DealtDoctor {
    std::vector<std::pair<int, int>> patients;  // (place key, hours needed)
    int spare = 0;
};

// Deals up to 3 patients, with place keys from 0 to 7 and needs from 0 to 5 hours. The weights
// give no spare hours in six draws out of eight, and 1 or 2 hours in one draw each.
rc::Gen<DealtDoctor> dealtDoctors() {
    return rc::gen::apply(
        [](std::vector<std::pair<int, int>> patients, int spare) {
            return DealtDoctor{std::move(patients), spare};
        },
        shortList<std::vector<std::pair<int, int>>>(
            3, rc::gen::pair(rc::gen::inRange(0, 8), rc::gen::inRange(0, 6))),
        rc::gen::weightedElement<int>({{6, 0}, {1, 1}, {1, 2}}));
}

// There is at least one doctor, but a doctor may be dealt no patients and then has just its spare
// hours, possibly 0.
rc::Gen<ClinicCase> clinicsWithASchedule() {
    return rc::gen::map(
        rc::gen::nonEmpty(shortList<std::vector<DealtDoctor>>(3, dealtDoctors())),
        [](const std::vector<DealtDoctor>& dealt) {
            std::vector<int> hoursFree;
            std::vector<std::pair<int, int>> placed;
            for (const DealtDoctor& doctor : dealt) {
                int hours = doctor.spare;
                for (const auto& patient : doctor.patients) {
                    hours += patient.second;
                    placed.push_back(patient);
                }
                hoursFree.push_back(hours);
            }
            // The keys mix the patients of different doctors. Say one doctor is dealt (5, 3) and
            // (1, 2) with nothing to spare, and another (3, 4) with 1 to spare: both have 5 hours,
            // and the needs read 2, 4, 3 in the file.
            std::stable_sort(placed.begin(), placed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            std::vector<int> needs;
            for (const auto& patient : placed) {
                needs.push_back(patient.second);
            }
            ClinicCase clinic;
            clinic.test.doctors = doctorsWithHours(hoursFree);
            clinic.test.patients = patientsWithHours(needs);
            clinic.test.answer = true;
            clinic.how =
                "Made up by a self-check: each doctor's hours are what the patients it\n"
                "was dealt need (plus at most 2), so everyone can be seen.";
            return clinic;
        });
}

// Draws up to 3 doctors and 4 patients of 0 to 6 hours, then makes the clinic impossible in one of
// two ways. Without doctors only the first way is open, as the second changes and adds up doctors'
// hours.
rc::Gen<ClinicCase> clinicsWithoutOne() {
    return rc::gen::exec([] {
        ClinicCase clinic;
        clinic.test.answer = false;
        std::vector<int> hoursFree = *someHours(3, 6);
        std::vector<int> needs = *someHours(4, 6);
        const int most =
            hoursFree.empty() ? 0 : *std::max_element(hoursFree.begin(), hoursFree.end());
        if (hoursFree.empty() || *rc::gen::arbitrary<bool>()) {
            const std::size_t at = *rc::gen::inRange<std::size_t>(0, needs.size() + 1);
            // If the longest hours are 4, the patient put in needs 5 to 7. Its place may be
            // anywhere, the end included.
            needs.insert(needs.begin() + static_cast<long>(at), most + 1 + *rc::gen::inRange(0, 3));
            clinic.how =
                "Made up by a self-check: one patient needs more hours than any doctor\n"
                "has, so not everyone can be seen.";
        } else {
            // Every patient fits some doctor; patients are added until they need more
            // than all the doctors have together.
            for (int& hours : needs) {
                hours = std::min(hours, most);
            }
            // With every doctor at 0 hours, the patient added below would need 1 hour and fit
            // nobody, which is the other kind of clinic. One free hour keeps this kind apart.
            if (most == 0) {
                hoursFree.front() = 1;
            }
            const int largest = std::max(most, 1);
            const int free = std::accumulate(hoursFree.begin(), hoursFree.end(), 0);
            int needed = std::accumulate(needs.begin(), needs.end(), 0);
            while (needed <= free) {
                // Doctors with 5 and 3 hours and needs of 4 and 2 leave 2 hours over: min(5, 3)
                // adds a patient of 3, and 9 needed against 8 free ends the loop. Each added
                // patient needs at least 1 hour, so the loop always ends.
                needs.push_back(std::min(largest, free - needed + 1));
                needed += needs.back();
            }
            clinic.how =
                "Made up by a self-check: the patients need more hours than all the\n"
                "doctors have, so not everyone can be seen.";
        }
        clinic.test.doctors = doctorsWithHours(hoursFree);
        clinic.test.patients = patientsWithHours(needs);
        return clinic;
    });
}

// A wrong answer is reported before the schedule is looked at, and whatever a rightly false answer
// leaves in the schedule is ignored.
std::string clinicProblem(Scheduler solve, const DoctorTest& test) {
    Schedule schedule;
    const bool got = solve(test.doctors, test.patients, schedule);
    if (got != test.answer) {
        return "canScheduleEveryone should answer " + answerText(test.answer) + ", got " +
               answerText(got);
    }
    if (got) {
        const std::string problem = scheduleProblem(test, schedule);
        if (!problem.empty()) {
            return "canScheduleEveryone answered true, but the schedule it left is wrong: " +
                   problem;
        }
    }
    return "";
}
