// Shapes without a screen: geometry, containment, bounds, transforms, color storage,
// string forms, argument checks, and compound membership and stacking order.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "errorcapture.h"
#include "graphics/garc.h"
#include "graphics/gcompound.h"
#include "graphics/gline.h"
#include "graphics/goval.h"
#include "graphics/gpolygon.h"
#include "graphics/grect.h"
#include "graphics/groundrect.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

void expectRect(const GRectangle& expected, const GRectangle& actual) {
    // The tolerance absorbs the rounding of sines and cosines in arc and polygon bounds. The
    // actual rectangle is printed on failure, so one failing number can be seen in context.
    EXPECT_NEAR(expected.getX(), actual.getX(), 1e-9) << actual;
    EXPECT_NEAR(expected.getY(), actual.getY(), 1e-9) << actual;
    EXPECT_NEAR(expected.getWidth(), actual.getWidth(), 1e-9) << actual;
    EXPECT_NEAR(expected.getHeight(), actual.getHeight(), 1e-9) << actual;
}

// ---- geometry -------------------------------------------------------------------

TEST(GObjectGeometry, DerivedEdgesAndCenters) {
    GRect rect(10, 20, 30, 40);
    // Right is 10 + 30 and bottom is 20 + 40. The center adds half the size to the location: 10 +
    // 15 and 20 + 20.
    EXPECT_EQ(40, rect.getRightX());
    EXPECT_EQ(60, rect.getBottomY());
    EXPECT_EQ(GPoint(25, 40), rect.getCenterLocation());
    EXPECT_EQ(GPoint(40, 60), rect.getBottomRightLocation());
    EXPECT_EQ(GDimension(30, 40), rect.getSize());
    expectRect(GRectangle(10, 20, 30, 40), rect.getBounds());
}

TEST(GObjectGeometry, LocationSettersKeepWhatTheyDoNotName) {
    struct Case {
        std::string name;
        std::function<void(GObject&)> change;
        GPoint location;
    };
    // The table holds the location expected from a start at (10, 20) with size 30 by 40. Centering
    // on (100, 100) subtracts half the size and gives (85, 80). Putting the bottom right corner
    // there subtracts the full size and gives (70, 60). Setters for one axis leave the other at
    // its starting value.
    const std::vector<Case> cases = {
        {"setLocation", [](GObject& o) { o.setLocation(GPoint(1, 2)); }, {1, 2}},
        {"setX", [](GObject& o) { o.setX(7); }, {7, 20}},
        {"setY", [](GObject& o) { o.setY(7); }, {10, 7}},
        {"move", [](GObject& o) { o.move(-4, 5); }, {6, 25}},
        {"setCenterLocation", [](GObject& o) { o.setCenterLocation(100, 100); }, {85, 80}},
        {"setCenterX", [](GObject& o) { o.setCenterX(100); }, {85, 20}},
        {"setCenterY", [](GObject& o) { o.setCenterY(100); }, {10, 80}},
        {"setBottomRightLocation",
         [](GObject& o) { o.setBottomRightLocation(100, 100); },
         {70, 60}},
        {"setRightX", [](GObject& o) { o.setRightX(100); }, {70, 20}},
        {"setBottomY", [](GObject& o) { o.setBottomY(100); }, {10, 60}},
    };
    for (const Case& c : cases) {
        // A new rectangle for each case, so one setter's result cannot carry over into the next.
        GRect rect(10, 20, 30, 40);
        c.change(rect);
        EXPECT_EQ(c.location, rect.getLocation()) << c.name;
        // Placing a shape by its center or its right edge must move it, not stretch it.
        EXPECT_EQ(GDimension(30, 40), rect.getSize()) << c.name;
    }
}

TEST(GObjectGeometry, SizeSettersKeepTheOtherDimension) {
    GOval oval(1, 2, 30, 40);
    // Width and height are changed one at a time, so a setter that reset the other dimension would
    // show at once.
    oval.setWidth(5);
    EXPECT_EQ(GDimension(5, 40), oval.getSize());
    oval.setHeight(6);
    EXPECT_EQ(GDimension(5, 6), oval.getSize());
    oval.setBounds(GRectangle(7, 8, 9, 10));
    expectRect(GRectangle(7, 8, 9, 10), oval.getBounds());
}

