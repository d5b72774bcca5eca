// The one rule the three watched searches (coverage, election, schedule) follow: when
// a search is recorded, and how its replay ends when it cannot be drawn.
//
//     if (!searchIsWatched()) {
//         return canScheduleEveryone(doctors, patients, schedule);  // nothing recorded
//     }
//     ...the search, recording its steps...
//     replayIfDrawable([&] { replaySearch(window, steps, paint, name); });
#pragma once

#include <functional>

// True when a search is to be recorded: watching is on and windows are drawn. With
// drawing off (--no-maps) no replay could be shown, so nothing is recorded: a search
// runs as fast and as small as without watching.
bool searchIsWatched();

// Runs `replay`. A replay that raises an ErrorException (a year's state outlines
// missing) ends there and the search's answer stands: the driver prints the same
// verdict as without watching, and its own drawing of the answer, from the same
// data, reports what is wrong. Any other exception goes on to the caller.
void replayIfDrawable(const std::function<void()>& replay);
