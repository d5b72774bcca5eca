// The shared map window as the user sees it: pixels grabbed from the window after
// drawing a disaster map with stockpiles, after moving cities on and off the
// covered stack, and after drawing election years, checked at points worked out
// by hand and at points inside the state outlines.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>

#include "disaster/disastertest.h"
#include "disaster/disastervisualizer.h"
#include "disaster/mapscaling.h"
#include "election/electiondata.h"
#include "election/electionvisualizer.h"
#include "election/minimumvotes.h"
#include "election/stateshapes.h"
#include "errorcapture.h"
#include "graphics/gcompound.h"
#include "graphics/gpolygon.h"
#include "graphics/gwindow.h"
#include "mapwindow/mapwindow.h"
#include "testsupport.h"
#include "util/stringutils.h"

namespace {

const std::string kStockpile = "#FFCF60";
const std::string kCovered = "#FFFFFF";
const std::string kUnmarked = "#404040";
const std::string kBlack = "#000000";
const std::string kPlainRoad = "#808080";
const std::string kTopOfStack = "#6090FF";
const std::string kLowerOnStack = "#263966";
const std::string kOtherState = "#404040";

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

// Four towns in a row west to east, with a fifth off the road to the south east:
//   Aster - Birch - Cedar - Dahlia      Elm (no roads)
const std::string kRowMap =
    "Aster (0, 0): Birch\n"
    "Birch (2, 0): Aster, Cedar\n"
    "Cedar (4, 0): Birch, Dahlia\n"
    "Dahlia (6, 0): Cedar\n"
    "Elm (6, 3):\n"
    "Solution: 3\n";

// The towns' centres in the 962 by 700 window, worked out by hand. Inside the
// 60-pixel margins the drawing area is 842 by 580; the towns span 6 by 3 units, a
// ratio of 2, wider than 842 / 580, so the map is 842 wide and 421 high, centred
// vertically from y = 60 + (580 - 421) / 2 = 139.5. A town at (X, Y) is drawn at
// x = 60 + X * 842 / 6, y = 139.5 + Y * 421 / 3.
GPoint rowMapCentre(const std::string& city) {
    if (city == "Aster") {
        return GPoint(60, 139.5);
    }
    if (city == "Birch") {
        return GPoint(340.67, 139.5);  // 60 + 1684 / 6
    }
    if (city == "Cedar") {
        return GPoint(621.33, 139.5);  // 60 + 3368 / 6
    }
    if (city == "Dahlia") {
        return GPoint(902, 139.5);
    }
    return GPoint(902, 560.5);  // Elm: 139.5 + 1263 / 3
}

class DisasterMapPixels : public ::testing::Test {
  protected:
    void SetUp() override {
        map = parseMap(kRowMap);
        drawDisasterMap(map);
    }

    GPoint centre(const std::string& city) const { return rowMapCentre(city); }
    // The smallest red level in the box of the label drawn on the centre: near 0 for
    // a black label, at least 0xA0 for a light grey one (the discs are lighter).
    int darkestRedOfLabel(const QImage& image, const std::string& city) const {
        int darkest = 255;
        const int cx = static_cast<int>(centre(city).getX());
        const int cy = static_cast<int>(centre(city).getY());
        for (int x = cx - 12; x <= cx + 12; ++x) {
            for (int y = cy - 6; y <= cy + 6; ++y) {
                darkest = std::min(darkest, qRed(image.pixel(x, y)));
            }
        }
        return darkest;
    }
    // Inside the disc (radius 20), clear of the label drawn on the centre.
    std::string discColor(const QImage& image, const std::string& city) const {
        return colorAt(image, centre(city).getX(), centre(city).getY() - 14);
    }
    // Inside the ring (radii 20 to 30).
    std::string ringColor(const QImage& image, const std::string& city) const {
        return colorAt(image, centre(city).getX(), centre(city).getY() - 26);
    }

