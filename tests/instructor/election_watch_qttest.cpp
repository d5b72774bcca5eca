// A minimum-vote search watched on the election map: pixels grabbed from the map
// window at a step in the middle of the search of a three-state year, and the
// same step reached again after moving forward and back.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <string>

#include "election/electiondata.h"
#include "election/electionvisualizer.h"
#include "election/minimumvotes.h"
#include "election/stateshapes.h"
#include "graphics/gcanvas.h"
#include "graphics/gcompound.h"
#include "graphics/gtext.h"
#include "graphics/gwindow.h"
#include "mapwindow/mapwindow.h"
#include "replaystatus.h"
#include "system/gthread.h"
#include "testsupport.h"
#include "watch/electionwatch.h"

namespace {

const std::string kGold = "#FFCF60";
const std::string kOtherState = "#404040";
const std::string kDeciding = "#6090FF";

std::string colorAt(const QImage& image, int x, int y) {
    const QRgb rgb = image.pixel(x, y);
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", qRed(rgb), qGreen(rgb), qBlue(rgb));
    return text;
}

QImage shown() {
    GThread::runOnQtGuiThread([] { visualizerWindow()->repaint(); });
    return grabMapWindow();
}

GRectangle boundsOf(const std::string& state) {
    return stateShapes().get(state)->getBounds();
}

std::string colorInside(const QImage& image, const std::string& state) {
    const GRectangle box = boundsOf(state);
    return colorAt(image, static_cast<int>(box.getX() + box.getWidth() / 2),
                   static_cast<int>(box.getY() + box.getHeight() / 2));
}

// Whether the state's west border, half way down, is drawn in `color`: a few
// pixels either side of it are searched, as the outline is a few pixels wide.
bool westBorderIn(const QImage& image, const std::string& state, const std::string& color) {
    const GRectangle box = boundsOf(state);
    const int y = static_cast<int>(box.getY() + box.getHeight() / 2);
    for (int x = static_cast<int>(box.getX()) - 3; x <= static_cast<int>(box.getX()) + 3; ++x) {
        if (colorAt(image, x, y) == color) {
            return true;
        }
    }
    return false;
}

using testsupport::replayStatusLine;

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Three rectangular states side by side (Wyoming, Colorado to its south, Kansas
// to the east of Colorado), with the electors of the three-state year of the
// trace tests: 6 of 11 electoral votes win, Wyoming and Kansas cost 6 + 3.
// Its steps: open Wyoming 6, skip 6, open Colorado 6, skip 6, open Kansas 6,
// skip 6, carry 1, close, carry 3, open Kansas 3, ... so after 10 steps Wyoming is
// left out, Colorado carried, and Kansas being decided.
ElectionData threeStateYear() {
    ElectionData data;
    data.year = 2000;
    data.states.add({"Wyoming", 3, 10});
    data.states.add({"Colorado", 3, 20});
    data.states.add({"Kansas", 5, 4});
    return data;
}

class ElectionWatch : public ::testing::Test {
  private:
    testsupport::InResourceFolder inResources_;
};

TEST_F(ElectionWatch, MidSearchFrameShowsCarriedGoldAndTheStateBeingDecided) {
    const ElectionData year = threeStateYear();
    ElectionTrace trace;
    minimumVotesToWin(year, &trace);
    {
        ElectionWatchView view(year, trace);
        view.show(10);
        const QImage image = shown();
        EXPECT_EQ(colorInside(image, "Wyoming"), kOtherState);
        EXPECT_EQ(colorInside(image, "Colorado"), kGold);
        EXPECT_EQ(colorInside(image, "Kansas"), kOtherState);
        EXPECT_TRUE(westBorderIn(image, "Kansas", kDeciding));
        EXPECT_FALSE(westBorderIn(image, "Colorado", kDeciding));

        // Step 14 has closed Kansas and Colorado: Wyoming is the one being decided,
        // nothing carried.
        view.show(14);
        const QImage later = shown();
        EXPECT_EQ(colorInside(later, "Colorado"), kOtherState);
        EXPECT_TRUE(westBorderIn(later, "Wyoming", kDeciding));
        EXPECT_FALSE(westBorderIn(later, "Kansas", kDeciding));
    }
    // After the replay the year's own drawing is as it always is: no blue outline.
    const MinInfo best = minimumVotesToWin(year);
    drawElectionMap(year, best.statesUsed, year.year, totalPopularVotes(year.states),
                    best.popularVotesNeeded);
    const QImage after = grabMapWindow();
    EXPECT_EQ(colorInside(after, "Kansas"), kGold);
    EXPECT_EQ(colorInside(after, "Colorado"), kOtherState);
    for (const std::string state : {"Wyoming", "Colorado", "Kansas"}) {
        EXPECT_FALSE(westBorderIn(after, state, kDeciding)) << state;
        const GCompound* shape = stateShapes().get(state);
        for (int i = 0; i < shape->getElementCount(); ++i) {
            EXPECT_EQ(shape->getElement(i)->getLineWidth(), 1) << state;
        }
    }
}

// At the last step the chain of calls is empty; the answer's states are gold
// there: Wyoming and Kansas (6 + 3 popular votes), not Colorado, and the status
// line says how many it carries.
TEST_F(ElectionWatch, LastStepShowsTheStatesTheAnswerCarries) {
    const ElectionData year = threeStateYear();
    ElectionTrace trace;
    const MinInfo best = minimumVotesToWin(year, &trace);
    ElectionWatchView view(year, trace, best.statesUsed);
    view.show(trace.size());
    const QImage image = shown();
    EXPECT_EQ(colorInside(image, "Wyoming"), kGold);
    EXPECT_EQ(colorInside(image, "Kansas"), kGold);
    EXPECT_EQ(colorInside(image, "Colorado"), kOtherState);
    for (const std::string state : {"Wyoming", "Colorado", "Kansas"}) {
        EXPECT_FALSE(westBorderIn(image, state, kDeciding)) << state;
    }
    const std::string status = replayStatusLine();
    EXPECT_TRUE(endsWith(status, ", the answer: 2 states carried")) << status;
    EXPECT_EQ(status.rfind("Step " + std::to_string(trace.size()) + " of ", 0), 0u) << status;
}

TEST_F(ElectionWatch, ForwardAndBackToAStepGiveTheSamePictureAndPanel) {
    const ElectionData year = threeStateYear();
    ElectionTrace trace;
    minimumVotesToWin(year, &trace);
    ElectionWatchView view(year, trace);
    for (const std::size_t step : {std::size_t{3}, std::size_t{10}, std::size_t{18}}) {
        view.show(step);
        const QImage forward = shown();
        view.show(step + 2);
        // The panel and status differ two steps on, so the comparison below would
        // see a picture left behind.
        EXPECT_NE(shown(), forward) << "step " << step;
        view.show(trace.size());
        view.show(step);
        EXPECT_EQ(shown(), forward) << "step " << step;
    }
}

}  // namespace
