// One replay of several searches, a chapter each: where each step of the whole
// replay falls, and the chapters' titles.
#include <gtest/gtest.h>

#include "watch/replaychapters.h"

namespace {

// Chapters of 3, 0 and 2 steps: steps 0-3 are the first's 0-3, step 4 the empty
// one's only picture, steps 5-7 the last's 0-2; 7 steps in all.
TEST(ReplayChapters, EachStepFallsInItsChapter) {
    ReplayChapters chapters;
    chapters.add(stockpileChapterTitle(4), 3);
    chapters.add(stockpileChapterTitle(1), 0);
    chapters.add(stockpileChapterTitle(2), 2);
    EXPECT_EQ(chapters.totalSteps(), 7u);
    const struct {
        std::size_t step;
        std::size_t chapter;
        std::size_t within;
    } cases[] = {{0, 0, 0}, {3, 0, 3}, {4, 1, 0}, {5, 2, 0}, {7, 2, 2}, {40, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        const ChapterStep at = chapters.at(c.step);
        EXPECT_EQ(at.chapter, c.chapter);
        EXPECT_EQ(at.step, c.within);
    }
    EXPECT_EQ(chapters.title(0), "Trying 4 stockpiles");
    EXPECT_EQ(chapters.title(1), "Trying 1 stockpile");
    EXPECT_EQ(chapters.title(2), "Trying 2 stockpiles");
}

TEST(ReplayChapters, OneChapterReplaysAsItsSearchAlone) {
    ReplayChapters chapters;
    EXPECT_EQ(chapters.totalSteps(), 0u);
    chapters.add("Trying 2 stockpiles", 6);
    EXPECT_EQ(chapters.totalSteps(), 6u);
    for (std::size_t step = 0; step <= 6; ++step) {
        EXPECT_EQ(chapters.at(step).chapter, 0u);
        EXPECT_EQ(chapters.at(step).step, step);
    }
}

}  // namespace
