#include "watch/watchedsearch.h"

#include "mapwindow/mapwindow.h"
#include "system/error.h"
#include "watch/watchmode.h"

bool searchIsWatched() {
    return isWatchingEnabled() && isMapDrawingEnabled();
}

void replayIfDrawable(const std::function<void()>& replay) {
    try {
        replay();
    } catch (const ErrorException&) {
        // The replay is an extra: the answer and its report do not depend on it.
    }
}