TEST(GObjectTransform, SetSizeRefusedWhileTransformed) {
    const std::string message = "GObject::setSize: Object has been transformed";
    GRect rect(0, 0, 10, 10);
    rect.rotate(45);
    EXPECT_TRUE(rect.isTransformed());
    // The size is refused while a transform is in force. The width setter answers with the text of
    // setSize, so callers see one message for both.
    EXPECT_EQ(message, errorMessageOf([&] { rect.setSize(20, 20); }));
    EXPECT_EQ(message, errorMessageOf([&] { rect.setWidth(20); }));
    // setBounds does not check.
    rect.setBounds(1, 1, 5, 5);
    // The rectangle is still rotated by 45 degrees here, yet its bounds are the plain rectangle
    // that was set: the transform does not enter into them.
    expectRect(GRectangle(1, 1, 5, 5), rect.getBounds());
    rect.resetTransform();
    EXPECT_FALSE(rect.isTransformed());
    // The marker text is what errorMessageOf gives for a call that raises nothing. Once the
    // transform is reset, sizes can be set again.
    EXPECT_EQ("<no error>", errorMessageOf([&] { rect.setSize(20, 30); }));
    EXPECT_EQ(GDimension(20, 30), rect.getSize());

    GOval oval(10, 10);
    // Scaling counts as a transform just as rotation does, and the overload taking a GDimension is
    // refused as well.
    oval.scale(2);
    EXPECT_TRUE(oval.isTransformed());
    EXPECT_EQ(message, errorMessageOf([&] { oval.setSize(GDimension(1, 1)); }));
}

// ---- lines ----------------------------------------------------------------------

TEST(GLine, ExtentBoundsAndEndPoints) {
    // This line runs up and to the left. Its bounds start at the smaller coordinates, (4, 2), and
    // its width and height are the absolute differences 6 and 8, while the start point stays (10,
    // 10).
    GLine line(10, 10, 4, 2);
    expectRect(GRectangle(4, 2, 6, 8), line.getBounds());
    EXPECT_EQ(6, line.getWidth());
    EXPECT_EQ(8, line.getHeight());
    EXPECT_EQ(GPoint(10, 10), line.getStartPoint());
    EXPECT_EQ(GPoint(4, 2), line.getEndPoint());

    // Setting one end must leave the other where it is, so the extent changes with it.
    line.setEndPoint(20, 30);
    EXPECT_EQ(GPoint(10, 10), line.getStartPoint());
    EXPECT_EQ(GPoint(20, 30), line.getEndPoint());
    line.setStartPoint(0, 5);
    EXPECT_EQ(GPoint(0, 5), line.getStartPoint());
    EXPECT_EQ(GPoint(20, 30), line.getEndPoint());
    // Moving shifts both ends by the same amount, unlike setStartPoint, which left the end at (20,
    // 30).
    line.move(1, 1);
    EXPECT_EQ(GPoint(21, 31), line.getEndPoint());
}

TEST(GLine, ContainsPointsWithinOneAndAHalfPixels) {
    // A 3-4-5 line: the unit normal is (0.8, -0.6).
    GLine line(0, 0, 30, 40);
    // Gives the point at a fraction of the line's length, pushed sideways by a signed distance.
    // For example off(0.5, 1.4) is (15 + 1.12, 20 - 0.84) = (16.12, 19.16), exactly 1.4 from the
    // line.
    const auto off = [](double along, double distance) {
        return GPoint(30 * along + 0.8 * distance, 40 * along - 0.6 * distance);
    };
    struct Case {
        GPoint point;
        bool inside;
    };
    // Distances of 1.4 and 1.6 bracket the limit of 1.5 on both sides of the line. The two points
    // with negative x lie before the start, where the distance to the end point counts. The point
    // (30, 0) lies inside the bounds but 24 away from the line.
    const std::vector<Case> cases = {
        {off(0.5, 1.4), true},   {off(0.5, -1.4), true},   {off(0.5, 1.6), false},
        {off(0.5, -1.6), false}, {off(0.0, 0.0), true},    {off(1.0, 0.0), true},
        {GPoint(-1.4, 0), true}, {GPoint(-1.6, 0), false}, {GPoint(30, 0), false},
        {off(0.25, 1.0), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.inside, line.contains(c.point)) << c.point;
    }

    // A line of no length has no direction, so the distance to the single point decides. (6, 6) is
    // 1.41 away and inside, and (6.1, 6.1) is 1.56 away and outside.
    GLine dot(5, 5, 5, 5);
    EXPECT_TRUE(dot.contains(5, 5));
    EXPECT_TRUE(dot.contains(5, 6.4));
    EXPECT_TRUE(dot.contains(6, 6));
    EXPECT_FALSE(dot.contains(5, 6.6));
    EXPECT_FALSE(dot.contains(6.1, 6.1));
}

// ---- ovals, round rectangles, arcs ----------------------------------------------

TEST(GOval, ContainsTheInscribedEllipse) {
    GOval oval(0, 0, 20, 10);
    struct Case {
        double x, y;
        bool inside;
    };
    // The center is (10, 5) with radii 10 and 5. (17, 8) gives 0.49 + 0.36 = 0.85 and is inside,
    // and (18, 8.5) gives 0.64 + 0.49 = 1.13 and is outside. The extreme points give exactly 1 and
    // count as inside.
    const std::vector<Case> cases = {
        {10, 5, true},  {0, 5, true},     {20, 5, true}, {10, 0, true},    {1, 1, false},
        {19, 9, false}, {-0.1, 5, false}, {17, 8, true}, {18, 8.5, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.inside, oval.contains(c.x, c.y)) << c.x << "," << c.y;
    }
    // An oval without width or height contains nothing, not even points on the segment it has
    // shrunk to. The ellipse formula would divide by zero here.
    EXPECT_FALSE(GOval(0, 0, 0, 10).contains(0, 5));
    EXPECT_FALSE(GOval(0, 0, 10, 0).contains(5, 0));
}