    DisasterTest map;
};

TEST_F(DisasterMapPixels, StockpilesColourTheirCityNeighboursAndRoads) {
    Set<std::string> stockpiles;
    stockpiles.add("Aster");
    markStockpiles(stockpiles, true);
    const QImage image = grabMapWindow();
    ASSERT_EQ(image.width(), kMapWindowWidth);
    ASSERT_EQ(image.height(), kMapWindowHeight);

    EXPECT_EQ(discColor(image, "Aster"), kStockpile);
    EXPECT_EQ(discColor(image, "Birch"), kCovered);
    EXPECT_EQ(discColor(image, "Cedar"), kUnmarked);
    EXPECT_EQ(discColor(image, "Elm"), kUnmarked);
    // Labels on the yellow and white discs are black; on the others light grey.
    EXPECT_LT(darkestRedOfLabel(image, "Aster"), 0x60);
    EXPECT_LT(darkestRedOfLabel(image, "Birch"), 0x60);
    EXPECT_GE(darkestRedOfLabel(image, "Dahlia"), 0x40);
    EXPECT_EQ(ringColor(image, "Aster"), kUnmarked);
    EXPECT_EQ(colorAt(image, 10, 10), kBlack);
    EXPECT_EQ(colorAt(image, centre("Elm").getX(), centre("Elm").getY() - 45), kBlack);

    // The road Aster-Birch touches the stockpile: yellow and three pixels wide, so
    // both rows next to its centre line are fully yellow. Birch-Cedar stays grey.
    const double midX = (centre("Aster").getX() + centre("Birch").getX()) / 2;
    const double roadY = std::trunc(centre("Aster").getY());
    EXPECT_EQ(colorAt(image, midX, roadY - 1), kStockpile);
    EXPECT_EQ(colorAt(image, midX, roadY), kStockpile);
    EXPECT_EQ(colorAt(image, midX, roadY - 3), kBlack);
    const double plainX = (centre("Birch").getX() + centre("Cedar").getX()) / 2;
    EXPECT_NE(colorAt(image, plainX, roadY - 1), kStockpile);
    EXPECT_EQ(colorAt(image, plainX, roadY - 3), kBlack);

    // Clearing the marks brings every city back to dark grey.
    markStockpiles(stockpiles, false);
    const QImage cleared = grabMapWindow();
    for (const std::string city : {"Aster", "Birch", "Cedar"}) {
        EXPECT_EQ(discColor(cleared, city), kUnmarked) << city;
    }
    EXPECT_NE(colorAt(cleared, midX, roadY - 1), kStockpile);
}

TEST_F(DisasterMapPixels, DrawingAnotherMapRemovesTheFirst) {
    Set<std::string> stockpiles;
    stockpiles.add("Cedar");
    markStockpiles(stockpiles, true);
    const GPoint oldCedar = centre("Cedar");
    const DisasterTest other = parseMap("Solo (0, 0):\nSolution: 1\n");
    drawDisasterMap(other);
    const QImage image = grabMapWindow();
    EXPECT_EQ(colorAt(image, oldCedar.getX(), oldCedar.getY() - 14), kBlack);
    // The lone city sits in the middle of the window.
    EXPECT_EQ(colorAt(image, kMapWindowWidth / 2, kMapWindowHeight / 2 - 14), kUnmarked);
}

TEST_F(DisasterMapPixels, CoveredStackShowsTopBrightAndBelowDark) {
    setTryingToCoverCity("Aster", true, false);
    setTryingToCoverCity("Cedar", true, true);
    QImage image = grabMapWindow();
    EXPECT_EQ(ringColor(image, "Aster"), kLowerOnStack);
    EXPECT_EQ(ringColor(image, "Cedar"), kTopOfStack);
    EXPECT_EQ(ringColor(image, "Birch"), kUnmarked);

    setTryingToCoverCity("Cedar", false, true);
    image = grabMapWindow();
    EXPECT_EQ(ringColor(image, "Aster"), kTopOfStack);
    EXPECT_EQ(ringColor(image, "Cedar"), kUnmarked);

    markStockpiles(Set<std::string>(), false);  // empties the stack
    EXPECT_EQ(ringColor(grabMapWindow(), "Aster"), kUnmarked);
}

// Letters only, as city names need: "Ca", "Cb", ... in base 26, all before "Hub"
// and "Zed" in the drawing order.
std::string generatedCity(int index) {
    std::string name;
    do {
        name.insert(name.begin(), static_cast<char>('a' + index % 26));
        index /= 26;
    } while (index > 0);
    return "C" + name;
}

// Drawn from generated maps with many roads at one city. The colours are read where
// no other shape can cover them: leaves all stand on one spot, and the city checked
// in the complete graph stands alone, away from the others.
class LargeMapPixels : public ::testing::Test {
  protected:
    void draw(const std::string& text) {
        map = parseMap(text);
        drawDisasterMap(map);
        scaling = MapScaling::fit(map.cityLocations, visualizerWindow()->getCanvasWidth(),
                                  visualizerWindow()->getCanvasHeight());
    }
    std::string discColor(const QImage& image, const std::string& city) const {
        const GPoint p = scaling.toWindowPoint(map.cityLocations.get(city));
        return colorAt(image, p.getX(), p.getY() - 14);
    }
    void mark(const std::string& city, bool value) {
        Set<std::string> cities;
        cities.add(city);
        markStockpiles(cities, value);
    }

