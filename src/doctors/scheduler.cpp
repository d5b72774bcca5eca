#include "doctors/scheduler.h"

#include <algorithm>
#include <vector>

namespace {

// Hours are ints in the file; the search works in 64 bits so that subtracting a
// large negative need from a large free count, or summing many needs, cannot
// overflow.
using Hours = long long;

// What stays fixed during one search, and facts about each prefix patients[0, k)
// of the patients still to place (the search places them from the back).
class Search {
  public:
    Search(const Vector<Doctor>& doctors, const Vector<Patient>& patients, Schedule& schedule,
           bool prune, SchedulingObserver* observer = nullptr)
        : doctors_(doctors),
          patients_(patients),
          schedule_(schedule),
          prune_(prune),
          observer_(observer) {
        const int n = patients.size();
        neededBefore_.assign(n + 1, 0);
        largestBefore_.assign(n + 1, 0);
        refundBefore_.assign(n + 1, 0);
        for (int k = 0; k < n; ++k) {
            const Hours need = patients.get(k).hoursNeeded;
            neededBefore_[k + 1] = neededBefore_[k] + need;
            largestBefore_[k + 1] = k == 0 ? need : std::max(largestBefore_[k], need);
            refundBefore_[k + 1] = refundBefore_[k] + std::max<Hours>(-need, 0);
        }
    }

    bool run() {
        std::vector<Hours> freeHours;
        freeHours.reserve(doctors_.size());
        seenBy_.reserve(doctors_.size());
        for (const Doctor& doctor : doctors_) {
            freeHours.push_back(doctor.hoursFree);
            // Map values live in their tree nodes and keep their address while
            // other keys are added, so each doctor's set is looked up once.
            seenBy_.push_back(&schedule_[doctor.name]);
        }
        return place(freeHours, patients_.size(), 0);
    }

  private:
    // Places patients[0, remaining) given each doctor's free hours. The hours are
    // this level's own copy; only the schedule is changed and restored in place.
    bool place(std::vector<Hours> freeHours, int remaining, int depth) {
        if (remaining == 0) {
            return true;
        }
        if (prune_ && cannotSucceed(freeHours, remaining)) {
            if (observer_ != nullptr) {
                observer_->branchCut();
            }
            return false;
        }
        if (observer_ != nullptr) {
            observer_->patientPushed(remaining - 1, depth);
        }
        const Patient& patient = patients_.get(remaining - 1);
        const Hours need = patient.hoursNeeded;
        for (std::size_t i = 0; i < freeHours.size(); ++i) {
            if (freeHours[i] < need) {
                continue;
            }
            // A doctor left with the same hours as one tried before leads to the
            // same (failed) placements of everyone else.
            if (prune_ && std::find(freeHours.begin(), freeHours.begin() + i, freeHours[i]) !=
                              freeHours.begin() + i) {
                continue;
            }
            Set<std::string>& seen = *seenBy_[i];
            // Two patients may share a name: only the placement that put the name
            // in the set may take it out again.
            const int seenBefore = seen.size();
            freeHours[i] -= need;
            seen.add(patient.name);
            if (observer_ != nullptr) {
                observer_->patientPlaced(static_cast<int>(i));
            }
            if (place(freeHours, remaining - 1, depth + 1)) {
                if (observer_ != nullptr) {
                    observer_->patientPopped();
                }
                return true;
            }
            freeHours[i] += need;
            if (seen.size() != seenBefore) {
                seen.remove(patient.name);
            }
            if (observer_ != nullptr) {
                observer_->patientTakenOut(static_cast<int>(i));
            }
        }
        if (observer_ != nullptr) {
            observer_->patientPopped();
        }
        return false;
    }

    // Sound bounds only: true means no placement of the remaining patients exists.
    // Every doctor who sees someone ends with free hours >= 0, so the hours still
    // needed cannot exceed the positive free hours; and a doctor's free hours can
    // grow only by patients with negative needs.
    bool cannotSucceed(const std::vector<Hours>& freeHours, int remaining) const {
        if (freeHours.empty()) {
            return true;
        }
        Hours positiveFree = 0;
        Hours mostFree = freeHours.front();
        for (const Hours hours : freeHours) {
            positiveFree += std::max<Hours>(hours, 0);
            mostFree = std::max(mostFree, hours);
        }
        return neededBefore_[remaining] > positiveFree ||
               largestBefore_[remaining] > mostFree + refundBefore_[remaining];
    }

    const Vector<Doctor>& doctors_;
    const Vector<Patient>& patients_;
    Schedule& schedule_;
    const bool prune_;
    SchedulingObserver* const observer_;
    std::vector<Set<std::string>*> seenBy_;  // schedule_[doctors_[i].name]
    std::vector<Hours> neededBefore_;
    std::vector<Hours> largestBefore_;
    std::vector<Hours> refundBefore_;
};

}  // namespace

bool canScheduleEveryone(const Vector<Doctor>& doctors, const Vector<Patient>& patients,
                         Schedule& schedule) {
    return Search(doctors, patients, schedule, true).run();
}

bool canScheduleEveryone(const Vector<Doctor>& doctors, const Vector<Patient>& patients,
                         Schedule& schedule, SchedulingObserver* observer) {
    return Search(doctors, patients, schedule, true, observer).run();
}

bool canScheduleEveryoneUnpruned(const Vector<Doctor>& doctors, const Vector<Patient>& patients,
                                 Schedule& schedule) {
    return Search(doctors, patients, schedule, false).run();
}