TEST(GRoundRect, CornersAreCutAway) {
    GRoundRect rect(0, 0, 100, 50, 20);
    struct Case {
        double x, y;
        bool inside;
    };
    // A corner of 20 means a radius of 10. (3, 3) is 7 and 7 away from the corner's center (10,
    // 10), and 98 is below 100, so it is inside. (2, 2) gives 128 and is outside. The opposite
    // corner is tested likewise with (97, 47) and (98, 48). The right edge at x = 100 does not
    // belong to the shape.
    const std::vector<Case> cases = {
        {10, 10, true},  {3, 3, true},    {2, 2, false},  {0.5, 0.5, false}, {50, 0.5, true},
        {0.5, 25, true}, {98, 48, false}, {97, 47, true}, {100, 25, false},  {-1, 25, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.inside, rect.contains(c.x, c.y)) << c.x << "," << c.y;
    }
    // Without rounding the corner points belong to it like to a rectangle.
    EXPECT_TRUE(GRoundRect(0, 0, 10, 10, 0).contains(0, 0));
    EXPECT_EQ(20, rect.getCorner());
    // The corner's radius is now 2, so (1, 1) is 1 and 1 away from its center and inside. With the
    // corner of 20 the same point gave 81 + 81 against 100.
    rect.setCorner(4);
    EXPECT_TRUE(rect.contains(1, 1));
}

TEST(GRoundRect, EachSideClampsItsOwnCornerSize) {
    // A corner of 40 on a rectangle 10 wide is 10 wide and 40 tall: the width clamps only the
    // corner's width, and the height (100) leaves its height alone. The same turned sideways.
    struct Case {
        double width, height, x, y;
        bool inside;
    };
    // In the first case (1, 5) gives 0.64 + 0.5625, more than 1, and is outside. Had the height
    // been clamped to 10 along with the width, the corner would be a circle of radius 5 around (5,
    // 5) and the point would be inside, so this row tells the two rules apart.
    const std::vector<Case> cases = {
        // ellipse centred at (5, 20), radii 5 and 20: (1, 5) lies outside it, (4, 15) inside
        {10, 100, 1, 5, false},
        {10, 100, 4, 15, true},
        // ellipse centred at (20, 5), radii 20 and 5
        {100, 10, 5, 1, false},
        {100, 10, 15, 4, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.inside, GRoundRect(0, 0, c.width, c.height, 40).contains(c.x, c.y))
            << c.width << "x" << c.height << " at " << c.x << "," << c.y;
    }
}

TEST(GArc, ContainsAngleNormalizesAndWraps) {
    struct Case {
        double start, sweep, angle;
        bool on;
    };
    // Both ends of the sweep count. A range past 360 wraps: 350 with sweep 20 ends at 370, so 5 is
    // on it as 365. A negative sweep runs backwards, so 90 with -90 covers 0 to 90. The angle -300
    // is the same as 60, the start 400 the same as 40, and a sweep of 360 or more in either
    // direction covers any angle.
    const std::vector<Case> cases = {
        {0, 90, 45, true},    {0, 90, 90, true},     {0, 90, 0, true},     {0, 90, 91, false},
        {0, 90, 359, false},  {350, 20, 5, true},    {350, 20, 355, true}, {350, 20, 340, false},
        {90, -90, 45, true},  {90, -90, 100, false}, {0, 90, -300, true},  {0, 90, -30, false},
        {-30, 60, 340, true}, {45, 360, 200, true},  {10, -400, 0, true},  {400, 30, 50, true},
        {400, 30, 30, false},
    };
    for (const Case& c : cases) {
        GArc arc(0, 0, 10, 10, c.start, c.sweep);
        EXPECT_EQ(c.on, arc.containsAngle(c.angle))
            << "start " << c.start << " sweep " << c.sweep << " angle " << c.angle;
    }
}

TEST(GArc, UnfilledContainsItsCurveFilledItsSector) {
    GArc arc(0, 0, 100, 100, 0, 90);
    // Gives the point at an angle and a distance from the ellipse's center (50, 50). The sine is
    // subtracted because y grows downward while angles run counterclockwise.
    const auto at = [](double degrees, double radius) {
        const double a = degrees * kPi / 180;
        return GPoint(50 + radius * std::cos(a), 50 - radius * std::sin(a));
    };
    // Unfilled, the arc is hit near its curve alone. Radius 51 is still close enough, 53 is not,
    // and neither is 25, which lies inside the sector. At 135 degrees the point is on the ellipse
    // but outside the sweep.
    EXPECT_TRUE(arc.contains(at(45, 50)));
    EXPECT_TRUE(arc.contains(at(45, 51)));
    EXPECT_FALSE(arc.contains(at(45, 53)));
    EXPECT_FALSE(arc.contains(at(45, 25)));
    EXPECT_FALSE(arc.contains(at(135, 50)));

    arc.setFilled(true);
    EXPECT_TRUE(arc.contains(at(45, 25)));
    EXPECT_TRUE(arc.contains(at(10, 49)));
    // Radius 51 was a hit while the arc was unfilled. The tolerance belongs to the curve, and the
    // filled sector ends at the ellipse itself.
    EXPECT_FALSE(arc.contains(at(45, 51)));
    // The distance from the center fits, so it is the angle that rules this point out.
    EXPECT_FALSE(arc.contains(at(200, 25)));
}