    DisasterTest map;
    MapScaling scaling;
};

TEST_F(LargeMapPixels, StarOfTenThousandLeavesIsColouredThroughItsHub) {
    std::string text = "Hub (0, 0):";
    for (int i = 0; i < 10000; ++i) {
        text += (i == 0 ? " " : ", ") + generatedCity(i);
    }
    text += "\n";
    // The leaves stand on one spot, but for the last one, below them: a stockpile
    // leaf is drawn above the others, so the last leaf's colour is read apart.
    for (int i = 0; i < 10000; ++i) {
        text += generatedCity(i) + (i < 9999 ? " (10, 0):\n" : " (10, 10):\n");
    }
    draw(text + "Solution: 1\n");
    const std::string leaf = generatedCity(9999);
    const GPoint hub = scaling.toWindowPoint(map.cityLocations.get("Hub"));
    const GPoint leaves = scaling.toWindowPoint(map.cityLocations.get(leaf));
    const double midX = (hub.getX() + leaves.getX()) / 2;  // the leaves' column
    const double roadY = std::trunc(hub.getY());

    mark("Hub", true);
    QImage image = grabMapWindow();
    EXPECT_EQ(discColor(image, "Hub"), kStockpile);
    EXPECT_EQ(discColor(image, leaf), kCovered);
    EXPECT_EQ(colorAt(image, midX, roadY - 1), kStockpile);

    mark("Hub", false);
    image = grabMapWindow();
    EXPECT_EQ(discColor(image, "Hub"), kUnmarked);
    EXPECT_EQ(discColor(image, leaf), kUnmarked);
    EXPECT_NE(colorAt(image, midX, roadY - 1), kStockpile);

    // One leaf of the ten thousand covers the hub; the other leaves stay uncovered.
    setStockpileInCity(generatedCity(0), true, true);
    image = grabMapWindow();
    EXPECT_EQ(discColor(image, "Hub"), kCovered);
    EXPECT_EQ(discColor(image, leaf), kUnmarked);
    // Drawn above the 9,998 leaves on its spot.
    EXPECT_EQ(discColor(image, generatedCity(0)), kStockpile);
}

// Colours seen in a box of the picture, as "#RRGGBB" texts.
std::set<std::string> colorsIn(const QImage& image, int left, int top, int right, int bottom) {
    std::set<std::string> seen;
    for (int x = left; x <= right; ++x) {
        for (int y = top; y <= bottom; ++y) {
            seen.insert(colorAt(image, x, y));
        }
    }
    return seen;
}

// A map the size of the shipped ones is painted smooth: the edge of a grey road
// on black blends into shades between the two. Ten thousand roads fanning out of
// one hub are painted with hard edges: road grey and black, nothing between.
TEST_F(LargeMapPixels, SmallMapsAreSmoothAndHugeOnesHardEdged) {
    // Two cities joined by a slanting road: (0, 0) to (10, 7).
    draw("Near (0, 0): Far\nFar (10, 7): Near\nSolution: 1\n");
    const GPoint near = scaling.toWindowPoint(map.cityLocations.get("Near"));
    const GPoint far = scaling.toWindowPoint(map.cityLocations.get("Far"));
    const int midX = static_cast<int>((near.getX() + far.getX()) / 2);
    const int midY = static_cast<int>((near.getY() + far.getY()) / 2);
    std::set<std::string> seen =
        colorsIn(grabMapWindow(), midX - 20, midY - 20, midX + 20, midY + 20);
    EXPECT_TRUE(seen.count(kBlack) == 1 && seen.size() > 2) << seen.size() << " colours";

    // Ten thousand leaves on ten spots in a column east of the hub, a thousand on
    // each: ten distinct roads, far apart halfway between the hub and the column.
    std::string text = "Hub (0, 0):";
    for (int i = 0; i < 10000; ++i) {
        text += (i == 0 ? " " : ", ") + generatedCity(i);
    }
    text += "\n";
    for (int i = 0; i < 10000; ++i) {
        text += generatedCity(i) + " (1000, " + std::to_string((i % 10 - 5) * 100) + "):\n";
    }
    draw(text + "Solution: 1\n");
    const GPoint hub = scaling.toWindowPoint(map.cityLocations.get("Hub"));
    const GPoint column = scaling.toWindowPoint(map.cityLocations.get(generatedCity(5)));
    // Halfway out, clear of every ring, disc and label: roads and black only.
    const int x = static_cast<int>((hub.getX() + column.getX()) / 2);
    const int y = static_cast<int>(hub.getY());
    seen = colorsIn(grabMapWindow(), x - 10, y - 40, x + 10, y + 40);
    EXPECT_EQ(seen, (std::set<std::string>{kBlack, kPlainRoad}));
}

TEST_F(LargeMapPixels, CompleteGraphOfFourHundredFiftyCities) {
    // 449 cities on a grid in one corner, every one joined to every other, and Zed,
    // joined to them all, alone in the far corner.
    std::string text;
    for (int i = 0; i < 449; ++i) {
        text += generatedCity(i) + " (" + std::to_string(i % 30) + ", " + std::to_string(i / 30) +
                "): Zed";
        for (int j = i + 1; j < 449; ++j) {
            text += ", " + generatedCity(j);
        }
        text += "\n";
    }
    draw(text + "Zed (90, 60):\nSolution: 1\n");

    mark(generatedCity(0), true);
    EXPECT_EQ(discColor(grabMapWindow(), "Zed"), kCovered);
    mark(generatedCity(1), true);
    mark(generatedCity(0), false);
    EXPECT_EQ(discColor(grabMapWindow(), "Zed"), kCovered);  // still next to Cb
    mark(generatedCity(1), false);
    EXPECT_EQ(discColor(grabMapWindow(), "Zed"), kUnmarked);
    mark("Zed", true);
    EXPECT_EQ(discColor(grabMapWindow(), "Zed"), kStockpile);
}

// `grid` cities on a grid in one corner, every one joined to every other, and Zed,
// joined to them all, alone in the far corner: grid * (grid + 1) / 2 roads.
std::string completeGraphWithZed(int grid) {
    std::string text;
    for (int i = 0; i < grid; ++i) {
        text += generatedCity(i) + " (" + std::to_string(i % 30) + ", " + std::to_string(i / 30) +
                "): Zed";
        for (int j = i + 1; j < grid; ++j) {
            text += ", " + generatedCity(j);
        }
        text += "\n";
    }
    return text + "Zed (90, 60):\nSolution: 1\n";
}

// A line per road would cost far more than the road's few bytes in the file: past
// 100,000 roads they are left out and a white note in the top margin says so.
// 446 grid cities make 446 * 447 / 2 = 99,681 roads, drawn; 447 make
// 447 * 448 / 2 = 100,128, not drawn. The map (90 by 60 units) is 842 pixels wide
// and starts 69 pixels down, so the top 30 rows are clear of every ring.
TEST_F(LargeMapPixels, PastOneHundredThousandRoadsOnlyTheCitiesAreDrawn) {
    const auto fanColors = [this] {
        // Seven tenths of the way from the grid's middle (14.5, 7) to Zed (90, 60), where
        // the roads to Zed run close together, clear of every city.
        const GPoint p = scaling.toWindowPoint(GPoint(14.5 + 0.7 * 75.5, 7 + 0.7 * 53));
        const int x = static_cast<int>(p.getX());
        const int y = static_cast<int>(p.getY());
        return colorsIn(grabMapWindow(), x - 5, y - 5, x + 5, y + 5);
    };
    const int width = visualizerWindow()->getCanvasWidth();
    const auto noteColors = [width] {
        return colorsIn(grabMapWindow(), width / 2 - 100, 0, width / 2 + 100, 30);
    };

    draw(completeGraphWithZed(446));
    EXPECT_EQ(fanColors().count(kPlainRoad), 1u);
    EXPECT_EQ(noteColors(), std::set<std::string>{kBlack});

    draw(completeGraphWithZed(447));
    EXPECT_EQ(fanColors(), std::set<std::string>{kBlack});
    EXPECT_EQ(noteColors().count(kCovered), 1u);
    // The cities are still drawn and coloured through the roads not drawn.
    mark(generatedCity(0), true);
    EXPECT_EQ(discColor(grabMapWindow(), "Zed"), kCovered);
}

// Past 20,000 cities nothing of the map is drawn, only a white note in the middle.
TEST_F(LargeMapPixels, PastTwentyThousandCitiesOnlyANoteIsDrawn) {
    std::string text;
    for (int i = 0; i < 20001; ++i) {
        text += generatedCity(i) + (i % 2 == 0 ? " (0, 0):\n" : " (10, 10):\n");
    }
    draw(text + "Solution: 20001\n");
    const QImage image = grabMapWindow();
    EXPECT_EQ(discColor(image, generatedCity(0)), kBlack);
    EXPECT_EQ(discColor(image, generatedCity(1)), kBlack);
    const int width = visualizerWindow()->getCanvasWidth();
    const int height = visualizerWindow()->getCanvasHeight();
    EXPECT_EQ(colorsIn(image, width / 2 - 100, height / 2 - 12, width / 2 + 100, height / 2)
                  .count(kCovered),
              1u);
}

template <typename Fn>
std::string thrownText(Fn&& fn) {
    try {
        fn();
    } catch (const std::string& text) {
        return text;
    }
    return "<nothing thrown>";
}

TEST_F(DisasterMapPixels, ConsistencyErrorsReachTheCaller) {
    setTryingToCoverCity("Aster", true, false);
    setTryingToCoverCity("Birch", true, false);
    // Taking off a city that is not on top: the top is popped all the same.
    EXPECT_EQ(thrownText([] { setTryingToCoverCity("Aster", false, false); }),
              "Error: unexpected city being uncovered: Aster, expected (Birch)");
    // Aster is still on the stack; Birch is marked as being covered but no longer
    // on it, so recolouring Birch (a neighbour of Cedar) fails.
    setTryingToCoverCity("Aster", false, false);
    EXPECT_EQ(thrownText([] { setStockpileInCity("Cedar", true, true); }),
              "Trying to color covered city (Birch) that is not in covered stack");
    // The GUI thread was not left stuck: the window still draws.
    drawDisasterMap(map);
    EXPECT_EQ(discColor(grabMapWindow(), "Birch"), kUnmarked);
}

double distanceToEdges(const GCompound* state, double x, double y) {
    double nearest = 1e9;
    for (int i = 0; i < state->getElementCount(); ++i) {
        const Vector<GPoint> v = dynamic_cast<const GPolygon*>(state->getElement(i))->getVertices();
        for (int k = 0; k < v.size(); ++k) {
            const GPoint a = v[k];
            const GPoint b = v[(k + 1) % v.size()];
            const double dx = b.getX() - a.getX();
            const double dy = b.getY() - a.getY();
            const double len2 = dx * dx + dy * dy;
            double t = len2 == 0 ? 0 : ((x - a.getX()) * dx + (y - a.getY()) * dy) / len2;
            t = std::max(0.0, std::min(1.0, t));
            nearest =
                std::min(nearest, std::hypot(x - (a.getX() + t * dx), y - (a.getY() + t * dy)));
        }
    }
    return nearest;
}

// A point well inside a state: of a grid over its largest part, the point inside
// it that lies farthest from the state's outline, away from the figures at the top
// right, and inside no other state drawn. Returns its distance to the outline, or
// 0 when there is no such point.
double interiorPoint(const std::string& state, const Vector<std::string>& drawn, GPoint& best) {
    const GCompound* compound = stateShapes().get(state);
    const GPolygon* largest = nullptr;
    double largestArea = -1;
    for (int i = 0; i < compound->getElementCount(); ++i) {
        const auto* polygon = dynamic_cast<const GPolygon*>(compound->getElement(i));
        const double area = polygon->getWidth() * polygon->getHeight();
        if (area > largestArea) {
            largestArea = area;
            largest = polygon;
        }
    }
    double bestClearance = 0;
    const double step = 3;
    const GRectangle box = largest->getBounds();
    for (double x = box.getX(); x < box.getX() + box.getWidth(); x += step) {
        for (double y = box.getY(); y < box.getY() + box.getHeight(); y += step) {
            if (!largest->contains(x, y) || (x >= 400 && y <= 125)) {
                continue;
            }
            const double clearance = distanceToEdges(compound, x, y);
            if (clearance > bestClearance) {
                bestClearance = clearance;
                best = GPoint(x, y);
            }
        }
    }
    for (const std::string& other : drawn) {
        if (other != state && stateShapes().get(other)->contains(best.getX(), best.getY())) {
            return 0;
        }
    }
    return bestClearance;
}

void checkElectionYear(int year) {
    const ElectionData data = loadElectionData(year, false);
    const MinInfo best = minimumVotesToWin(data);
    drawElectionMap(data, best.statesUsed, year, totalPopularVotes(data.states),
                    best.popularVotesNeeded);
    const QImage image = grabMapWindow();
    Set<std::string> carried;
    for (const State& state : best.statesUsed) {
        carried.add(state.name);
    }
    Vector<std::string> drawn;
    for (const State& state : data.states) {
        drawn.add(state.name);
    }
    int checked = 0;
    for (const State& state : data.states) {
        GPoint point;
        // Too small to hold a pixel clear of its outline: nothing to check.
        if (interiorPoint(state.name, drawn, point) < 3) {
            continue;
        }
        const std::string want = carried.contains(state.name) ? kStockpile : kOtherState;
        EXPECT_EQ(colorAt(image, point.getX(), point.getY()), want)
            << year << " " << state.name << " at " << point;
        ++checked;
    }
    // The outlines: brown about a carried state, near black about the others (the
    // colours stay set on the shared outline shapes).
    for (const State& state : data.states) {
        const std::string outline = carried.contains(state.name) ? "#806030" : "#202020";
        const GCompound* shape = stateShapes().get(state.name);
        for (int i = 0; i < shape->getElementCount(); ++i) {
            EXPECT_EQ(toUpperCase(shape->getElement(i)->getColor()), outline)
                << year << " " << state.name;
        }
    }
    EXPECT_GT(checked, data.states.size() * 3 / 4) << year;
    // The Pacific west of Mexico stays black.
    // (-130, 25): x = 50 * 962 / 115 = 418.26, y = 47 * 700 / 55 = 598.18.
    EXPECT_EQ(colorAt(image, 418, 598), kBlack);
}

// The election tests read the shipped data and shape files, which the loaders
// find under the working directory.
class ShippedData : public ::testing::Test {
  private:
    testsupport::InResourceFolder inResources_;
};

using ElectionMapPixels = ShippedData;
using StateShapesTest = ShippedData;

TEST_F(ElectionMapPixels, CarriedStatesGoldOthersDarkGray) {
    checkElectionYear(2016);
    checkElectionYear(1828);
}

// The rows of the figure line whose baseline is at y (lines 30 pixels apart).
QImage figureLine(const QImage& image, int baseline) {
    return image.copy(QRect(0, baseline - 23, image.width(), 29));
}

// The figure lines read "Year: ...", "Popular Votes Cast: <total>" and
// "Minimum to Win:     <minimum>" (baselines 50, 80, 110). Drawn with the same
// number of digits, a line changes exactly when the number it shows changes.
TEST_F(ElectionMapPixels, FigureLinesShowTheTotalThenTheMinimum) {
    const ElectionData data = loadElectionData(2016, false);
    auto draw = [&](int total, int minimum) {
        drawElectionMap(data, Vector<State>(), 2016, total, minimum);
        return grabMapWindow();
    };
    const QImage a = draw(9876543, 1234567);
    const QImage otherMinimum = draw(9876543, 7654321);
    const QImage otherTotal = draw(5555555, 1234567);
    EXPECT_TRUE(figureLine(a, 80) == figureLine(otherMinimum, 80)) << "total line";
    EXPECT_FALSE(figureLine(a, 110) == figureLine(otherMinimum, 110)) << "minimum line";
    EXPECT_FALSE(figureLine(a, 80) == figureLine(otherTotal, 80)) << "total line";
    EXPECT_TRUE(figureLine(a, 110) == figureLine(otherTotal, 110)) << "minimum line";
    EXPECT_TRUE(figureLine(a, 50) == figureLine(otherTotal, 50)) << "year line";
}

TEST_F(ElectionMapPixels, StateWithoutOutlineIsReported) {
    ElectionData data = loadElectionData(2016, false);
    data.states.add(State{"Atlantis", 3, 1000});
    // With drawing off too: the program's text does not depend on the maps.
    for (const bool drawing : {true, false}) {
        setMapDrawingEnabled(drawing);
        EXPECT_EQ(errorMessageOf([&] { drawElectionMap(data, Vector<State>(), 2016, 1, 1); }),
                  "State not found: Atlantis")
            << "drawing " << drawing;
    }
    setMapDrawingEnabled(true);
}

TEST_F(StateShapesTest, ReadsNamesPolygonsAndProjectedVertices) {
    loadStateShapes();  // so the shipped file is not read on top of these later
    std::istringstream in(
        "Test Alpha\n"
        "2\n"
        "polygon one\n"
        "-95 40\n"
        "-94 40\n"
        "-94 41\n"
        "\n"
        "polygon two\n"
        "-90 30\n"
        "-89 30\n"
        "\n"
        "Test Beta\r\n"
        " 1 \n"
        "only\n"
        "-100 35");
    readStateShapes(in);
    ASSERT_TRUE(stateShapes().containsKey("Test Alpha"));
    const GCompound* alpha = stateShapes().get("Test Alpha");
    ASSERT_EQ(alpha->getElementCount(), 2);
    const auto* first = dynamic_cast<const GPolygon*>(alpha->getElement(0));
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getVertexCount(), 3);
    EXPECT_EQ(first->getVertex(0), GPoint(85.0 * 962 / 115, (1 - 23.0 / 55) * 700));
    EXPECT_EQ(dynamic_cast<const GPolygon*>(alpha->getElement(1))->getVertexCount(), 2);
    // Name lines are taken whole but for a carriage return before the line feed.
    EXPECT_FALSE(stateShapes().containsKey("Test Beta\r"));
    ASSERT_TRUE(stateShapes().containsKey("Test Beta"));
    EXPECT_EQ(dynamic_cast<const GPolygon*>(stateShapes().get("Test Beta")->getElement(0))
                  ->getVertexCount(),
              1);
}

