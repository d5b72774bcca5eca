/*
 * Runs disaster searches and, when watching is on, records each as a chapter and later replays all
 * of them as one sequence on the map. A chapter holds either the trace from the observer or the
 * calls recorded while the search ran, and the replay picks between them chapter by chapter. For a
 * given step it builds a full picture, then changes the map only where that differs from the
 * picture shown before. Searches must therefore come before the replay, which empties the chapter
 * list.
 */
#include "watch/coveragewatch.h"

#include <algorithm>
#include <iostream>

#include "disaster/disastersolver.h"
#include "disaster/disastervisualizer.h"
#include "watch/coveragecalltree.h"
#include "watch/recordedpictures.h"
#include "watch/recordingcalltree.h"
#include "watch/replay.h"
#include "watch/replaychapters.h"
#include "watch/steplimit.h"
#include "watch/watchedsearch.h"

namespace {

const std::string kAnswer = ", the answer: stockpiles in ";
const std::string kNoAnswer = ", the answer: no count tried was enough";
const std::string kProgramMinimum = ", the fewest by the integer program";

bool listedIn(const std::vector<std::string>& cities, const std::string& city) {
    return std::find(cities.begin(), cities.end(), city) != cities.end();
}

// Brings the map from the picture `shown` to `next` through the visualizer's own
// per-city operations.
void moveMap(const CoveragePicture& shown, const CoveragePicture& next) {
    // The shared bottom of both stacks is left alone: going from Inyo, Kern, Fresno to Inyo, Kern,
    // Napa clears Fresno and marks Napa.
    std::size_t common = 0;
    while (common < shown.stack.size() && common < next.stack.size() &&
           shown.stack[common].city == next.stack[common].city) {
        ++common;
    }
    // Clearing comes before marking, so a city that is in both stacks at different depths ends up
    // marked.
    for (std::size_t i = shown.stack.size(); i > common; --i) {
        setTryingToCoverCity(shown.stack[i - 1].city, false, false);
    }
    for (std::size_t i = common; i < next.stack.size(); ++i) {
        setTryingToCoverCity(next.stack[i].city, true, false);
    }
    // Stockpiles are compared by membership, so a change of order alone touches nothing on the
    // map.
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

}  // namespace

std::string coverageAnswerText(const std::vector<std::string>& answer) {
    if (answer.empty()) {
        return kNoAnswer;
    }
    std::string text = kAnswer;
    for (std::size_t i = 0; i < answer.size(); ++i) {
        text += (i == 0 ? "" : ", ") + answer[i];
    }
    return text;
}

bool WatchedCoverage::search(int count, Set<std::string>& stockpiles, CoverageObserver* interrupt) {
    if (!searchIsWatched()) {
        SlowSearchNotice notice(interrupt, std::cout, noticeAfter_);
        return canBeMadeDisasterReady(map_.network, count, stockpiles, &notice);
    }
    chapters_.push_back({count, CoverageTrace(), {}, {}});
    Chapter& chapter = chapters_.back();
    // The notice stands between the search and the trace, so the one observer passed to the search
    // serves both.
    SlowSearchNotice notice(&chapter.trace, std::cout, noticeAfter_);
    bool ready = false;
    // The search runs inside this call and hands back its result through the captured variable.
    // Whether the trace or these calls get replayed is decided later, from what each recorded.
    chapter.calls = callsRecordedDuring(
        [&] { ready = canBeMadeDisasterReady(map_.network, count, stockpiles, &notice); });
    // Copied now because the caller may reuse its set for the next count; the last step of a
    // chapter replayed from calls needs it.
    chapter.found = stockpiles;
    return ready;
}

bool WatchedCoverage::Chapter::recorded() const {
    return replaysRecordedCalls(trace.size(), calls, kRecordedCoverFunction);
}

std::size_t WatchedCoverage::Chapter::size() const {
    return recorded() ? calls.size() : trace.size();
}

void WatchedCoverage::replay(const Set<std::string>& answer) {
    if (!chapters_.empty()) {
        replayIfDrawable([this, &answer] { replayChapters(answer); });
    }
    // Emptied whether or not a replay was drawn, so the next round of searches starts with no old
    // chapters.
    chapters_.clear();
    programMinimum_.reset();
}

std::size_t WatchedCoverage::recordedSteps() const {
    std::size_t steps = 0;
    for (const Chapter& chapter : chapters_) {
        steps += chapter.trace.size() + chapter.calls.size();
    }
    return steps;
}

void WatchedCoverage::replayChapters(const Set<std::string>& answer) const {
    ReplayChapters chapters;
    for (const Chapter& chapter : chapters_) {
        // The one line that says which count the integer program settled.
        const bool settled = programMinimum_ && *programMinimum_ == chapter.count;
        chapters.add(stockpileChapterTitle(chapter.count) + (settled ? kProgramMinimum : ""),
                     chapter.size());
    }
    const std::vector<std::string> answerCities(answer.begin(), answer.end());
    const std::size_t last = chapters.totalSteps();
    // The tree of every chapter's calls, side by side, on the replay's step counter:
    // chapter c's step 0 follows the steps and step 0 of the chapters before it.
    corvanecpplib::CallTreeBuilder tree;
    std::size_t first = 0;
    std::string stopped;  // how the first chapter cut short was stopped
    for (const Chapter& chapter : chapters_) {
        const bool cut = chapter.recorded() ? chapter.calls.truncated() : chapter.trace.truncated();
        if (chapter.recorded()) {
            corvanecpplib::addRecordedCalls(tree, chapter.calls, first);
        } else {
            addCoverageCalls(tree, chapter.trace, first);
        }
        // Only the first chapter that hit its limit is reported.
        if (cut && stopped.empty()) {
            stopped = recordingStoppedText(chapter.size());
        }
        // The extra one is the chapter's own step 0. After a chapter of 9 steps, which takes 0 to
        // 9, the next starts at 10 and its first recorded step is 11.
        first += chapter.size() + 1;
    }
    // The replay starts from a map with no stockpile and nothing being covered.
    for (const std::string& city : map_.network) {
        setStockpileInCity(city, false, false);
    }
    // Starts empty to match the map just cleared. Since the map is updated by differences, this
    // must describe what is on it at each call.
    CoveragePicture shown;
    WatchOverlay overlay;
    replaySearch(
        last,
        [&](std::size_t steps) {
            // The overall step is split into a chapter and a step within it. The picture is then
            // built from that chapter alone, so moving backwards works like moving forwards.
            const ChapterStep at = chapters.at(steps);
            const Chapter& chapter = chapters_[at.chapter];
            CoveragePicture next;
            std::string status;
            std::vector<std::string> calls;
            if (chapter.recorded()) {
                const RecordedPosition position =
                    recordedPositionAfter(chapter.calls, kRecordedCoverFunction, at.step);
                // The found set is passed only at the chapter's end; before that there is none to
                // show.
                const bool end = at.step >= chapter.calls.size();
                next = coverageFromCalls(chapter.calls, position, map_,
                                         end ? &chapter.found : nullptr);
                status = recordedStatus(chapter.calls, position, at.step);
                calls = recordedCallLines(chapter.calls, position);
            } else {
                next = coverageAfter(chapter.trace, at.step);
                status = coverageStatus(chapter.trace, next, at.step);
                calls = coverageCallLines(next);
            }
            // This replaces the last chapter's own ending, because the count tried last may have
            // failed while an earlier one succeeded.
            if (steps == last) {
                // The search's answer, whichever count was tried last.
                next.stack.clear();
                next.stockpiles = answerCities;
                status += coverageAnswerText(answerCities);
            }
            moveMap(shown, next);
            overlay.show(status, calls, chapters.title(at.chapter));
            // Must follow the map update, which still needs the old picture to find the
            // differences.
            shown = std::move(next);
        },
        disasterMapName(), tree.finish(last, stopped));
}

bool searchCoverageWatched(const DisasterTest& map, int count, Set<std::string>& stockpiles) {
    WatchedCoverage watched(map);
    const bool ready = watched.search(count, stockpiles);
    // After a failed search an empty set is passed, so the replay ends on a map without stockpiles
    // and with the words for no answer.
    watched.replay(ready ? stockpiles : Set<std::string>());
    return ready;
}
