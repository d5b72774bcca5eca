/*
 * Drives rapidcheck through its detail interface, so that a result comes back as text. check()
 * runs the property, which hands its cases to run(); the two share timedOut_, cleared when a check
 * starts and set by the first case that runs out of time.
 */
#include "caseproperty.h"

#include <rapidcheck.h>

#include <sstream>

std::string CaseProperty::check(const std::string& id, const std::function<void()>& property) {
    timedOut_ = false;
    rc::detail::TestMetadata metadata;
    metadata.id = id;
    metadata.description = id;
    const rc::detail::TestResult result = rc::detail::checkTestable(property, metadata);
    if (result.is<rc::detail::SuccessResult>()) {
        return "";
    }
    std::ostringstream out;
    rc::detail::printResultMessage(result, out);
    rc::detail::FailureResult failure;
    if (result.match(failure)) {
        rc::detail::Configuration replay = rc::detail::configuration();
        // Only this id's failing case is added to a copy of the current configuration.
        replay.reproduce[id] = failure.reproduce;
        out << "\nThe random cases came from seed " << rc::detail::configuration().testParams.seed
            << ". To run this very case again: RC_PARAMS=\""
            << rc::detail::configToMinimalString(replay) << "\" ctest -R '" << id
            << "' --output-on-failure";
    }
    return out.str();
}

void CaseProperty::run(const testsupport::CaseCheck& check) {
    if (timedOut_) {
        return;
    }
    const testsupport::CaseOutcome outcome = testsupport::runCase(check, limits_);
    if (outcome.end == testsupport::CaseEnd::TimedOut) {
        // Has to be set before RC_FAIL, which leaves this method by throwing.
        timedOut_ = true;
    }
    if (!outcome.passed()) {
        RC_FAIL(testsupport::outcomeMessage(outcome, limits_));
    }
}