// A set of the caller's gets the states and owns their shapes; the process's own set
// is left as it was.
TEST_F(StateShapesTest, ASetOfOnesOwnHoldsWhatIsReadIntoIt) {
    std::istringstream in("Test Gamma\n1\nhead\n-95 40\n-94 40\n");
    StateShapeSet own;
    readStateShapes(in, "gamma.txt", own);
    ASSERT_TRUE(own.byName.containsKey("Test Gamma"));
    EXPECT_EQ(own.byName.get("Test Gamma")->getElementCount(), 1);
    EXPECT_EQ(own.owned.size(), 2u);  // the state and its one outline
    EXPECT_FALSE(stateShapes().containsKey("Test Gamma"));
}

TEST_F(StateShapesTest, ACountIsNotTrustedBeyondTheFile) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Alabama\n2147483647\n", "Line 2: too many outlines for one state: the limit is 10,000."},
        {"Short\n3\nhead\n-95 40\n\n", "Line 5: the file ends after 1 of the 3 outlines of Short."},
        {"Bare\n2\n", "Line 2: the file ends after 0 of the 2 outlines of Bare."},
    };
    for (const auto& [text, message] : cases) {
        std::istringstream in(text);
        EXPECT_EQ(errorMessageOf([&] { readStateShapes(in); }), message) << text;
    }
}

