// The disaster search as the drivers run it, watched on its map when watching is on.
//
//   WatchedCoverage watched(map);
//   watched.search(4, found);       // recorded as the chapter "Trying 4 stockpiles"
//   watched.search(2, found);
//   watched.replay(best);           // one replay of both, ending on `best`
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "collections/set.h"
#include "disaster/disastertest.h"
#include "disaster/slowsearchnotice.h"
#include "watch/callrecording.h"
#include "watch/coveragetrace.h"

class WatchedCoverage {
  public:
    // A search that runs longer than `noticeAfter` says once on standard output
    // that it is still running (see SlowSearchNotice).
    explicit WatchedCoverage(
        const DisasterTest& map,
        SlowSearchNotice::Clock::duration noticeAfter = SlowSearchNotice::kAfter)
        : map_(map), noticeAfter_(noticeAfter) {}

    // canBeMadeDisasterReady on the map for `count`; when searches are watched
    // (searchIsWatched), its steps are recorded as a chapter of the replay to come.
    // The answer is the same. An unwatched search also reports its steps to
    // `interrupt` (see SettledCoverage::Search); a watched one is recorded whole.
    bool search(int count, Set<std::string>& stockpiles, CoverageObserver* interrupt = nullptr);

    // Says in the replay that `minimum` stockpiles, the count of the chapter that
    // searched it, came from the integer program: the other counts were answered
    // from it and have no chapter.
    void settledByProgram(int minimum) { programMinimum_ = minimum; }

    // Replays the searches made so far as one, a chapter each, on the map drawn
    // last; its last step shows `answer` (the stockpiles chosen in the end, empty
    // when none was found). Nothing happens when nothing was recorded.
    void replay(const Set<std::string>& answer);

    // The steps recorded for the replay to come: none when searches are not watched.
    std::size_t recordedSteps() const;

  private:
    struct Chapter {
        int count;
        CoverageTrace trace;  // the shipped search's own steps
        // A search of the student's own, recorded by its WATCH_CALL line, and the
        // set it found: used when the trace is empty.
        corvanecpplib::CallRecording calls;
        Set<std::string> found;
        bool recorded() const;
        std::size_t size() const;
    };
    void replayChapters(const Set<std::string>& answer) const;

    const DisasterTest& map_;
    SlowSearchNotice::Clock::duration noticeAfter_;
    std::deque<Chapter> chapters_;  // kept in place while a search reports to one
    std::optional<int> programMinimum_;
};

// One search for `count`, replayed on its own before this returns when watching is
// on; the answer is the same.
bool searchCoverageWatched(const DisasterTest& map, int count, Set<std::string>& stockpiles);

// ", the answer: stockpiles in A, D" for the last step's status line, or the words
// for no answer when `answer` is empty.
std::string coverageAnswerText(const std::vector<std::string>& answer);
