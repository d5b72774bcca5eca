// The scheduling search as the doctors driver runs it, watched in the "Schedule"
// window when watching is on.
#pragma once

#include <string>

#include "doctors/doctortest.h"
#include "doctors/scheduler.h"
#include "doctors/slowschedulenotice.h"

// canScheduleEveryone on `test`. With watching on (and windows drawn), the search is
// recorded and replayed in the "Schedule" window before this returns, its pictures
// named after `pictureName` when they are saved; the answer is the same. A search
// still running after `noticeAfter` says so on standard output (SlowScheduleNotice).
bool scheduleEveryoneWatched(
    const DoctorTest& test, Schedule& schedule, const std::string& pictureName,
    SlowScheduleNotice::Clock::duration noticeAfter = SlowScheduleNotice::kAfter);