// A file saved with CR LF line ends reads as with LF alone: the same names, outlines
// and vertices.
TEST_F(StateShapesTest, CrLfLineEndsReadAsLf) {
    loadStateShapes();
    std::istringstream in(
        "Crlf Gamma\r\n1\r\nhead\r\n-95 40\r\n-94 40\r\n-94 41\r\n\r\n"
        "Crlf Delta\r\n1\r\nhead\r\n-90 30\r\n-89 30\r\n");
    EXPECT_EQ(errorMessageOf([&] { readStateShapes(in, "borders.txt"); }), "<no error>");
    ASSERT_TRUE(stateShapes().containsKey("Crlf Gamma"));
    ASSERT_TRUE(stateShapes().containsKey("Crlf Delta"));
    const auto* gamma =
        dynamic_cast<const GPolygon*>(stateShapes().get("Crlf Gamma")->getElement(0));
    ASSERT_NE(gamma, nullptr);
    ASSERT_EQ(gamma->getVertexCount(), 3);
    EXPECT_EQ(gamma->getVertex(2), GPoint(86.0 * 962 / 115, (1 - 24.0 / 55) * 700));
    EXPECT_EQ(dynamic_cast<const GPolygon*>(stateShapes().get("Crlf Delta")->getElement(0))
                  ->getVertexCount(),
              2);
}

