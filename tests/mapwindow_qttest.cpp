// The map window as a person handles it: it comes back when a new map or year is
// drawn after it was closed or minimised, it is titled after what it shows, it
// keeps its 962 by 700 drawing, an empty map says so, chosen cities are drawn above
// their neighbours, and pointing at a city names it in the status line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMouseEvent>
#include <QWidget>
#include <cstdio>
#include <sstream>
#include <string>

#include "disaster/disastertest.h"
#include "disaster/disastervisualizer.h"
#include "disaster/mapscaling.h"
#include "election/electiondata.h"
#include "election/electionvisualizer.h"
#include "election/minimumvotes.h"
#include "graphics/gcanvas.h"
#include "graphics/gwindow.h"
#include "mapwindow/mapwindow.h"
#include "system/gthread.h"
#include "testsupport.h"

namespace {

const std::string kStockpile = "#FFCF60";
const std::string kBlack = "#000000";
const std::string kTopOfStack = "#6090FF";

std::string colorAt(const QImage& image, double x, double y) {
    const QRgb rgb = image.pixel(static_cast<int>(x), static_cast<int>(y));
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", qRed(rgb), qGreen(rgb), qBlue(rgb));
    return text;
}

DisasterTest parseMap(const std::string& text) {
    std::istringstream in(text);
    return loadDisasterTest(in);
}

GPoint centreOf(const DisasterTest& map, const std::string& city) {
    const MapScaling scaling =
        MapScaling::fit(map.cityLocations, kMapWindowWidth, kMapWindowHeight);
    return scaling.toWindowPoint(map.cityLocations.get(city));
}

// Aster and Birch lie 8.4 pixels apart once Far stretches the map to the window:
// their discs (radius 20) and rings (radius 30) overlap almost wholly.
const std::string kCrowdedMap =
    "Aster (0, 0): Birch\n"
    "Birch (1, 0): Aster\n"
    "Far (100, 0):\n"
    "Solution: 2\n";

// Three towns far apart on a road, and one with a long name off the road.
const std::string kSpreadMap =
    "Aster (0, 0): Birch\n"
    "Birch (2, 0): Aster, Cedar\n"
    "Cedar (4, 0): Birch\n"
    "Salt Lake City (4, 3):\n"
    "Solution: 2\n";

void drawYear(int year) {
    const ElectionData data = loadElectionData(year, false);
    const MinInfo best = minimumVotesToWin(data);
    drawElectionMap(data, best.statesUsed, year, totalPopularVotes(data.states),
                    best.popularVotesNeeded);
}

void drawMap(const std::string& text) {
    drawDisasterMap(parseMap(text));
}

// The election years are read from the shipped data, which the loaders find under
// the working directory.
class MapWindow : public ::testing::Test {
  private:
    testsupport::InResourceFolder inResources_;
};

struct WindowState {
    bool visible;
    bool minimised;
};

WindowState windowState() {
    GWindow* const window = visualizerWindow();
    return {window->isVisible(), window->isMinimized()};
}

TEST_F(MapWindow, ANewMapOrYearShowsTheWindowAgainAfterCloseOrMinimise) {
    struct Case {
        const char* what;
        void (*hide)();
        void (*draw)();
    };
    const Case cases[] = {
        {"closed, new map", [] { visualizerWindow()->close(); }, [] { drawMap(kSpreadMap); }},
        {"minimised, new map", [] { visualizerWindow()->minimize(); },
         [] { drawMap(kCrowdedMap); }},
        {"closed, new year", [] { visualizerWindow()->close(); }, [] { drawYear(2016); }},
        {"minimised, new year", [] { visualizerWindow()->minimize(); }, [] { drawYear(1960); }},
    };
    for (const Case& c : cases) {
        drawMap(kSpreadMap);
        c.hide();
        ASSERT_TRUE(testsupport::waitUntil([] {
            const WindowState s = windowState();
            return !s.visible || s.minimised;
        })) << c.what;
        c.draw();
        const WindowState after = windowState();
        EXPECT_TRUE(after.visible) << c.what;
        EXPECT_FALSE(after.minimised) << c.what;
    }
}

TEST_F(MapWindow, TitleNamesWhatItShows) {
    nameDisasterMap("utah-counties", "utah-counties.dst");
    drawMap(kSpreadMap);
    EXPECT_EQ(visualizerWindow()->getTitle(), "Disaster Preparation: utah-counties.dst");
    drawYear(2016);
    EXPECT_EQ(visualizerWindow()->getTitle(), "Election of 2016");
    nameDisasterMap("disaster-map");
}

TEST_F(MapWindow, KeepsItsDrawingSizeWhenAskedToResize) {
    drawMap(kSpreadMap);
    GWindow* const window = visualizerWindow();
    // The frame holds the drawing and the status line under it, and no more: a
    // larger frame would show white margins, a smaller one would crop the map.
    QSize frame;
    QSize canvas;
    const auto sizes = [window, &frame, &canvas] {
        frame = window->getWidget()->size();
        canvas = window->getCanvas()->getWidget()->size();
    };
    GThread::runOnQtGuiThread(sizes);
    const QSize before = frame;
    EXPECT_EQ(canvas, QSize(kMapWindowWidth, kMapWindowHeight));
    EXPECT_EQ(before.width(), kMapWindowWidth);
    for (const QSize& asked : {QSize(1300, 1000), QSize(400, 300)}) {
        GThread::runOnQtGuiThread([window, asked] { window->getWidget()->resize(asked); });
        GThread::runOnQtGuiThread(sizes);
        EXPECT_EQ(frame, before) << asked.width() << "x" << asked.height();
        EXPECT_EQ(canvas, QSize(kMapWindowWidth, kMapWindowHeight));
    }
    const QImage image = grabMapWindow();
    EXPECT_EQ(image.size(), QSize(kMapWindowWidth, kMapWindowHeight));
}

TEST_F(MapWindow, AnEmptyMapSaysSo) {
    drawMap("Solution: 0\n");
    const QImage image = grabMapWindow();
    // The note is drawn in white across the middle of the otherwise black window.
    int lit = 0;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = kMapWindowHeight / 2 - 20; y < kMapWindowHeight / 2 + 10; ++y) {
            lit += colorAt(image, x, y) != kBlack ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 50);
    std::string text;
    GWindow* const window = visualizerWindow();
    GThread::runOnQtGuiThread([window, &text] {
        GCanvas* const canvas = window->getCanvas();
        for (int i = 0; i < canvas->getElementCount(); ++i) {
            text += canvas->getElement(i)->toString();
        }
    });
    EXPECT_NE(text.find("This map has no cities."), std::string::npos) << text;
    // A map with cities has no such note.
    drawMap(kSpreadMap);
    text.clear();
    GThread::runOnQtGuiThread([window, &text] {
        GCanvas* const canvas = window->getCanvas();
        for (int i = 0; i < canvas->getElementCount(); ++i) {
            text += canvas->getElement(i)->toString();
        }
    });
    EXPECT_EQ(text.find("This map has no cities."), std::string::npos);
}

