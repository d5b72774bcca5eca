// The one rule the three watched searches (coverage, election, schedule) follow: when
// a search is recorded, and how its replay ends when it cannot be drawn.
//
//     if (!searchIsWatched()) {
//         return canScheduleEveryone(doctors, patients, schedule);  // nothing recorded
//     }
//     ScheduleTrace trace;
//     const CallRecording calls = callsRecordedDuring([&] { everyone = search(&trace); });
//     replayIfDrawable([&] {
//         if (replaysRecordedCalls(trace.size(), calls, kRecordedScheduleFunction)) ...
//     });
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "watch/callrecording.h"

// True when a search is to be recorded: watching is on and windows are drawn. With
// drawing off (--no-maps) no replay could be shown, so nothing is recorded: a search
// runs as fast and as small as without watching.
bool searchIsWatched();

// Runs `search` with a recording of calls open: the calls that a student's own
// WATCH_CALL line recorded during it (none from the shipped solvers).
corvanecpplib::CallRecording callsRecordedDuring(const std::function<void()>& search);

// True when the replay is drawn from the calls of `function` a student's recursion
// recorded, rather than from the trace of the shipped search's steps: the trace is
// empty (a student's solver reports no steps) and the recording has such calls.
bool replaysRecordedCalls(std::size_t traceSteps, const corvanecpplib::CallRecording& calls,
                          const std::string& function);

// Runs `replay`. A replay that raises an ErrorException (a year's state outlines
// missing) ends there and the search's answer stands: the driver prints the same
// verdict as without watching, and its own drawing of the answer, from the same
// data, reports what is wrong. Any other exception goes on to the caller.
void replayIfDrawable(const std::function<void()>& replay);