TEST(GArc, FullSweepContainsTheWholeRingWhateverTheStart) {
    // The starts include a negative angle and one beyond a full turn. With a sweep of 360 none of
    // them may open a gap where the ring begins and ends.
    for (double start : {0.0, 123.0, -45.0, 720.0}) {
        GArc arc(0, 0, 100, 100, start, 360);
        for (int degrees = 0; degrees < 360; degrees += 15) {
            const double a = degrees * kPi / 180;
            EXPECT_TRUE(arc.contains(50 + 50 * std::cos(a), 50 - 50 * std::sin(a)))
                << "start " << start << " at " << degrees;
        }
    }
}

TEST(GArc, EndPointsAndBounds) {
    GArc arc(0, 0, 100, 100, 30, 60);
    // The arc starts at 30 degrees, where y is 50 - 50 * 0.5 = 25, and ends at 30 + 60 = 90
    // degrees, the top of the circle at (50, 0).
    const GPoint start = arc.getStartPoint();
    EXPECT_NEAR(50 + 50 * std::cos(kPi / 6), start.getX(), 1e-9);
    EXPECT_NEAR(25, start.getY(), 1e-9);
    EXPECT_NEAR(50, arc.getEndPoint().getX(), 1e-9);
    EXPECT_NEAR(0, arc.getEndPoint().getY(), 1e-9);

    // The cosine of 30 degrees puts the start at x = 93.3, which is the right edge. The unfilled
    // box holds the curve alone: from x = 50 to there, and from y = 0 to 25.
    const double right = 50 + 50 * std::cos(kPi / 6);
    expectRect(GRectangle(50, 0, right - 50, 25), arc.getBounds());
    arc.setFilled(true);  // the center joins the box
    // The center (50, 50) pulls the bottom from 25 down to 50. The width stays, because x = 50 was
    // already the left edge.
    expectRect(GRectangle(50, 0, right - 50, 50), arc.getBounds());

    // Half an ellipse through the 180-degree extreme.
    expectRect(GRectangle(0, 0, 50, 100), GArc(0, 0, 100, 100, 90, 180).getBounds());
    // A full turn passes the extremes on all four sides, so the bounds equal the frame, including
    // its offset of (10, 20).
    expectRect(GRectangle(10, 20, 100, 50), GArc(10, 20, 100, 50, 0, 360).getBounds());
    // The frame stays the ellipse's rectangle.
    expectRect(GRectangle(0, 0, 100, 100), arc.getFrameRectangle());
    // The frame is set as a whole, location and size together.
    arc.setFrameRectangle(1, 2, 3, 4);
    expectRect(GRectangle(1, 2, 3, 4), arc.getFrameRectangle());
}

// ---- polygons ---------------------------------------------------------------------

TEST(GPolygon, ContainsByTheOddEvenRule) {
    GPolygon triangle;
    // The last vertex repeats the first. It adds an edge of no length, which must not upset the
    // count of crossings, and it is kept, so the vertex count is 4. The inside is where y is
    // smaller than x: (8, 2) is in and (2, 8) is out.
    triangle.addVertices({GPoint(0, 0), GPoint(10, 0), GPoint(10, 10), GPoint(0, 0)});
    EXPECT_TRUE(triangle.contains(8, 2));
    EXPECT_FALSE(triangle.contains(2, 8));
    EXPECT_EQ(10, triangle.getWidth());
    EXPECT_EQ(10, triangle.getHeight());
    EXPECT_EQ(4, triangle.getVertexCount());

    // A five-pointed star drawn in one stroke: its inner pentagon is crossed twice.
    GPolygon star;
    for (int k = 0; k < 5; ++k) {
        // Each corner is two fifths of a turn after the one before, so the edges cross each other.
        // The first one is the tip at (50, 10), and (50, 15) lies just below it.
        const double a = (90 + 144 * k) * kPi / 180;
        star.addVertex(50 + 40 * std::cos(a), 50 - 40 * std::sin(a));
    }
    EXPECT_FALSE(star.contains(50, 50));
    EXPECT_TRUE(star.contains(50, 15));
    EXPECT_FALSE(star.contains(5, 5));

    GPolygon single;
    single.addVertex(1, 1);
    // A single vertex encloses no area, so even the vertex itself is not contained.
    EXPECT_FALSE(single.contains(1, 1));
}

