// Self-check properties: random cases whose answer is known by how they are built,
// each run in a child under the time limit (solverchild.h), a failure shrunk by
// rapidcheck to the smallest case that still fails.
//
//     CaseProperty property;
//     const std::string failure = property.check("CanScheduleEveryone.KnownSchedule", [&] {
//         const ClinicCase clinic = *clinicsWithASchedule();
//         property.run([&] { return clinicProblem(canScheduleEveryone, clinic); });
//     });
#pragma once

#include <functional>
#include <string>

#include "solverchild.h"

class CaseProperty {
  public:
    explicit CaseProperty(testsupport::CaseLimits limits = {}) : limits_(limits) {}

    // Runs `property` for rapidcheck's cases (`id` is the test's name, as ctest
    // knows it); "" when every case passes, else
    // rapidcheck's report of the smallest failing case, with the seed and the
    // RC_PARAMS that replay it.
    std::string check(const std::string& id, const std::function<void()>& property);

    // One case, inside the property: fails it (RC_FAIL) with the outcome's message
    // when the check does not pass. After a case that ran out of time the rest pass
    // at once, so that shrinking does not spend the time limit again and again:
    // that first case is the one reported.
    void run(const testsupport::CaseCheck& check);

  private:
    testsupport::CaseLimits limits_;
    bool timedOut_ = false;
};
