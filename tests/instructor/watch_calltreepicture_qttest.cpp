// Pictures of call trees as a person sees them: the colours of the current path, a
// memo hit and its dashed line to the call that computed the value, calls not made
// yet, the PNG of a whole tree with its legend, the SVG of every call, and the
// status line that gives a cut's reason under the pointer.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "disaster/disastersolver.h"
#include "disaster/disastertest.h"
#include "election/electiondata.h"
#include "election/minimumvotes.h"
#include "testsupport.h"
#include "watch/calltree.h"
#include "watch/calltreefiles.h"
#include "watch/calltreeview.h"
#include "watch/coveragecalltree.h"
#include "watch/electioncalltree.h"

namespace {

using corvanecpplib::CallTree;
using corvanecpplib::CallTreeView;

const QRgb kPath = qRgb(0x3B, 0x7D, 0xF0);
const QRgb kMemo = qRgb(0x9A, 0x5C, 0xE6);
const QRgb kSuccess = qRgb(0x2E, 0xA0, 0x43);
const QRgb kFailure = qRgb(0xC9, 0x3C, 0x37);
const QRgb kNotYet = qRgb(0x2D, 0x33, 0x3B);

// The three-state year whose second way to Z with 3 needed is a memo hit (call 9,
// made at step 18) answered by call 5 ("carry>Z 3", steps 10-13).
CallTree threeStateTree() {
    ElectionData year;
    year.year = 2000;
    year.states.add({"X", 3, 10});
    year.states.add({"Y", 3, 20});
    year.states.add({"Z", 5, 4});
    ElectionTrace trace;
    minimumVotesToWin(year, &trace);
    return electionCallTree(trace, year);
}

QImage paintedAt(const CallTreeView& view, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    view.paint(painter);
    return image;
}

// The colour inside a call's box, clear of its text: 6 pixels in from its left edge.
QRgb boxColor(const QImage& image, const CallTreeView& view, std::uint32_t id) {
    const QPointF centre = view.centreOf(id);
    const double halfWidth = 50 * view.viewport().zoom;
    return image.pixel(static_cast<int>(centre.x() - halfWidth + 6), static_cast<int>(centre.y()));
}

// True when some pixel within 3 of the point has the colour.
bool near(const QImage& image, QPointF at, QRgb color) {
    for (int dx = -3; dx <= 3; ++dx) {
        for (int dy = -3; dy <= 3; ++dy) {
            const QPoint p(static_cast<int>(at.x()) + dx, static_cast<int>(at.y()) + dy);
            if (image.rect().contains(p) && (image.pixel(p) | 0xFF000000) == color) {
                return true;
            }
        }
    }
    return false;
}

TEST(CallTreePicture, ThePathTheMemoHitAndItsLinkInTheirColours) {
    CallTreeView view(threeStateTree(), 640, 480);
    view.setStep(18);
    const QImage image = paintedAt(view, 640, 480);
    // X 6 and carry>Y 3 are open at step 18; the memo hit is the step's call.
    EXPECT_EQ(boxColor(image, view, 0), kPath);
    EXPECT_EQ(boxColor(image, view, 8), kPath);
    EXPECT_EQ(boxColor(image, view, 9), kMemo);
    // Returned before: Y 6 with a way to win, Z 6 without; carry>won comes at 19.
    EXPECT_EQ(boxColor(image, view, 1), kSuccess);
    EXPECT_EQ(boxColor(image, view, 2), kFailure);
    EXPECT_EQ(boxColor(image, view, 10), kNotYet);
    // The dashed line from the memo hit leads to call 5: seen along the way between.
    const QPointF from = view.centreOf(9);
    const QPointF to = view.centreOf(5);
    int seen = 0;
    for (double t = 0.3; t <= 0.71; t += 0.1) {
        seen += near(image, from + (to - from) * t, kMemo) ? 1 : 0;
    }
    EXPECT_GE(seen, 3);
    // Before step 18 the memo hit is not made, and no line leads from it.
    view.setStep(17);
    const QImage before = paintedAt(view, 640, 480);
    EXPECT_EQ(boxColor(before, view, 9), kNotYet);
    EXPECT_FALSE(near(before, from + (to - from) * 0.5, kMemo));
}

TEST(CallTreePicture, ThePngShowsTheWholeTreeReturnedWithItsLegend) {
    const CallTree tree = threeStateTree();
    const QImage image = corvanecpplib::callTreePicture(tree);
    // Every call returned: no box on the path, the memo colour in the box and the legend.
    int path = 0;
    int memo = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y) | 0xFF000000;
            path += pixel == kPath ? 1 : 0;
            memo += pixel == kMemo ? 1 : 0;
        }
    }
    // The legend's swatch of the path colour is 12 x 12 pixels; no box adds to it.
    EXPECT_EQ(path, 144);
    EXPECT_GT(memo, 144 + 100 * 30 / 2);
    EXPECT_LE(image.width(), corvanecpplib::kCallPictureMostWidth);
    EXPECT_LE(image.height(), corvanecpplib::kCallPictureMostHeight);
}

