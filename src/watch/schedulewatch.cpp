/*
 * Runs the scheduling search and, when it is watched, replays it after it has finished. The search
 * reports to a notice that is given the trace, while a recording of calls is open around it. The
 * replay is then drawn from the recorded calls or from the trace, and either way replaySearch gets
 * a function that draws the picture for a given step count. The answer returned is the search's
 * own and is settled before the replay starts.
 */
#include "watch/schedulewatch.h"

#include <iostream>

#include "watch/recordedpictures.h"
#include "watch/recordingcalltree.h"
#include "watch/replay.h"
#include "watch/schedulecalltree.h"
#include "watch/scheduletrace.h"
#include "watch/schedulewindow.h"
#include "watch/watchedsearch.h"

namespace {

const std::string kEveryone = ", the answer: everyone has a doctor";
const std::string kNotEveryone = ", the answer: no schedule fits everyone";

void replayRecordedSchedule(const DoctorTest& test, const CallRecording& calls, bool everyone,
                            const Schedule& schedule, const std::string& pictureName) {
    GWindow* const window = scheduleWindow();
    ScheduleWindow view(window, test.doctors, test.patients);
    replaySearch(
        window, calls.size(),
        [&](std::size_t steps) {
            // The position is worked out once, and the picture, status and call lines all use it,
            // so the three show the same moment.
            const RecordedPosition at =
                recordedPositionAfter(calls, kRecordedScheduleFunction, steps);
            const bool last = steps >= calls.size();
            // `schedule` already holds the outcome of the finished search, so it is passed only
            // for the last position; earlier ones get nullptr.
            const SchedulePicture picture =
                scheduleFromCalls(calls, at, test, last ? &schedule : nullptr);
            std::string status = recordedStatus(calls, at, steps);
            if (last) {
                status += everyone ? kEveryone : kNotEveryone;
            }
            view.show(picture, status, recordedCallLines(calls, at));
        },
        pictureName, corvanecpplib::callTreeOf(calls));
}

void replayTracedSchedule(const DoctorTest& test, const ScheduleTrace& trace, bool everyone,
                          const std::string& pictureName) {
    GWindow* const window = scheduleWindow();
    ScheduleWindow view(window, test.doctors, test.patients);
    const int doctorCount = test.doctors.size();
    // The drawing function captures the view and doctorCount by reference, so both must live until
    // the replay is over.
    replaySearch(
        window, trace.size(),
        [&](std::size_t steps) {
            const SchedulePicture picture = scheduleAfter(trace, doctorCount, steps);
            std::string status = scheduleStatus(trace, picture, test.patients, steps);
            // For a trace cut short this is the last recorded step, yet the answer shown still
            // comes from the whole search.
            if (steps >= trace.size()) {
                status += everyone ? kEveryone : kNotEveryone;
            }
            view.show(picture, status, scheduleCallLines(picture, test.doctors, test.patients));
        },
        pictureName, scheduleCallTree(trace, test.doctors, test.patients));
}

}  // namespace

bool scheduleEveryoneWatched(const DoctorTest& test, Schedule& schedule,
                             const std::string& pictureName,
                             SlowScheduleNotice::Clock::duration noticeAfter) {
    if (!searchIsWatched()) {
        SlowScheduleNotice notice(nullptr, std::cout, noticeAfter);
        return canScheduleEveryone(test.doctors, test.patients, schedule, &notice);
    }
    // Declared before the notice that holds its address, so it is destroyed after it.
    ScheduleTrace trace;
    SlowScheduleNotice notice(&trace, std::cout, noticeAfter);
    bool everyone = false;
    // `everyone` is set through the captured reference while callsRecordedDuring runs the search,
    // so it may be read only after that call.
    const CallRecording calls = callsRecordedDuring(
        [&] { everyone = canScheduleEveryone(test.doctors, test.patients, schedule, &notice); });
    replayIfDrawable([&] {
        if (replaysRecordedCalls(trace.size(), calls, kRecordedScheduleFunction)) {
            // A search of the student's own, watched through its one recorded line.
            replayRecordedSchedule(test, calls, everyone, schedule, pictureName);
            return;
        }
        replayTracedSchedule(test, trace, everyone, pictureName);
    });
    return everyone;
}
