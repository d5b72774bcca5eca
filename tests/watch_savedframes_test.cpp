// Which steps of a watched search become pictures, and what they are called.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "watch/savedframes.h"

namespace {

TEST(SavedFrames, AtMostTheCapSpreadEvenlyWithTheFirstAndTheLast) {
    struct Case {
        std::size_t stepCount, most;
        std::vector<std::size_t> steps;
    };
    const Case cases[] = {
        {0, 300, {}},
        {5, 300, {1, 2, 3, 4, 5}},
        {4, 4, {1, 2, 3, 4}},
        // 1 + floor(i * 9 / 3)
        {10, 4, {1, 4, 7, 10}},
        // 1 + floor(i * 10 / 3): 1, 4, 7, 11
        {11, 4, {1, 4, 7, 11}},
        {7, 3, {1, 4, 7}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.steps, chooseSavedSteps(c.stepCount, c.most))
            << c.stepCount << " steps, at most " << c.most;
    }
    // One step over the cap: 1 + floor(i * 300 / 299) is 1 + i below i = 299, then 301, so
    // only step 300 is left out.
    const std::vector<std::size_t> steps = chooseSavedSteps(301, 300);
    ASSERT_EQ(300u, steps.size());
    EXPECT_EQ(299u, steps[298]);
    EXPECT_EQ(301u, steps[299]);
}

TEST(SavedFrames, NamesCarryTheStepAndALaterSearchOfTheSameName) {
    EXPECT_EQ("2016-watch-0169.png", frameFileName("2016", 1, 169));
    EXPECT_EQ("georgia-counties-3-watch-0007.png", frameFileName("georgia-counties", 3, 7));
    EXPECT_EQ("2016-watch-50357.png", frameFileName("2016", 1, 50357));
    // A search's call tree pictures start as its frames do.
    EXPECT_EQ("2016", searchFileStem("2016", 1));
    EXPECT_EQ("georgia-counties-3", searchFileStem("georgia-counties", 3));
}

TEST(SavedFrames, TheLeftOutLineCountsWhatWasNotSaved) {
    EXPECT_EQ("Saved 300 of 50,357 steps of 2016 as pictures; 50,057 steps left out.",
              leftOutLine("2016", 300, 50357));
    EXPECT_EQ("", leftOutLine("line-of-three", 7, 7));
}

}  // namespace