TEST(GPolygon, EdgesAndPolarEdgesFollowTheCurrentPoint) {
    GPolygon polygon;
    polygon.addVertex(10, 10);
    // An edge is an offset from the last vertex, so (10, 10) plus (20, 0) gives (30, 10).
    polygon.addEdge(20, 0);
    // The flat list is read in pairs of dx and dy. (0, 20) leads to (30, 30), and (-20, 0) leads
    // to (10, 30).
    polygon.addEdges({0.0, 20.0, -20.0, 0.0});
    // Ninety degrees points up, so y shrinks by 10, from (10, 30) to (10, 20). The call returns
    // the new vertex.
    const GPoint polar = polygon.addPolarEdge(10, 90);
    EXPECT_NEAR(10, polar.getX(), 1e-9);
    EXPECT_NEAR(20, polar.getY(), 1e-9);
    const Vector<GPoint> vertices = polygon.getVertices();
    // The test stops on a wrong count, because the vertices are then read by index.
    ASSERT_EQ(5, vertices.size());
    EXPECT_EQ(GPoint(30, 10), vertices[1]);
    EXPECT_EQ(GPoint(30, 30), vertices[2]);
    EXPECT_EQ(GPoint(10, 30), vertices[3]);
    polygon.setVertex(0, GPoint(0, 0));
    EXPECT_EQ(GPoint(0, 0), polygon.getVertex(0));
    // Replacing the first vertex (10, 10) with (0, 0) stretches the bounds to the origin, so they
    // follow edits as well as additions.
    expectRect(GRectangle(0, 0, 30, 30), polygon.getBounds());
    polygon.clear();
    EXPECT_EQ(0, polygon.getVertexCount());

    GPolygon flat;
    // A plain list of numbers is read in pairs here too, this time as x and y of the vertices, so
    // vertex 1 is (3, 4).
    flat.addVertices({1.0, 2.0, 3.0, 4.0});
    EXPECT_EQ(GPoint(3, 4), flat.getVertex(1));
}

TEST(GPolygon, MovingCarriesBoundsAndContainmentAlong) {
    GPolygon polygon{GPoint(2, 3), GPoint(12, 3), GPoint(7, 13)};
    expectRect(GRectangle(2, 3, 10, 10), polygon.getBounds());
    EXPECT_TRUE(polygon.contains(7, 6));
    // Containment has to follow the move as well as the bounds: (107, 56) is the old inside point
    // (7, 6) shifted by (100, 50), and the old place is empty afterwards.
    polygon.move(100, 50);
    expectRect(GRectangle(102, 53, 10, 10), polygon.getBounds());
    EXPECT_TRUE(polygon.contains(107, 56));
    EXPECT_FALSE(polygon.contains(7, 6));

    GPolygon empty;
    empty.setLocation(5, 6);
    // Without vertices the bounds shrink to the location itself, with no width and no height.
    expectRect(GRectangle(5, 6, 0, 0), empty.getBounds());
}

// ---- colors, opacity, string forms ---------------------------------------------------

TEST(GObjectColor, StoresTextAndValue) {
    struct Case {
        std::string name;
        std::function<void(GObject&)> set;
        std::string text;
        int value;
    };
    // A color that has a name is stored under it, in lower case and without spaces, whether it
    // came as a number, as components or as hex. Other six-digit hex is stored in capitals, and an
    // eight-digit form with alpha stays as written. The value 0x80FF0000 does not fit a positive
    // int, so the expected number is cast and is negative.
    const std::vector<Case> cases = {
        {"packed red", [](GObject& o) { o.setColor(0xFF0000); }, "red", 0xFF0000},
        {"name in capitals", [](GObject& o) { o.setColor("Red"); }, "red", 0xFF0000},
        {"spaced name", [](GObject& o) { o.setColor("Light Gray"); }, "lightgray", 0xBFBFBF},
        {"components", [](GObject& o) { o.setColor(255, 0, 255); }, "purple", 0xFF00FF},
        {"lower-case hex", [](GObject& o) { o.setColor("#ffcf60"); }, "#FFCF60", 0xFFCF60},
        {"hex of a name", [](GObject& o) { o.setColor("#0000ff"); }, "blue", 0x0000FF},
        {"alpha form kept", [](GObject& o) { o.setColor("#80ff0000"); }, "#80ff0000",
         static_cast<int>(0x80FF0000u)},
        {"foreground", [](GObject& o) { o.setForeground("green"); }, "green", 0x00FF00},
    };
    for (const Case& c : cases) {
        // A new rectangle for each case, so a setter that stored nothing would be noticed instead
        // of showing the previous color.
        GRect rect(10, 10);
        c.set(rect);
        EXPECT_EQ(c.text, rect.getColor()) << c.name;
        EXPECT_EQ(c.value, rect.getColorInt()) << c.name;
    }
}