TEST_F(MapWindow, ChosenCitiesAreDrawnAboveTheirNeighbours) {
    const DisasterTest map = parseMap(kCrowdedMap);
    drawDisasterMap(map);
    const GPoint aster = centreOf(map, "Aster");
    const GPoint birch = centreOf(map, "Birch");
    ASSERT_LT(birch.getX() - aster.getX(), 10);
    // Above the labels, inside both discs: Birch's disc was drawn after Aster's.
    const double midX = (aster.getX() + birch.getX()) / 2;
    markStockpiles(Set<std::string>{"Aster"}, true);
    EXPECT_EQ(colorAt(grabMapWindow(), midX, aster.getY() - 14), kStockpile);

    // Left of Aster, in its ring and in Birch's ring, outside both discs.
    drawDisasterMap(map);
    setTryingToCoverCity("Aster", true, true);
    EXPECT_EQ(colorAt(grabMapWindow(), aster.getX() - 23, aster.getY()), kTopOfStack);
    setTryingToCoverCity("Aster", false, true);
}

std::string statusAfterPointingAt(double x, double y) {
    GWindow* const window = visualizerWindow();
    GThread::runOnQtGuiThread([window, x, y] {
        QWidget* const canvas = window->getCanvas()->getWidget();
        const QPointF at(x, y);
        QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at.toPoint()), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
    });
    return mapStatusText();
}

TEST_F(MapWindow, PointingAtACityNamesItAndItsStateUnderTheMap) {
    const DisasterTest map = parseMap(kSpreadMap);
    drawDisasterMap(map);
    markStockpiles(Set<std::string>{"Birch"}, true);
    const GPoint aster = centreOf(map, "Aster");
    const GPoint birch = centreOf(map, "Birch");
    const GPoint lake = centreOf(map, "Salt Lake City");
    struct Case {
        double x;
        double y;
        std::string status;
    };
    const Case cases[] = {
        {birch.getX(), birch.getY(), "Birch: stockpile"},
        {aster.getX() + 25, aster.getY(), "Aster: covered"},  // on the ring's edge
        {lake.getX(), lake.getY() - 10, "Salt Lake City: uncovered"},
        {(aster.getX() + birch.getX()) / 2, aster.getY() + 100, ""},  // open ground
    };
    for (const Case& c : cases) {
        EXPECT_EQ(statusAfterPointingAt(c.x, c.y), c.status) << c.x << "," << c.y;
    }
    // The status follows the drawing: a new map starts with no stockpiles.
    drawDisasterMap(map);
    EXPECT_EQ(statusAfterPointingAt(birch.getX(), birch.getY()), "Birch: uncovered");
    drawYear(2016);
    EXPECT_EQ(statusAfterPointingAt(birch.getX(), birch.getY()), "");
}

}  // namespace
