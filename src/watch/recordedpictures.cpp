/*
 * Turns the recorded arguments of open calls back into pictures of the three problems. Each
 * function takes a position in the recording, reads arguments by name with a place as fallback,
 * and returns a fresh picture, so nothing is kept between calls. The coverage and election
 * pictures walk the open calls outermost first, while the schedule picture reads a single call. A
 * call whose arguments cannot be used adds no frame, so the stack may be shorter than the list of
 * open calls.
 */
#include "watch/recordedpictures.h"

#include <sstream>

const char* const kRecordedCoverFunction = "canCoverRemaining";
const char* const kRecordedElectionFunction = "minimumVotesFor";
const char* const kRecordedScheduleFunction = "canScheduleEveryone";

CoveragePicture coverageFromCalls(const CallRecording& calls, const RecordedPosition& at,
                                  const DisasterTest& map, const Set<std::string>* found) {
    CoveragePicture picture;
    for (std::size_t i = 0; i < at.open.size(); ++i) {
        const std::size_t call = at.open[i];
        const std::optional<Set<std::string>> uncovered = recordedSet(calls, call, "uncovered", 2);
        // The emptiness test has to come before first(): a call with nothing left uncovered has no
        // city to show.
        if (!uncovered || uncovered->isEmpty() || !map.network.containsKey(uncovered->first())) {
            continue;
        }
        CoverageFrame frame;
        frame.city = uncovered->first();
        // The count as the call received it, as its recorded line shows it.
        frame.stockpilesLeft =
            static_cast<int>(recordedNumber(calls, call, "allowed", 0).value_or(0));
        // The stockpile being tried: the one the call made inside it has in addition.
        if (i + 1 < at.open.size()) {
            const std::optional<Set<std::string>> own = recordedSet(calls, call, "stockpiles", 1);
            const std::optional<Set<std::string>> inner =
                recordedSet(calls, at.open[i + 1], "stockpiles", 1);
            // The set difference gives the stockpile the inner call added: own {A} and inner {A,
            // B} leave B. The innermost open call has no inner one, so its frame names none.
            if (own && inner) {
                for (const std::string& city : *inner - *own) {
                    frame.trying = city;
                }
            }
        }
        picture.stack.push_back(frame);
    }
    std::optional<Set<std::string>> stockpiles;
    if (found != nullptr) {
        stockpiles = *found;
    } else if (at.latestCall) {
        // The latest call may already have returned, so its stockpiles stay in view while the
        // search backs out.
        stockpiles = recordedSet(calls, *at.latestCall, "stockpiles", 1);
    }
    if (stockpiles) {
        for (const std::string& city : *stockpiles) {
            if (map.network.containsKey(city)) {
                picture.stockpiles.push_back(city);
            }
        }
    }
    return picture;
}

ElectionPicture electionFromCalls(const CallRecording& calls, const RecordedPosition& at,
                                  const ElectionData& election) {
    ElectionPicture picture;
    for (std::size_t i = 0; i < at.open.size(); ++i) {
        const std::optional<long long> needed =
            recordedNumber(calls, at.open[i], "electoralVotesNeeded", 0);
        const std::optional<long long> state = recordedNumber(calls, at.open[i], "firstState", 1);
        // The range test comes before the casts to int and keeps frame.state a valid index into
        // election.states.
        if (!needed || !state || *needed <= 0 || *state < 0 || *state >= election.states.size()) {
            continue;
        }
        ElectionFrame frame;
        frame.state = static_cast<int>(*state);
        frame.needed = static_cast<int>(*needed);
        if (i + 1 < at.open.size()) {
            const std::optional<long long> after =
                recordedNumber(calls, at.open[i + 1], "electoralVotesNeeded", 0);
            // With 10 votes needed here, an inner call needing 7 means the state was carried, and
            // one still needing 10 means it was decided but not carried. Without a readable inner
            // value decided stays false.
            frame.decided = after.has_value();
            frame.carried = after && *after < *needed;
            frame.neededAfter = static_cast<int>(after.value_or(0));
        }
        // Overwritten by each frame, so it ends as the need of the innermost call kept.
        picture.votesNeeded = frame.needed;
        picture.stack.push_back(frame);
    }
    return picture;
}

SchedulePicture scheduleFromCalls(const CallRecording& calls, const RecordedPosition& at,
                                  const DoctorTest& test, const Schedule* found) {
    SchedulePicture picture;
    // One column per doctor, even an empty one, so columns[d] below is always in range.
    picture.columns.resize(test.doctors.size());
    Schedule schedule;
    if (found != nullptr) {
        schedule = *found;
    } else if (at.latestCall) {
        const corvanecpplib::CallStep& call = calls.step(*at.latestCall);
        const std::string* text = calls.argument(call, "schedule");
        if (text == nullptr && call.values.size() > 1) {
            text = &call.values[1];  // the stub's WATCH_CALL(patients, schedule, doctors)
        }
        std::istringstream in(text != nullptr ? *text : std::string());
        try {
            in >> schedule;
        } catch (...) {
            schedule.clear();  // cut short or not a schedule: nothing placed to show
        }
    }
    for (int d = 0; d < test.doctors.size(); ++d) {
        const std::string& doctor = test.doctors[d].name;
        if (!schedule.containsKey(doctor)) {
            continue;
        }
        // Names become indexes by walking test.patients, so each column lists its patients in that
        // order, whatever the order inside the schedule.
        for (int p = 0; p < test.patients.size(); ++p) {
            if (schedule.get(doctor).contains(test.patients[p].name)) {
                picture.columns[d].push_back(p);
            }
        }
    }
    return picture;
}
