#include "watch/schedulewatch.h"

#include "disaster/visualizerwindow.h"
#include "watch/replay.h"
#include "watch/scheduletrace.h"
#include "watch/schedulewindow.h"
#include "watch/watchmode.h"

namespace {

const std::string kEveryone = ", the answer: everyone has a doctor";
const std::string kNotEveryone = ", the answer: no schedule fits everyone";

}  // namespace

bool scheduleEveryoneWatched(const DoctorTest& test, Schedule& schedule,
                             const std::string& pictureName) {
    if (!isWatchingEnabled() || !isMapDrawingEnabled()) {
        return canScheduleEveryone(test.doctors, test.patients, schedule);
    }
    ScheduleTrace trace;
    const bool everyone = canScheduleEveryone(test.doctors, test.patients, schedule, &trace);
    GWindow* const window = scheduleWindow();
    ScheduleWindow view(window, test.doctors, test.patients);
    const int doctorCount = test.doctors.size();
    replaySearch(
        window, trace.size(),
        [&](std::size_t steps) {
            const SchedulePicture picture = scheduleAfter(trace, doctorCount, steps);
            std::string status = scheduleStatus(trace, picture, test.patients, steps);
            if (steps >= trace.size()) {
                status += everyone ? kEveryone : kNotEveryone;
            }
            view.show(picture, status, scheduleCallLines(picture, test.doctors, test.patients));
        },
        pictureName);
    return everyone;
}