DisasterTest lineOfThree() {
    std::ifstream in(testsupport::resPath("DisasterPlanning/line-of-three.dst"));
    return loadDisasterTest(in);
}

// A box shows its call in a few characters; the whole call is its tooltip.
TEST(CallTreePicture, TheSvgBoxShowsTheBriefCallAndItsTooltipTheWholeCall) {
    corvanecpplib::CallTreeBuilder builder;
    builder.open("cover(Inyo, {Kern, Napa}, 2)", 1, "Inyo");
    builder.close(corvanecpplib::CallKind::Success, "true", 2);
    std::ostringstream svg;
    corvanecpplib::writeCallTreeSvg(builder.finish(2, ""), svg);
    const std::string text = svg.str();
    EXPECT_NE(text.find("<title>step 1: cover(Inyo, {Kern, Napa}, 2) = true</title>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\">Inyo</text>"), std::string::npos) << text;
    EXPECT_EQ(text.find(">cover(Inyo"), std::string::npos) << text;
}

TEST(CallTreePicture, TheSvgHasEveryCallItsReasonAndItsMemoLine) {
    CoverageTrace coverage;
    Set<std::string> found;
    canBeMadeDisasterReady(lineOfThree().network, 1, found, &coverage);
    std::ostringstream svg;
    corvanecpplib::writeCallTreeSvg(coverageCallTree(coverage), svg);
    const std::string text = svg.str();
    const auto count = [&text](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos;
             at = text.find(what, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_EQ(count("<rect x="), 3u);  // A, A>cut, B>done
    EXPECT_EQ(count("<line "), 2u);    // from A to each child
    EXPECT_NE(text.find("<title>step 3: A&gt;cut = false (needs at least 1 more stockpile, 0 "
                        "left)</title>"),
              std::string::npos);
    EXPECT_NE(text.find("fill=\"#E08A00\""), std::string::npos);  // the cut's colour
    EXPECT_EQ(text.substr(text.size() - 7), "</svg>\n");

    std::ostringstream election;
    corvanecpplib::writeCallTreeSvg(threeStateTree(), election);
    EXPECT_EQ(election.str().find("stroke-dasharray") != std::string::npos, true);
    std::size_t rects = 0;
    for (std::size_t at = election.str().find("<rect x="); at != std::string::npos;
         at = election.str().find("<rect x=", at + 1)) {
        ++rects;
    }
    EXPECT_EQ(rects, 11u);
}

// Pixels within 24 of the colour in each of red, green and blue.
std::size_t pixelsNear(const QImage& image, QRgb color) {
    std::size_t n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += std::abs(qRed(p) - qRed(color)) <= 24 &&
                         std::abs(qGreen(p) - qGreen(color)) <= 24 &&
                         std::abs(qBlue(p) - qBlue(color)) <= 24
                     ? 1
                     : 0;
        }
    }
    return n;
}

