/*
 * Lays several searches end to end on one step counter and maps a step of the whole back to a
 * chapter and its own step. A chapter of n steps takes up n + 1 positions, because its step 0 is
 * shown too.
 */
#include "watch/replaychapters.h"

#include "watch/steplimit.h"

namespace {

const char* const kTrying = "Trying ";

}  // namespace

void ReplayChapters::add(const std::string& title, std::size_t steps) {
    chapters_.push_back({title, steps});
}

std::size_t ReplayChapters::totalSteps() const {
    if (chapters_.empty()) {
        return 0;
    }
    // Every chapter but the first adds its step 0 to the steps.
    std::size_t total = chapters_.size() - 1;
    for (const Chapter& chapter : chapters_) {
        total += chapter.steps;
    }
    return total;
}

ChapterStep ReplayChapters::at(std::size_t step) const {
    std::size_t first = 0;  // the replay's step showing this chapter's step 0
    for (std::size_t c = 0; c < chapters_.size(); ++c) {
        // With chapters of 3 and 2 steps, step 5 passes the first (5 > 3), first becomes 4, and
        // the result is chapter 1, step 1.
        if (step <= first + chapters_[c].steps) {
            return {c, step - first};
        }
        first += chapters_[c].steps + 1;
    }
    return {chapters_.size() - 1, chapters_.back().steps};
}

std::string stockpileChapterTitle(int count) {
    return kTrying + countOf(count, "stockpile", "stockpiles");
}