TEST(GObjectColor, FillColorTextDecidesFilling) {
    GOval oval(10, 10);
    oval.setFillColor(0x00FF00);
    EXPECT_FALSE(oval.isFilled());  // the packed form leaves the flag alone
    EXPECT_EQ("green", oval.getFillColor());
    oval.setFillColor("#ffcf60");
    // Unlike the packed form, a fill color given as text turns the flag on.
    EXPECT_TRUE(oval.isFilled());
    EXPECT_EQ("#FFCF60", oval.getFillColor());
    oval.setFillColor("#40ffcf60");
    EXPECT_EQ("#40ffcf60", oval.getFillColor());
    // With an alpha of 0x40 the packed value still fits a positive int, so no cast is needed.
    EXPECT_EQ(0x40FFCF60, oval.getFillColorInt());
    oval.setFillColor("");
    EXPECT_FALSE(oval.isFilled());
    EXPECT_EQ("", oval.getFillColor());
}

TEST(GObjectColor, BadColorsRaise) {
    GRect rect(10, 10);
    // An unknown name and malformed hex have separate messages, and both quote the text as it was
    // given.
    EXPECT_EQ("GColor::convertColorToRGB: Undefined color - \"chartreuse\"",
              errorMessageOf([&] { rect.setColor("chartreuse"); }));
    EXPECT_EQ("GColor::convertColorToRGB: Illegal color - \"#12345G\"",
              errorMessageOf([&] { rect.setFillColor("#12345G"); }));
    // Components are checked one by one against both limits: 256 is just above the range, and -1
    // below is just under it.
    EXPECT_EQ("GColor::convertRGBToColor: invalid RGB value (must be 0-255)",
              errorMessageOf([&] { rect.setColor(256, 0, 0); }));
    EXPECT_EQ("GColor::convertRGBToColor: invalid RGB value (must be 0-255)",
              errorMessageOf([&] { rect.setFillColor(0, -1, 0); }));
    EXPECT_EQ("", rect.getColor());  // nothing stored by a failed call
}

TEST(GObjectStyle, OpacityIsCheckedBetweenZeroAndOne) {
    GRect rect(10, 10);
    EXPECT_EQ(
        "GObject::setOpacity:  value must be between 0.000000 and 1.000000 (inclusive) but was "
        "1.500000",
        errorMessageOf([&] { rect.setOpacity(1.5); }));
    EXPECT_EQ(
        "GObject::setOpacity:  value must be between 0.000000 and 1.000000 (inclusive) but was "
        "-0.100000",
        errorMessageOf([&] { rect.setOpacity(-0.1); }));
    // The limits themselves are valid, as the message's "inclusive" says.
    rect.setOpacity(0);
    EXPECT_EQ(0, rect.getOpacity());
    rect.setOpacity(1);
    EXPECT_EQ(1, rect.getOpacity());
}