TEST(CallTreePicture, ATraceCutAtItsLimitShowsItsOpenCallsGreyAndSaysItStopped) {
    const QRgb kUnfinished = qRgb(0x8B, 0x94, 0x9E);
    const QRgb kCutNote = qRgb(0xFF, 0xB0, 0x60);
    // Line of three at 2 is 6 steps; stopped after 4, A and A>C never return.
    for (const std::size_t limit : {std::size_t{4}, std::size_t{100}}) {
        SCOPED_TRACE(limit);
        CoverageTrace coverage(limit);
        Set<std::string> found;
        canBeMadeDisasterReady(lineOfThree().network, 2, found, &coverage);
        CallTreeView view(coverageCallTree(coverage), 640, 480);
        view.setStep(coverage.size());
        const QImage image = paintedAt(view, 640, 480);
        const bool cut = limit == 4;
        EXPECT_EQ(boxColor(image, view, 0), cut ? kUnfinished : kSuccess);
        EXPECT_EQ(boxColor(image, view, 1), cut ? kUnfinished : kSuccess);
        // "recording stopped at 4 steps" is written in the note's colour (its
        // letters' cores: their edges are blended into the background).
        EXPECT_EQ(pixelsNear(image, kCutNote) > 20, cut);
    }
}

TEST(CallTreePicture, SavedAsANameChosenBothFilesEndTheSameWay) {
    const testsupport::ScratchDir scratch("calltree-files");
    const std::string folder = scratch.path();
    const CallTree tree = threeStateTree();
    const struct {
        const char* chosen;
        const char* stem;
    } cases[] = {
        {"2016-calls.png", "2016"}, {"slides.svg", "slides"}, {"x", "x"}, {"a.b-calls.svg", "a.b"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        ASSERT_TRUE(corvanecpplib::saveCallTreeAs(tree, folder + "/" + c.chosen));
        const std::string stem = folder + "/" + c.stem;
        EXPECT_FALSE(QImage(QString::fromStdString(stem + "-calls.png")).isNull());
        std::ifstream svg(stem + "-calls.svg");
        std::string first;
        std::getline(svg, first);
        EXPECT_EQ(first.rfind("<?xml", 0), 0u);
    }
    EXPECT_FALSE(corvanecpplib::saveCallTreeAs(tree, folder + "/no-such-folder/x.png"));
}

// The step's call is scrolled back into view when a pan left it out; before the
// first call, the first call is.
TEST(CallTreePicture, TheStepsCallIsKeptInView) {
    CallTreeView view(threeStateTree(), 640, 480);
    const auto inView = [&view](std::uint32_t id) {
        const QPointF centre = view.centreOf(id);
        const corvanecpplib::CallTreeViewport port = view.viewport();
        return centre.x() >= 0 && centre.x() <= port.width && centre.y() >= 0 &&
               centre.y() <= port.height;
    };
    for (const std::size_t step : {std::size_t{18}, std::size_t{0}}) {
        SCOPED_TRACE(step);
        view.panBy(-3000, 2000);
        ASSERT_FALSE(inView(0));
        view.setStep(step);
        EXPECT_TRUE(inView(step == 0 ? 0 : 9));
    }
}

TEST(CallTreePicture, TheStatusLineNamesTheCallUnderThePointerWithACutsReason) {
    CoverageTrace coverage;
    Set<std::string> found;
    canBeMadeDisasterReady(lineOfThree().network, 1, found, &coverage);
    CallTreeView view(coverageCallTree(coverage), 640, 480);
    view.setStep(2);
    EXPECT_EQ(view.status(), "A (step 1)");
    const QPointF cut = view.centreOf(1);
    view.hover(cut.x(), cut.y());
    EXPECT_EQ(view.status(), "A>cut, cut: needs at least 1 more stockpile, 0 left (step 3)");
    view.setStep(6);
    EXPECT_EQ(view.status(),
              "A>cut = false, cut: needs at least 1 more stockpile, 0 left (step 3)");
    view.hover(-50, -50);
    EXPECT_EQ(view.status(), "A = true (step 1)");
}

}  // namespace
