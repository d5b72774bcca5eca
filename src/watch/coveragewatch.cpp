#include "watch/coveragewatch.h"

#include <algorithm>

#include "disaster/disastersolver.h"
#include "disaster/disastervisualizer.h"
#include "watch/callrecorder.h"
#include "watch/coveragetrace.h"
#include "watch/recordedpictures.h"
#include "watch/replay.h"
#include "watch/watchmode.h"

namespace {

bool listedIn(const std::vector<std::string>& cities, const std::string& city) {
    return std::find(cities.begin(), cities.end(), city) != cities.end();
}

// Brings the map from the picture `shown` to `next` through the visualizer's own
// per-city operations.
void moveMap(const CoveragePicture& shown, const CoveragePicture& next) {
    std::size_t common = 0;
    while (common < shown.stack.size() && common < next.stack.size() &&
           shown.stack[common].city == next.stack[common].city) {
        ++common;
    }
    for (std::size_t i = shown.stack.size(); i > common; --i) {
        setTryingToCoverCity(shown.stack[i - 1].city, false, false);
    }
    for (std::size_t i = common; i < next.stack.size(); ++i) {
        setTryingToCoverCity(next.stack[i].city, true, false);
    }
    for (const std::string& city : shown.stockpiles) {
        if (!listedIn(next.stockpiles, city)) {
            setStockpileInCity(city, false, false);
        }
    }
    for (const std::string& city : next.stockpiles) {
        if (!listedIn(shown.stockpiles, city)) {
            setStockpileInCity(city, true, false);
        }
    }
}

void clearStockpiles(const DisasterTest& map) {
    for (const std::string& city : map.network) {
        setStockpileInCity(city, false, false);
    }
}

void replayRecordedCoverage(const DisasterTest& map, const CallRecording& calls,
                            const Set<std::string>& found) {
    clearStockpiles(map);
    CoveragePicture shown;
    WatchOverlay overlay;
    replaySearch(
        calls.size(),
        [&](std::size_t steps) {
            const RecordedPosition at = recordedPositionAfter(calls, kRecordedCoverFunction, steps);
            const bool last = steps >= calls.size();
            CoveragePicture next = coverageFromCalls(calls, at, map, last ? &found : nullptr);
            moveMap(shown, next);
            overlay.show(recordedStatus(calls, at, steps), recordedCallLines(calls, at));
            shown = std::move(next);
        },
        disasterMapName());
}

}  // namespace

bool searchCoverageWatched(const DisasterTest& map, int count, Set<std::string>& stockpiles) {
    if (!isWatchingEnabled()) {
        return canBeMadeDisasterReady(map.network, count, stockpiles);
    }
    CoverageTrace trace;
    corvanecpplib::CallRecordingSession session;
    const bool ready = canBeMadeDisasterReady(map.network, count, stockpiles, &trace);
    const CallRecording calls = session.take();
    if (trace.size() == 0 && recordsCallsOf(calls, kRecordedCoverFunction)) {
        // A search of the student's own, watched through its one recorded line.
        replayRecordedCoverage(map, calls, stockpiles);
        return ready;
    }
    // The replay starts from a map with no stockpile and nothing being covered.
    for (const std::string& city : map.network) {
        setStockpileInCity(city, false, false);
    }
    CoveragePicture shown;
    WatchOverlay overlay;
    replaySearch(
        trace.size(),
        [&](std::size_t steps) {
            CoveragePicture next = coverageAfter(trace, steps);
            moveMap(shown, next);
            overlay.show(coverageStatus(trace, next, steps), coverageCallLines(next));
            shown = std::move(next);
        },
        disasterMapName());
    return ready;
}