TEST(GObjectString, FormsOfEachKind) {
    GOval oval(10, 20, 30, 40);
    oval.setFilled(true);
    oval.setColor("red");
    oval.setFillColor("red");

    // The string form of a line shows a width and height of zero and the end point as x2 and y2,
    // although getWidth and getHeight report the real extent.
    GLine line(10, 10, 4, 2);

    GArc arc(0, 0, 100, 50, 45, 270.5);

    GRoundRect round(1, 2, 3, 4, 5);
    // A line width of 2 appears in the text. The rectangle below sets its width to 1 and nothing
    // is printed for it, so the default is left out.
    round.setLineWidth(2);

    GPolygon polygon{GPoint(0, 0), GPoint(1, 0), GPoint(0, 1)};
    // Visibility is printed for a hidden shape and is absent from the other forms in the table.
    polygon.setVisible(false);

    GRect rect(0.5, 0, 1, 2);
    rect.setColor("#ffcf60");
    // Alpha text keeps its own spelling in the output, while the six-digit color above comes out
    // in capitals.
    rect.setFillColor("#80FF0000");
    rect.setFont("Serif-14");
    rect.setLineWidth(1);

    GCompound compound;
    compound.add(&rect);

    struct Case {
        const GObject* shape;
        std::string text;
    };
    // The common part prints coordinates with six decimals, and the extras of lines and arcs use
    // the short form, as in 270.5. Color, font and line width appear when they differ from the
    // default. A polygon shows no size and only its vertex count, and a compound does not list its
    // members.
    const std::vector<Case> cases = {
        {&oval, "GOval(x=10.000000,y=20.000000,w=30.000000,h=40.000000,color=red,fillColor=red)"},
        {&line, "GLine(x=10.000000,y=10.000000,w=0.000000,h=0.000000,x2=4 y2=2)"},
        {&arc, "GArc(x=0.000000,y=0.000000,w=100.000000,h=50.000000, start=45 sweep=270.5)"},
        {&round,
         "GRoundRect(x=1.000000,y=2.000000,w=3.000000,h=4.000000,lineWidth=2.000000,"
         "corner=5.000000)"},
        {&polygon,
         "GPolygon(x=0.000000,y=0.000000,w=0.000000,h=0.000000,visible=false,vertices=3)"},
        {&rect,
         "GRect(x=0.500000,y=0.000000,w=1.000000,h=2.000000,color=#FFCF60,fillColor=#80FF0000,"
         "font=Serif-14)"},
        {&compound, "GCompound(...)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, c.shape->toString());
    }
    // The compound was declared after the rectangle and goes first, but the link is undone
    // explicitly.
    compound.remove(&rect);
}

// ---- argument checks ----------------------------------------------------------------

TEST(ShapeArgumentChecks, ExactMessages) {
    GRoundRect round(10, 10, 1);
    GCompound compound;
    GRect rect(1, 1);
    struct Case {
        std::function<void()> call;
        std::string message;
    };
    // The texts are compared exactly, including the two spaces after the colon in the checks of
    // values. The message about self-containment has one space.
    const std::vector<Case> cases = {
        {[] { GRoundRect(10, 10, -1); },
         "GRoundRect::constructor:  corner must be non-negative but was -1.000000"},
        {[] { GRoundRect(0, 0, 10, 10, -0.5); },
         "GRoundRect::constructor:  corner must be non-negative but was -0.500000"},
        {[&] { round.setCorner(-2); },
         "GRoundRect::setCorner:  corner must be non-negative but was -2.000000"},
        {[&] { compound.add(nullptr); }, "GCompound::add:  value must be non-null"},
        {[&] { compound.add(nullptr, 1, 2); }, "GCompound::add:  value must be non-null"},
        {[&] { compound.remove(nullptr); }, "GCompound::remove:  value must be non-null"},
        {[&] { compound.sendToFront(nullptr); }, "GCompound::sendToFront:  value must be non-null"},
        {[&] { compound.sendToBack(nullptr); }, "GCompound::sendToBack:  value must be non-null"},
        {[&] { compound.sendForward(nullptr); }, "GCompound::sendForward:  value must be non-null"},
        {[&] { compound.sendBackward(nullptr); },
         "GCompound::sendBackward:  value must be non-null"},
        {[&] { compound.add(&compound); }, "GCompound::add: a compound cannot contain itself"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.message, errorMessageOf(c.call));
    }
    // A refused call changes nothing: the corner is still 1, and the compound took in neither null
    // nor itself.
    EXPECT_EQ(1, round.getCorner());
    EXPECT_TRUE(compound.isEmpty());
}

// ---- compounds ----------------------------------------------------------------------

TEST(GCompound, MembershipAndParents) {
    GCompound compound;
    GRect a(0, 0, 10, 10);
    GOval b(5, 5, 10, 10);
    compound.add(&a);
    // Adding a member again is no error and does not list it twice.
    compound.add(&a);
    EXPECT_EQ(1, compound.getElementCount());
    EXPECT_EQ(&compound, a.getParent());
    // This form of add also moves the shape to the given location, replacing its (5, 5).
    compound.add(&b, 30, 40);
    EXPECT_EQ(GPoint(30, 40), b.getLocation());
    EXPECT_EQ(&b, compound.getElement(1));

    GOval stranger(1, 1);
    // Removing a shape that is not a member does nothing, and the count stays at 2.
    compound.remove(&stranger);
    EXPECT_EQ(2, compound.getElementCount());
    compound.remove(&a);
    EXPECT_EQ(nullptr, a.getParent());
    // The remaining members close up, so the shape at index 1 moves to index 0.
    EXPECT_EQ(&b, compound.getElement(0));
    compound.removeAll();
    EXPECT_TRUE(compound.isEmpty());
    EXPECT_EQ(nullptr, b.getParent());

    // A compound cannot go inside one of its own members either.
    GCompound inner;
    // With inner inside compound, the reverse would form a cycle, and anything that walks the
    // members, such as drawing, would not come to an end.
    compound.add(&inner);
    EXPECT_EQ("GCompound::add: a compound cannot contain itself",
              errorMessageOf([&] { inner.add(&compound); }));
    compound.remove(&inner);
}

TEST(GCompound, StackingOrder) {
    using Op = void (GCompound::*)(GObject*);
    struct Case {
        std::string name;
        Op op;
        int shape;  // 0..2 members a, b, c; 3 a stranger
        std::string order;
    };
    // The order is written from back to front and starts as "abc". Front and back move a shape all
    // the way, so a sent to the front gives "bca". Forward and backward swap it with one neighbor,
    // so a sent forward gives "bac". A shape already at the end it is sent to, or one that is not
    // a member, leaves the order alone.
    const std::vector<Case> cases = {
        {"front of first", &GCompound::sendToFront, 0, "bca"},
        {"front of last", &GCompound::sendToFront, 2, "abc"},
        {"back of last", &GCompound::sendToBack, 2, "cab"},
        {"back of first", &GCompound::sendToBack, 0, "abc"},
        {"forward of first", &GCompound::sendForward, 0, "bac"},
        {"forward of middle", &GCompound::sendForward, 1, "acb"},
        {"forward of last", &GCompound::sendForward, 2, "abc"},
        {"backward of last", &GCompound::sendBackward, 2, "acb"},
        {"backward of first", &GCompound::sendBackward, 0, "abc"},
        {"stranger", &GCompound::sendToBack, 3, "abc"},
    };
    for (const Case& c : cases) {
        GRect a(1, 1), b(1, 1), c3(1, 1), stranger(1, 1);
        // The case's number picks a shape here. The last entry is not added to the compound.
        GObject* shapes[] = {&a, &b, &c3, &stranger};
        GCompound compound;
        compound.add(&a);
        compound.add(&b);
        compound.add(&c3);
        (compound.*c.op)(shapes[c.shape]);
        std::string order;
        for (int i = 0; i < compound.getElementCount(); ++i) {
            GObject* member = compound.getElement(i);
            // Members are told apart by address, because the four rectangles are otherwise
            // identical.
            order += member == &a ? 'a' : member == &b ? 'b' : 'c';
        }
        EXPECT_EQ(c.order, order) << c.name;
        compound.removeAll();
    }
}

TEST(GCompound, ElementAtBoundsAndContainmentFollowTheLocation) {
    GCompound empty;
    // An empty compound has an inverted rectangle: the minimum is 1e20 and the maximum -1e20, so
    // the size is -2e20. Callers must expect negative sizes here, not zero.
    expectRect(GRectangle(1e20, 1e20, -2e20, -2e20), empty.getBounds());

    GCompound compound;
    GRect under(10, 10, 20, 20);
    GOval over(15, 15, 20, 20);
    GRect beside(40, 5, 10, 10);
    compound.add(&under);
    compound.add(&over);
    compound.add(&beside);
    // The union runs from x = 10 to 50 and from y = 5 to 35. The left edge comes from the first
    // shape, the top and the right from the third, and the bottom from the oval.
    expectRect(GRectangle(10, 5, 40, 30), compound.getBounds());
    EXPECT_EQ(&under, compound.getElementAt(25, 25));  // both contain it: the first added
    // x = 32 is past the first shape's right edge at 30 but 7 from the oval's center at (25, 25),
    // within its radius of 10.
    EXPECT_EQ(&over, compound.getElementAt(32, 25));
    EXPECT_EQ(nullptr, compound.getElementAt(5, 5));
    EXPECT_TRUE(compound.contains(45, 10));

    compound.move(100, 0);
    expectRect(GRectangle(110, 5, 40, 30), compound.getBounds());
    // Points are given in the coordinates outside the compound. Its offset of 100 is taken off
    // first, so (125, 25) is looked up as (25, 25) and finds the same shape as before.
    EXPECT_EQ(&under, compound.getElementAt(125, 25));
    EXPECT_EQ(nullptr, compound.getElementAt(25, 25));
    EXPECT_TRUE(compound.contains(145, 10));
    EXPECT_FALSE(compound.contains(45, 10));
    // The members keep their own coordinates.
    EXPECT_EQ(GPoint(10, 10), under.getLocation());
    compound.removeAll();
}

TEST(GCompound, DestroyingAMemberOrTheCompoundLeavesNoDanglingPointer) {
    GCompound compound;
    GRect kept(1, 1);
    compound.add(&kept);
    {
        // The oval ends with this block while it is still a member. Its destructor has to take it
        // out of the compound, which holds no more than its address.
        GOval gone(1, 1);
        compound.add(&gone);
        EXPECT_EQ(2, compound.getElementCount());
    }
    EXPECT_EQ(1, compound.getElementCount());
    EXPECT_EQ(&kept, compound.getElement(0));

    GRect survivor(0, 0, 5, 5);
    {
        GCompound group;
        group.add(&survivor);
        // Here both directions are tested at once: the dying group must leave its own parent and
        // also release its member, which lives on.
        compound.add(&group);
    }
    EXPECT_EQ(nullptr, survivor.getParent());
    EXPECT_EQ(1, compound.getElementCount());
    survivor.setColor("red");  // repaints through no parent at all
    EXPECT_EQ("red", survivor.getColor());

    // A shape added to a second compound leaves the first: once destroyed, neither
    // holds it.
    GCompound face;
    {
        GOval head(1, 1);
        face.add(&head);
        // Adding to a second compound takes the shape out of the first, so it has one parent at a
        // time and its destructor has a single place to clear.
        compound.add(&head);
        EXPECT_EQ(0, face.getElementCount());
        EXPECT_EQ(&compound, head.getParent());
        EXPECT_EQ(&head, compound.getElement(1));
    }
    // A stale entry in the first compound would be a pointer to a destroyed shape. It is checked
    // again after the block for that reason.
    EXPECT_EQ(0, face.getElementCount());
    EXPECT_EQ(1, compound.getElementCount());
    compound.removeAll();
}

}  // namespace