// Every error of a named outline file ends with a line naming the file and the line.
TEST_F(StateShapesTest, ErrorsNameTheFileAndTheLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Minus\n-5\n", "Line 2: a negative count of outlines: -5.\nIn file borders.txt, line 2."},
        {"One Field\n1\nhead\n-95\n",
         "Line 4: a vertex should be \"LONGITUDE LATITUDE\", not \"-95\".\n"
         "In file borders.txt, line 4."},
        {"Three Fields\r\n1\r\nhead\r\n-95 40 7\r\n",
         "Line 4: a vertex should be \"LONGITUDE LATITUDE\", not \"-95 40 7\".\n"
         "In file borders.txt, line 4."},
        {"Alabama\n2147483647\n",
         "Line 2: too many outlines for one state: the limit is 10,000.\n"
         "In file borders.txt, line 2."},
        {"Bad Count\nmany\n",
         "stringToInteger: Illegal integer format: \"many\"\nIn file borders.txt, line 2."},
        {"Short\n3\nhead\n-95 40\n\n",
         "Line 5: the file ends after 1 of the 3 outlines of Short.\n"
         "In file borders.txt, line 5."},
    };
    for (const auto& [text, message] : cases) {
        std::istringstream in(text);
        EXPECT_EQ(errorMessageOf([&] { readStateShapes(in, "borders.txt"); }), message) << text;
    }
}

TEST_F(StateShapesTest, MalformedLinesRaiseTheConversionMessages) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Bad Count\nmany\n", "stringToInteger: Illegal integer format: \"many\""},
        {"Bad Vertex\n1\nhead\n-95\n",
         "Line 4: a vertex should be \"LONGITUDE LATITUDE\", not \"-95\"."},
        {"Bad Number\n1\nhead\n-95 north\n", "stringToReal: Illegal floating-point format (north)"},
    };
    for (const auto& [text, message] : cases) {
        std::istringstream in(text);
        EXPECT_EQ(errorMessageOf([&] { readStateShapes(in); }), message) << text;
    }
}

}  // namespace
