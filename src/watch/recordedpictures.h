// The three problems' pictures drawn from a student's own recorded calls (WATCH_CALL
// at the top of the recursive function), after any number of steps:
//
//     const RecordedPosition at = recordedPositionAfter(calls, "canCoverRemaining", 12);
//     CoveragePicture picture = coverageFromCalls(calls, at, map, nullptr);
//
// Arguments are found by the names the stubs give them, else by their place in
// WATCH_CALL; an argument that cannot be read back, or names no city, state or
// patient of the file, is left out of the picture rather than trusted.
#pragma once

#include <string>

#include "disaster/disastertest.h"
#include "doctors/doctortest.h"
#include "doctors/scheduler.h"
#include "election/electiondata.h"
#include "watch/coveragetrace.h"
#include "watch/electiontrace.h"
#include "watch/recordedcalls.h"
#include "watch/scheduletrace.h"

// The recursive functions whose calls make the pictures.
extern const char* const
    kRecordedCoverFunction;  // canCoverRemaining(allowed, stockpiles, uncovered)
extern const char* const
    kRecordedElectionFunction;  // minimumVotesFor(electoralVotesNeeded, firstState)
extern const char* const
    kRecordedScheduleFunction;  // canScheduleEveryone(patients, schedule, doctors)

// Each open call covering its first uncovered city, and the stockpiles of the
// deepest call so far, or `found` (the set found) when given.
CoveragePicture coverageFromCalls(const CallRecording& calls, const RecordedPosition& at,
                                  const DisasterTest& map, const Set<std::string>* found);

// The open calls that decide a state, each carrying it when the call made inside it
// needs fewer electoral votes.
ElectionPicture electionFromCalls(const CallRecording& calls, const RecordedPosition& at,
                                  const ElectionData& election);

// The schedule of the deepest call so far, or `found` when given: each doctor's
// column holds the patients it names.
SchedulePicture scheduleFromCalls(const CallRecording& calls, const RecordedPosition& at,
                                  const DoctorTest& test, const Schedule* found);
