// The call stack panel of the replays: which lines it shows (cut to its width, a deep
// stack ending "..."), the same pixels as shapes and painted into the canvas, and the
// same look beside the map and beside the Schedule.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <string>
#include <vector>

#include "graphics/gcanvas.h"
#include "graphics/gwindow.h"
#include "mapwindow/mapwindow.h"
#include "system/gthread.h"
#include "watch/callpanel.h"
#include "watch/replay.h"
#include "watch/schedulewindow.h"

namespace {

const double kLine = 15;  // pixels from one call's baseline to the next

std::vector<std::string> callsNamed(int count) {
    std::vector<std::string> calls;
    for (int i = 0; i < count; ++i) {
        calls.push_back("call " + std::to_string(i + 1));
    }
    return calls;
}

std::vector<std::string> linesFor(const GRectangle& area, const std::vector<std::string>& calls) {
    CallPanel panel(area);
    GThread::runOnQtGuiThread([&panel, &calls] { panel.setCalls(calls); });
    return panel.lines();
}

// A window of `width` by `height`, black, repainting only when asked.
struct BlackWindow {
    GWindow window;
    BlackWindow(double width, double height) : window(width, height, false) {
        window.setAutoRepaint(false);
        window.setColor("#000000");
        window.fillRect(0, 0, width, height);
    }
};

// Pixels of the call colour #C0D0FF, or of it blended into black at the glyphs' edges
// (blue well above red), in the rectangle from (left, top) to (right, bottom), both
// excluded. White or grey text has none.
int callInk(const QImage& image, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, image.width()); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qBlue(pixel) >= qRed(pixel) + 0x20 && qGreen(pixel) > qRed(pixel)) {
                ++count;
            }
        }
    }
    return count;
}

QImage cropped(const QImage& image, int left, int top, int width, int height) {
    return image.copy(left, top, width, height).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// A panel 5 lines tall: as many calls as fit, else the first 4 and "..."; a long call
// is cut and ends "..."; a panel too low for a line shows none.
TEST(CallPanelLines, AsManyCallsAsFitThenAnEllipsis) {
    const GRectangle fiveLines(10, 10, 300, 5 * kLine);
    const std::vector<std::string> six = callsNamed(6);
    const struct {
        GRectangle area;
        std::vector<std::string> calls;
        std::vector<std::string> lines;
        const char* what;
    } cases[] = {
        {fiveLines, {}, {}, "no calls"},
        {fiveLines, callsNamed(2), callsNamed(2), "two calls"},
        {fiveLines, callsNamed(5), callsNamed(5), "as many calls as lines"},
        {fiveLines, six, {"call 1", "call 2", "call 3", "call 4", "..."}, "one call too many"},
        {GRectangle(10, 10, 300, kLine - 1), callsNamed(1), {}, "lower than a line"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.lines, linesFor(c.area, c.calls)) << c.what;
    }
    const std::vector<std::string> cut = linesFor(fiveLines, {std::string(200, 'x'), "short"});
    ASSERT_EQ(2u, cut.size());
    EXPECT_EQ("...", cut[0].substr(cut[0].size() - 3));
    EXPECT_GT(cut[0].size(), 10u);
    EXPECT_LT(cut[0].size(), 200u);
    EXPECT_EQ("short", cut[1]);
}

// Shown as shapes (the map window) or painted into the canvas (the Schedule), the
// panel is the same pixels: each call in the call colour on its own line, one line
// apart from the panel's top, a long call stopping at the panel's right edge.
TEST(CallPanelPixels, ShapesAndPaintedLinesLookTheSameAndKeepToThePanel) {
    const GRectangle area(20, 10, 200, 4 * kLine);
    const std::vector<std::string> calls = {"cover A", "cover B", std::string(100, 'W')};
    BlackWindow asShapes(300, 120);
    BlackWindow painted(300, 120);
    CallPanel shapes(area);
    CallPanel paint(area);
    GThread::runOnQtGuiThread([&] {
        shapes.setCalls(calls);
        shapes.addTo(&asShapes.window);
        paint.setCalls(calls);
        paint.drawInto(&painted.window);
    });
    asShapes.window.repaint();
    painted.window.repaint();
    const QImage image = grabCanvas(&painted.window);
    EXPECT_EQ(cropped(grabCanvas(&asShapes.window), 0, 0, 300, 120),
              cropped(image, 0, 0, 300, 120));

    for (int line = 0; line < 3; ++line) {
        const int baseline = static_cast<int>(area.getY() + kLine * (line + 1));
        EXPECT_GT(callInk(image, 20, baseline - 11, 220, baseline + 1), 20) << "line " << line + 1;
    }
    EXPECT_EQ(0, callInk(image, 0, 0, 20, 120)) << "left of the panel";
    EXPECT_EQ(0, callInk(image, 221, 0, 300, 120)) << "right of the panel";
    EXPECT_EQ(0, callInk(image, 0, static_cast<int>(area.getY() + 3 * kLine + 4), 300, 120))
        << "below the last call";
    shapes.removeFrom(&asShapes.window);
}

// The same calls beside the map and beside the Schedule are the same pixels, each
// from its panel's top left corner.
TEST(CallPanelPixels, BesideTheMapAndBesideTheScheduleTheCallsLookTheSame) {
    const std::vector<std::string> calls = {"cover C: stockpile in B", "cover A: try A"};
    clearVisualizerWindow();
    QImage map;
    {
        WatchOverlay overlay;
        overlay.show("Step 2 of 5", calls);
        repaintMapWindow("call-panel");
        map = grabMapWindow();
    }
    GWindow window(kScheduleWindowWidth, kScheduleWindowHeight, false);
    window.setAutoRepaint(false);
    ScheduleWindow schedule(&window, {{"Lee", 8}}, {{"Ann", 3}});
    schedule.show(SchedulePicture(), "Step 2 of 5", calls);
    const QImage beside = schedule.grab();

    // Panels from (962 + 8, 8) beside the map and (580, 30) beside the Schedule.
    const int height = 3 * static_cast<int>(kLine);
    const QImage onMap = cropped(map, kMapWindowWidth + 8, 8 + 2, 340, height);
    const QImage onSchedule = cropped(beside, 580, 30 + 2, 340, height);
    EXPECT_GT(callInk(onMap, 0, 0, 340, height), 100);
    EXPECT_EQ(onMap, onSchedule);
}
