// Shapes painted offscreen through their own draw, pixels read back; text metrics;
// images read from files; repaint requests reaching a compound's widget.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "errorcapture.h"
#include "graphics/garc.h"
#include "graphics/gcompound.h"
#include "graphics/gfont.h"
#include "graphics/gimage.h"
#include "graphics/gline.h"
#include "graphics/goval.h"
#include "graphics/gpolygon.h"
#include "graphics/grect.h"
#include "graphics/groundrect.h"
#include "graphics/gtext.h"
#include "system/gthread.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
const QRgb kWhite = 0xFFFFFFFF;
const QRgb kRed = 0xFFFF0000;
const QRgb kBlue = 0xFF0000FF;
const QRgb kBlack = 0xFF000000;

// Paints shape on white, on the GUI thread, without antialiasing so that every
// pixel is either the background or a shape color.
QImage render(GObject& shape, int width = 100, int height = 100) {
    QImage image(width, height, QImage::Format_ARGB32);
    // The lambda works on this frame's image and shape by reference, so the image may be returned
    // only once the GUI thread is done with it. The painter is a local of the lambda and therefore
    // stops painting before the pixels are read.
    GThread::runOnQtGuiThread([&] {
        // A new QImage holds uninitialised pixels. This fill is what makes an untouched pixel
        // compare equal to kWhite, which paintedRows and paintedArea rely on.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        shape.draw(&painter);
    });
    return image;
}

QRgb pixel(const QImage& image, int x, int y) {
    // The coordinates must lie inside the image, since QImage gives no defined result outside it.
    // The default render is 100 by 100, so 0 to 99.
    return image.pixel(x, y);
}

// The rows of column x that are not white.
std::vector<int> paintedRows(const QImage& image, int x) {
    // Rows are collected from top to bottom, so the result can be compared directly with an
    // ascending list such as {19, 20, 21}. A column without paint gives an empty vector.
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(x, y) != kWhite) {
            rows.push_back(y);
        }
    }
    return rows;
}

// The smallest rectangle holding every non-white pixel (empty when none).
QRect paintedArea(const QImage& image) {
    // A default QRect is null, and uniting a null rectangle with another gives the other, so the
    // first painted pixel becomes the area. QRect's right() and bottom() are the last painted
    // column and row, not one past them.
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != kWhite) {
                area |= QRect(x, y, 1, 1);
            }
        }
    }
    return area;
}

std::string fixed6(double value) {
    char text[64];
    // Six decimals match the way the string forms print coordinates, so 12 becomes "12.000000" and
    // can be spliced into an expected text.
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs = 30000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The condition is tested before the clock, so one that already holds succeeds whatever the
    // timeout. The deadline is looked at between two tests of the condition, so a condition that
    // itself blocks can make the wait longer than timeoutMs.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        QThread::msleep(1);
    }
    return true;
}

// ---- pixels ---------------------------------------------------------------------

TEST(ShapePixels, FilledOvalIsFilledInsideAndOutlinedWithThePen) {
    GOval oval(10, 10, 40, 20);
    oval.setColor("blue");
    oval.setFillColor("red");
    const QImage image = render(oval);
    // The ellipse has its center at (30, 20) with radii 20 and 10. The point (15, 20) lies 15 of
    // 20 to the left and is inside. The point (48, 28) gives 0.81 + 0.64 = 1.45, more than 1, and
    // is outside.
    EXPECT_EQ(kRed, pixel(image, 30, 20));
    EXPECT_EQ(kRed, pixel(image, 15, 20));
    EXPECT_EQ(kWhite, pixel(image, 11, 11));  // outside the ellipse, inside its box
    EXPECT_EQ(kWhite, pixel(image, 48, 28));
    const QRect area = paintedArea(image);
    // The outline is centered on the ellipse's edge, and which pixels it covers is up to rounding,
    // hence the tolerance of one pixel on each side of the box from 10 to 50 and 10 to 30.
    EXPECT_NEAR(10, area.left(), 1);
    EXPECT_NEAR(50, area.right(), 1);
    EXPECT_NEAR(10, area.top(), 1);
    EXPECT_NEAR(30, area.bottom(), 1);
    // The leftmost painted pixel of the middle row is outline.
    int left = 0;
    // The scan has no bound of its own. It ends because row 20 holds paint, as the red at x = 15
    // checked above shows.
    while (pixel(image, left, 20) == kWhite) {
        ++left;
    }
    EXPECT_EQ(kBlue, pixel(image, left, 20));

    // With filling off the center goes white although the fill color is still set: the flag
    // decides, not the color.
    oval.setFilled(false);
    EXPECT_EQ(kWhite, pixel(render(oval), 30, 20));
}

TEST(ShapePixels, LineOfWidthThreeIsThreePixelsThickWithFlatEnds) {
    GLine line(10, 20, 50, 20);
    line.setLineWidth(3);
    QImage image = render(line);
    // A pen three wide is centered on the line, so row 20 gains one row above and one below.
    EXPECT_EQ((std::vector<int>{19, 20, 21}), paintedRows(image, 30));
    EXPECT_EQ(kBlack, pixel(image, 30, 20));
    EXPECT_EQ(kWhite, pixel(image, 8, 20));  // flat caps end at the end points
    EXPECT_EQ(kWhite, pixel(image, 52, 20));

    line.setLineWidth(1);
    EXPECT_EQ(std::vector<int>{20}, paintedRows(render(line), 30));
    line.setLineWidth(3.9);  // the pen width is truncated
    EXPECT_EQ(3u, paintedRows(render(line), 30).size());
    // A line consists of its pen stroke alone, so without a pen style nothing is left to paint.
    line.setLineStyle(GObject::LINE_NONE);
    EXPECT_TRUE(paintedRows(render(line), 30).empty());
}

TEST(ShapePixels, PolygonIsFilledByTheOddEvenRule) {
    GPolygon star;
    for (int k = 0; k < 5; ++k) {
        // Steps of 144 degrees, two fifths of a turn, join every second corner of a regular
        // pentagon, which makes the edges cross. The sine is subtracted because y grows downward,
        // so k = 0 gives the tip at the top, (50, 10).
        const double a = (90 + 144 * k) * kPi / 180;
        star.addVertex(50 + 40 * std::cos(a), 50 - 40 * std::sin(a));
    }
    star.setColor("red");
    star.setFillColor("blue");
    QImage image = render(star);
    EXPECT_EQ(kWhite, pixel(image, 50, 50));  // the inner pentagon is crossed twice
    EXPECT_EQ(kBlue, pixel(image, 50, 20));   // a point of the star
    EXPECT_EQ(kBlue, pixel(image, 25, 42));
    EXPECT_EQ(kWhite, pixel(image, 5, 5));
    // Hit testing and painting are separate code paths. Comparing them at a doubly enclosed point
    // and at a point in a star tip shows that both use the same rule.
    EXPECT_EQ(star.contains(50, 50), pixel(image, 50, 50) != kWhite);
    EXPECT_EQ(star.contains(50, 20), pixel(image, 50, 20) != kWhite);

    // Moving the polygon moves what is painted with its bounds.
    star.move(-20, 0);
    image = render(star);
    // The tip moved from (50, 10) to (30, 10), so the blue seen at (50, 20) is now at (30, 20),
    // and (50, 20) lies outside the star.
    EXPECT_EQ(kBlue, pixel(image, 30, 20));
    EXPECT_EQ(kWhite, pixel(image, 50, 20));
}

TEST(ShapePixels, TextIsPaintedInsideItsBoundsFromTheBaseline) {
    GText text("Hi", 10, 50);
    text.setFont("Monospace-BOLD-24");
    text.setColor("red");
    const QImage image = render(text);
    const QRect area = paintedArea(image);
    // The test stops here when nothing was painted, because the edges of an empty area would say
    // nothing about the text.
    ASSERT_FALSE(area.isEmpty());
    const GRectangle bounds = text.getBounds();
    // The y given to a text is its baseline, so its box starts one ascent higher, at 50 minus the
    // ascent.
    EXPECT_EQ(50 - text.getFontAscent(), bounds.getY());
    // Glyphs may reach slightly past their advance width or be smoothed at the edge, so one pixel
    // of slack is allowed on these sides.
    EXPECT_GE(area.left(), bounds.getX() - 1);
    EXPECT_LE(area.right(), bounds.getX() + bounds.getWidth() + 1);
    EXPECT_GE(area.top(), bounds.getY() - 1);
    EXPECT_LE(area.bottom(), 50);  // "Hi" has nothing below the baseline
    EXPECT_GE(area.bottom(), 45);  // and stands on it
    // Glyph edges may be blended with the white background, but every painted
    // pixel is a shade of the pen's red and the strokes hold solid red.
    bool solid = false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor color(image.pixel(x, y));
            // Red (255, 0, 0) mixed with white (255, 255, 255) keeps red at 255 and lowers green
            // and blue by the same amount, so these two checks accept any shade between the two
            // colors and reject any other.
            EXPECT_EQ(255, color.red());
            EXPECT_EQ(color.green(), color.blue());
            // One fully covered pixel is enough. Without it a text painted too faintly would still
            // pass the shade checks.
            solid = solid || image.pixel(x, y) == kRed;
        }
    }
    EXPECT_TRUE(solid);
}

TEST(ShapePixels, FilledArcIsItsSectorUnfilledArcItsCurve) {
    // The ellipse has its center at (50, 50) and radius 50. Angles start at the right and run
    // counterclockwise, so 0 to 90 degrees is the upper right quadrant, from (100, 50) to (50, 0).
    // The midpoint of that chord is (75, 25).
    GArc arc(0, 0, 100, 100, 0, 90);
    arc.setColor("blue");
    QImage image = render(arc);
    EXPECT_EQ(kWhite, pixel(image, 75, 25));  // the chord between the ends stays empty
    EXPECT_EQ(kWhite, pixel(image, 60, 40));
    // At 45 degrees the curve is at x = 85.36, and y is 50 - 35 = 15 after rounding. The scan from
    // 80 to 90 leaves about five pixels on either side, so the result does not hang on the
    // rounding of a single pixel.
    const int y = 50 - static_cast<int>(std::lround(50 * std::sin(kPi / 4)));
    bool curve = false;
    for (int x = 80; x <= 90; ++x) {
        curve = curve || pixel(image, x, y) == kBlue;
    }
    EXPECT_TRUE(curve);  // the curve passes near 45 degrees

    // Giving the fill color as text also turns filling on, so the same arc is now painted as a
    // sector.
    arc.setFillColor("red");
    image = render(arc);
    EXPECT_EQ(kRed, pixel(image, 60, 40));  // inside the sector, next to the center
    EXPECT_EQ(kRed, pixel(image, 75, 25));
    EXPECT_EQ(kWhite, pixel(image, 40, 40));  // another quadrant
    EXPECT_EQ(kWhite, pixel(image, 60, 60));
    // The filled arc's hit test has to agree with what is painted. The unfilled arc has a
    // different rule, its curve alone.
    EXPECT_EQ(arc.contains(60, 40), pixel(image, 60, 40) != kWhite);
}

TEST(ShapePixels, RoundRectCornersStayEmpty) {
    // The corner of 50 is larger than the height, so the corner ellipse is 50 wide and 40 tall,
    // with radii 25 and 20. The point (11, 11) gives about 0.92 + 0.90 against the limit of 1 and
    // is cut away. The point (30, 12) gives 0.04 + 0.81 and stays.
    GRoundRect button(10, 10, 80, 40, 50);
    button.setColor("blue");
    button.setFillColor("red");
    QImage image = render(button);
    EXPECT_EQ(kWhite, pixel(image, 11, 11));  // the corner is cut away
    EXPECT_EQ(kWhite, pixel(image, 88, 48));
    EXPECT_EQ(kRed, pixel(image, 50, 30));
    EXPECT_EQ(kRed, pixel(image, 30, 12));  // the straight edges stay
    EXPECT_EQ(button.contains(11, 11), pixel(image, 11, 11) != kWhite);

    button.setCorner(0);  // no rounding: a plain rectangle
    image = render(button);
    // With square corners the outline passes through (10, 10) itself and the fill begins one pixel
    // further in.
    EXPECT_EQ(kBlue, pixel(image, 10, 10));
    EXPECT_EQ(kRed, pixel(image, 11, 11));
}

TEST(ShapePixels, CompoundMovesAsOne) {
    GCompound group;
    GRect square(0, 0, 10, 10);
    square.setFillColor("red");
    square.setColor("red");
    GOval dot(20, 0, 10, 10);
    dot.setFillColor("blue");
    dot.setColor("blue");
    // The compound holds the addresses of these local shapes, not copies: getElementAt returns
    // &dot further down, and changes made to dot afterwards show in the next rendering.
    group.add(&square);
    group.add(&dot);

    QImage image = render(group);
    EXPECT_EQ(kRed, pixel(image, 5, 5));
    EXPECT_EQ(kBlue, pixel(image, 25, 5));

    // The members keep their own coordinates and the group's location is added when painting, so
    // the square's (5, 5) appears at (35, 45) and the oval's (25, 5) at (55, 45).
    group.move(30, 40);
    image = render(group);
    EXPECT_EQ(kWhite, pixel(image, 5, 5));
    EXPECT_EQ(kWhite, pixel(image, 25, 5));
    EXPECT_EQ(kRed, pixel(image, 35, 45));
    EXPECT_EQ(kBlue, pixel(image, 55, 45));
    // A box of width 10 covers 11 pixels, as its outline runs along both edges. From the square's
    // left edge at 30 to the oval's right edge at 60 that is 31 columns, and from row 40 to row 50
    // it is 11 rows.
    EXPECT_EQ(QRect(30, 40, 31, 11), paintedArea(image));
    EXPECT_EQ(&dot, group.getElementAt(55, 45));

    // Invisible members are skipped; stacking order decides what is on top.
    dot.setVisible(false);
    EXPECT_EQ(kWhite, pixel(render(group), 55, 45));
    dot.setVisible(true);
    // The oval now lies over the square, so (35, 45) belongs to both and its color shows which one
    // was painted last. The oval was added second and wins until the square is sent to the front.
    dot.setLocation(0, 0);
    EXPECT_EQ(kBlue, pixel(render(group), 35, 45));
    group.sendToFront(&square);
    EXPECT_EQ(kRed, pixel(render(group), 35, 45));
    group.removeAll();
}

TEST(ShapePixels, OpacityAlphaLineStyleAndTransformReachThePainter) {
    GRect box(10, 10, 20, 20);
    box.setColor("black");
    box.setFillColor("red");
    QImage image = render(box);
    EXPECT_EQ(kBlack, pixel(image, 10, 10));
    EXPECT_EQ(kRed, pixel(image, 20, 20));

    // Without a pen the fill reaches the edge, so the pixel that was black is now red.
    box.setLineStyle(GObject::LINE_NONE);
    EXPECT_EQ(kRed, pixel(render(box), 10, 10));

    // Half of red over white keeps red at 255 and leaves green and blue at about 255 * 0.5 = 128.
    // The tolerance covers rounding in the blend.
    box.setOpacity(0.5);
    QColor half(pixel(render(box), 20, 20));
    EXPECT_EQ(255, half.red());
    EXPECT_NEAR(128, half.green(), 2);
    EXPECT_NEAR(128, half.blue(), 2);

    // Opacity goes back to 1 first, because it would multiply with the alpha of the color below.
    // Alpha 0x40 is 64 of 255, so green becomes 255 * (1 - 64 / 255) = 191.
    box.setOpacity(1);
    box.setFillColor("#40FF0000");  // a quarter of red over white
    QColor quarter(pixel(render(box), 20, 20));
    EXPECT_EQ(255, quarter.red());
    EXPECT_NEAR(191, quarter.green(), 2);

    // A quarter turn about the origin brings a box above the image into view.
    GRect hidden(10, -20, 10, 10);
    hidden.setFillColor("blue");
    EXPECT_TRUE(paintedArea(render(hidden)).isEmpty());
    // The rotation maps (x, y) to (-y, x). The box from x 10 to 20 and y -20 to -10 lands on 10 to
    // 20 in both directions, and its center (15, -15) becomes (15, 15).
    hidden.rotate(90);
    EXPECT_EQ(kBlue, pixel(render(hidden), 15, 15));
    hidden.resetTransform();
    EXPECT_TRUE(paintedArea(render(hidden)).isEmpty());
}

// ---- text -------------------------------------------------------------------------

TEST(GText, MetricsStringFormAndBounds) {
    GText text("hi", 0, 0);
    // The type name differs from the class name, and toString begins with the same word.
    EXPECT_EQ("GString", text.getType());
    EXPECT_EQ("Dialog-13", text.getFont());

    double width = 0;
    double height = 0;
    double ascent = 0;
    GThread::runOnQtGuiThread([&] {
        // The expected numbers are measured from the same font string instead of being written
        // down, so the test holds whatever fonts the machine has. Font work is done on the GUI
        // thread, and the results come back through the captured locals.
        const QFontMetrics metrics(GFont::toQFont("Dialog-13"));
        width = metrics.horizontalAdvance("hi");
        height = metrics.height();
        ascent = metrics.ascent();
    });
    // A width of zero would let the comparisons pass with a text that was not measured at all.
    ASSERT_GT(width, 0);
    EXPECT_EQ(width, text.getWidth());
    EXPECT_EQ(height, text.getHeight());
    EXPECT_EQ(ascent, text.getFontAscent());
    EXPECT_EQ("GString(x=0.000000,y=0.000000,w=" + fixed6(width) + ",h=" + fixed6(height) +
                  ",font=Dialog-13,text=\"hi\")",
              text.toString());

    // A change of text or font has to refresh the stored size. A longer text shows it in the width
    // and a larger font in the height.
    text.setText("hi there");
    EXPECT_GT(text.getWidth(), width);
    const double before = text.getHeight();
    text.setFont("Serif-40");
    EXPECT_GT(text.getHeight(), before);
    EXPECT_EQ("Serif-40", text.getFont());
    text.setLocation(5, 100);
    const GRectangle bounds = text.getBounds();
    // The location is the left end of the baseline, so the box runs from 100 minus the ascent to
    // 100 plus the descent. The point (6, 99) is just above the baseline, and y = 101 plus the
    // descent is one pixel below the box.
    EXPECT_EQ(100 - text.getFontAscent(), bounds.getY());
    EXPECT_EQ(text.getWidth(), bounds.getWidth());
    EXPECT_TRUE(text.contains(6, 99));
    EXPECT_FALSE(text.contains(6, 101 + text.getFontDescent()));

    // Texts are UTF-8: "Zürich" is measured as six characters, not seven bytes.
    const std::string city = "Z\xC3\xBCrich";
    text.setText(city);
    double utf8 = 0;
    double latin1 = 0;
    GThread::runOnQtGuiThread([&] {
        const QFontMetrics metrics(GFont::toQFont("Serif-40"));
        // The letter ü is the two bytes C3 BC. Read as Latin-1 they are two characters, which
        // gives a different width.
        utf8 = metrics.horizontalAdvance(QString::fromUtf8(city.c_str()));
        latin1 = metrics.horizontalAdvance(QString::fromLatin1(city.c_str()));
    });
    // If both readings had the same width, the check below could not tell which of them the text
    // used.
    ASSERT_NE(utf8, latin1);
    EXPECT_EQ(utf8, text.getWidth());
}

// ---- images -----------------------------------------------------------------------

class GImageTest : public ::testing::Test {
  protected:
    std::string path(const std::string& name) const {
        // This builds a name inside the temporary directory and creates nothing, so it also serves
        // for a file that must not exist.
        return dir_.filePath(QString::fromStdString(name)).toStdString();
    }
    // A 4 by 3 picture: red, with a blue bottom-right pixel.
    std::string writePicture() const {
        QImage picture(4, 3, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        // One odd pixel in the corner farthest from the origin reveals a picture that is shifted,
        // flipped or cut off. PNG is lossless, so the colors survive the file.
        picture.setPixel(3, 2, kBlue);
        const std::string file = path("picture.png");
        // An ASSERT cannot be used here because it returns without a value, and this method
        // returns a string.
        EXPECT_TRUE(picture.save(QString::fromStdString(file)));
        return file;
    }

    // Google Test builds a new fixture for each test, so the tests do not share files. The
    // directory is deleted with its contents when the fixture goes.
    QTemporaryDir dir_;
};

TEST_F(GImageTest, ReadsTheFileAndDrawsItAtItsLocationOrScaled) {
    const std::string file = writePicture();
    GImage image(file, 5, 6);
    EXPECT_EQ(GDimension(4, 3), image.getSize());
    EXPECT_EQ("GImage(x=5.000000,y=6.000000,w=4.000000,h=3.000000,filename=\"" + file + "\")",
              image.toString());

    QImage painted = render(image);
    EXPECT_EQ(kRed, pixel(painted, 5, 6));
    // The blue pixel (3, 2) of the picture lands at (5 + 3, 6 + 2) = (8, 8). Column 9 is the first
    // one past the image.
    EXPECT_EQ(kBlue, pixel(painted, 8, 8));
    EXPECT_EQ(kWhite, pixel(painted, 9, 8));
    EXPECT_EQ(QRect(5, 6, 4, 3), paintedArea(painted));

    // Doubling the size turns each source pixel into a block of two by two. The blue one covers
    // columns 11 to 12 and rows 10 to 11, and its neighbor at (10, 9) is pure red, so the colors
    // are not mixed while scaling.
    image.setSize(8, 6);
    painted = render(image);
    EXPECT_EQ(QRect(5, 6, 8, 6), paintedArea(painted));
    EXPECT_EQ(kBlue, pixel(painted, 12, 11));
    EXPECT_EQ(kBlue, pixel(painted, 11, 10));
    EXPECT_EQ(kRed, pixel(painted, 10, 9));
}

TEST_F(GImageTest, MissingOrUnreadableFilesRaise) {
    const std::string missing = path("absent.png");
    EXPECT_EQ("GImage: file not found: \"" + missing + "\"",
              errorMessageOf([&] { GImage image(missing); }));

    const std::string text = path("notes.png");
    QFile file(QString::fromStdString(text));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists and has a picture's extension, so the failure must come from its content.
    // The message therefore differs from that for a missing file.
    file.write("these are not pixels");
    file.close();
    EXPECT_EQ("GImage: unable to load image from: \"" + text + "\"",
              errorMessageOf([&] { GImage image(text); }));

    // A directory passes as existing but cannot be read as an image, so it gets the loading
    // message and not the one for a missing file.
    const std::string folder = dir_.path().toStdString();
    EXPECT_EQ("GImage: unable to load image from: \"" + folder + "\"",
              errorMessageOf([&] { GImage image(folder); }));

    EXPECT_EQ("GImage::constructor:  width must be non-negative but was -1.000000",
              errorMessageOf([] { GImage image(-1, 5); }));
    EXPECT_EQ("GImage::constructor:  height must be non-negative but was -2.500000",
              errorMessageOf([] { GImage image(5, -2.5); }));
    // An image made from a size alone has no file behind it, and drawing it leaves the white
    // background unchanged.
    GImage blank(5, 4);
    EXPECT_EQ(GDimension(5, 4), blank.getSize());
    EXPECT_TRUE(paintedArea(render(blank)).isEmpty());
}

// ---- repaint propagation ---------------------------------------------------------------

// A widget that records the regions it is asked to paint.
class RecordingWidget : public QWidget {
  public:
    QRegion takeRegion() {
        // Reading and clearing happen under one lock. A paint arriving between two separate steps
        // would be wiped without having been seen.
        std::lock_guard<std::mutex> guard(mutex_);
        QRegion region = region_;
        region_ = QRegion();
        return region;
    }
    bool painted() {
        std::lock_guard<std::mutex> guard(mutex_);
        return !region_.isEmpty();
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        std::lock_guard<std::mutex> guard(mutex_);
        // Regions are added up, since Qt may merge several update requests into one paint event or
        // spread them over several.
        region_ |= event->region();
    }

  private:
    // Guards region_, which the GUI thread fills in paintEvent while the test's thread takes it.
    std::mutex mutex_;
    QRegion region_;
};

class RepaintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GThread::runOnQtGuiThread([this] {
            // Widgets may be created and used on the GUI thread alone, so the whole setup of the
            // widget is handed over to it.
            widget_ = new RecordingWidget();
            widget_->resize(200, 200);
            widget_->show();
        });
        // A freshly shown widget paints when its window is exposed, and again for
        // the update that showing it asked for; both are over before a test starts:
        // the window is exposed and has painted, and a marker repaint queued after
        // them has been painted too.
        ASSERT_TRUE(waitFor([this] {
            bool exposed = false;
            GThread::runOnQtGuiThread([&] {
                // The window handle is null until the widget has a native window, so it is checked
                // before asking for exposure.
                const QWindow* window = widget_->windowHandle();
                exposed = window != nullptr && window->isExposed();
            });
            return exposed && widget_->painted();
        }));
        // The first paint covers the top-left pixel as well. Left in place, it would satisfy the
        // marker wait in paintedSoFar at once, before the marker itself was painted.
        widget_->takeRegion();
        paintedSoFar();
        // The compound gets the widget last, so it cannot add repaints of its own to the settling
        // above.
        top_.setWidget(widget_);
    }
    void TearDown() override {
        // Removing a member asks the widget for a repaint, so the compound is emptied while the
        // widget still exists. The widget is then deleted on the thread that created it.
        top_.removeAll();
        GThread::runOnQtGuiThread([this] { delete widget_; });
    }

    // Everything painted up to and including a marker repaint of the top-left pixel;
    // repaint requests are queued in order, so all earlier ones are in it.
    QRegion paintedSoFar() {
        GThread::runOnQtGuiThreadAsync([this] { widget_->update(QRect(0, 0, 1, 1)); });
        QRegion region;
        EXPECT_TRUE(waitFor([&] {
            // The marker may arrive in a later paint event than the requests before it, so what
            // was taken in earlier rounds is kept and united.
            region |= widget_->takeRegion();
            return region.contains(QPoint(0, 0));
        })) << "the marker repaint of the top-left pixel was never painted";
        // The marker is taken out so that the result holds the requested regions alone. A real
        // repaint of the top-left pixel is lost with it, which is why a whole-widget repaint is
        // compared with 200 by 200 less that pixel.
        return region - QRegion(0, 0, 1, 1);
    }

    RecordingWidget* widget_ = nullptr;
    GCompound top_;
};

TEST_F(RepaintTest, AddingRepaintsOnlyTheGrownBounds) {
    GRect rect(10, 10, 20, 20);
    top_.add(&rect);
    // The bounds are grown by one pixel on each side for the outline: from 10 to 9, and from 20 to
    // 22 wide and tall.
    EXPECT_EQ(QRegion(9, 9, 22, 22), paintedSoFar());

    GLine wide(100, 100, 150, 100);
    wide.setLineWidth(5);
    top_.add(&wide);
    // With a line width of 5 the margin is 3 on each side. The line is 50 wide and 0 tall, which
    // gives 97, 97, 56 and 6. A margin of one would leave parts of the thick stroke unpainted.
    EXPECT_EQ(QRegion(97, 97, 56, 6), paintedSoFar());

    // Removal has to repaint the same area as adding, or the shape would stay visible on the
    // widget.
    top_.remove(&rect);
    EXPECT_EQ(QRegion(9, 9, 22, 22), paintedSoFar());
    top_.remove(&wide);
}

TEST_F(RepaintTest, NestedMembersRepaintThroughTheTopCompound) {
    GCompound inner;
    inner.setLocation(100, 50);
    top_.add(&inner);
    // Takes what adding the inner compound may have requested, so the next check sees the
    // rectangle's repaint alone.
    paintedSoFar();

    GRect rect(0, 0, 10, 10);
    inner.add(&rect);
    // The member's (0, 0) is (100, 50) on the widget because of the inner compound's location. The
    // margin of one then gives 99, 49 and a size of 12.
    EXPECT_EQ(QRegion(99, 49, 12, 12), paintedSoFar());

    rect.setColor("red");  // a setter repaints the whole widget
    EXPECT_EQ(QRegion(0, 0, 200, 200) - QRegion(0, 0, 1, 1), paintedSoFar());

    // The switch is set on the outermost compound, yet it also silences changes made to shapes
    // inside the inner one.
    top_.setAutoRepaint(false);
    rect.move(5, 5);
    GOval extra(1, 1);
    inner.add(&extra);
    EXPECT_TRUE(paintedSoFar().isEmpty());

    top_.repaint();  // repaint on request even with auto-repaint off
    EXPECT_EQ(QRegion(0, 0, 200, 200) - QRegion(0, 0, 1, 1), paintedSoFar());
    top_.setAutoRepaint(true);

    inner.removeAll();
    top_.remove(&inner);
}

TEST_F(RepaintTest, RestackingRepaintsTheWidgetOnlyWhenTheOrderChanges) {
    using Op = void (GCompound::*)(GObject*);
    const QRegion whole = QRegion(0, 0, 200, 200) - QRegion(0, 0, 1, 1);
    GRect below(10, 10, 20, 20);
    GRect above(20, 20, 20, 20);
    top_.add(&below);
    top_.add(&above);
    // Drops the repaints requested by the two additions, which would otherwise be counted for the
    // first case.
    paintedSoFar();
    // The cases build on one another: each starts with the order the previous one left. Sending
    // above to the back swaps the two shapes, sending it to the front swaps them again, and so do
    // backward and forward. After that the order is below, above, and the last two cases change
    // nothing. Reordering the rows would change the expected values.
    const struct {
        const char* name;
        Op op;
        GObject* shape;
        bool repaints;
    } cases[] = {
        {"to the back", &GCompound::sendToBack, &above, true},
        {"to the front", &GCompound::sendToFront, &above, true},
        {"backward", &GCompound::sendBackward, &above, true},
        {"forward", &GCompound::sendForward, &above, true},
        {"forward of the front one", &GCompound::sendForward, &above, false},
        {"to the back of the back one", &GCompound::sendToBack, &below, false},
    };
    for (const auto& c : cases) {
        (top_.*c.op)(c.shape);
        EXPECT_EQ(c.repaints ? whole : QRegion(), paintedSoFar()) << c.name;
    }
    top_.removeAll();
}

TEST_F(RepaintTest, ShapesWithoutParentOrWidgetRepaintNothing) {
    GRect alone(0, 0, 10, 10);
    alone.setColor("red");
    GCompound orphan;
    GRect member(0, 0, 10, 10);
    orphan.add(&member);
    member.setColor("blue");
    // An empty result still proves something, because paintedSoFar has waited for its own marker:
    // the widget was painting, and nothing else had been requested.
    EXPECT_TRUE(paintedSoFar().isEmpty());
    orphan.remove(&member);
}

// A widget that paints a compound, as a canvas does, and counts its paints.
class CompoundWidget : public QWidget {
  public:
    // The widget keeps the pointer without owning the compound, so the compound has to outlive it.
    explicit CompoundWidget(GCompound* shapes) : shapes_(shapes) {}
    int paints() const { return paints_.load(); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        shapes_->draw(&painter);
        // Counted after drawing, so the number tells how many paints were completed.
        ++paints_;
    }

  private:
    GCompound* shapes_;
    // Atomic because the GUI thread raises it while the test's thread polls it in its loop
    // condition.
    std::atomic<int> paints_{0};
};

TEST(ShapeThreads, SettersOnTheProgramThreadWhileTheGuiThreadPaints) {
    GCompound shapes;
    GPolygon polygon;
    polygon.setFillColor("blue");
    GText text("", 10, 150);
    GRect rect(150, 150, 40, 40);
    rect.setFilled(true);
    CompoundWidget* widget = nullptr;
    GThread::runOnQtGuiThread([&] {
        widget = new CompoundWidget(&shapes);
        widget->resize(200, 200);
        widget->show();
    });
    // The widget is set before the shapes are added, so the additions already request repaints.
    shapes.setWidget(widget);
    shapes.add(&polygon);
    shapes.add(&text);
    shapes.add(&rect);

    // Every setter queues a repaint, so the GUI thread paints these shapes while
    // their texts and vertex lists keep changing, growing and shrinking. The first
    // phase has no call that waits for the GUI thread, so painting and setting run
    // side by side until the widget has been painted many times.
    const int startPaints = widget->paints();
    // Bounds the loop when no paints arrive. The check after the loop then fails instead of the
    // test hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int i = 0;
         widget->paints() < startPaints + 30 && std::chrono::steady_clock::now() < deadline; ++i) {
        // Clearing at 60 vertices makes the list shrink as well as grow while it is being painted,
        // and keeps each paint short enough for many to happen in time.
        if (polygon.getVertexCount() >= 60) {
            polygon.clear();
        }
        // Multiplying by 37 scatters the points (0, 37, 74, 11 and so on), and the remainder keeps
        // both coordinates below 100, clear of the rectangle that starts at 150.
        polygon.addVertex(i % 100, (i * 37) % 100);
        // The values alternate, so each round really changes the color and the font strings that
        // the painting thread may be reading.
        rect.setFillColor(i % 2 == 0 ? "red" : "#80ff00ff");
        rect.setFont(i % 2 == 0 ? "Serif-12" : "Monospace-BOLD-20");
    }
    EXPECT_GE(widget->paints(), startPaints + 30);

    // Starting from an empty list makes the vertex count after the second loop equal to the number
    // of rounds.
    polygon.clear();
    const int rounds = 200;
    for (int i = 0; i < rounds; ++i) {
        polygon.addVertex(i % 100, (i * 37) % 100);
        // Lengths run from 1 to 30 and start over, so the text grows and shrinks too. In the last
        // round i is 199, which gives 1 + 19 = 20 letters, and i is odd, so the translucent color
        // is the one that remains.
        text.setText(std::string(1 + i % 30, 'x'));
        rect.setFillColor(i % 2 == 0 ? "red" : "#80ff00ff");
    }
    EXPECT_EQ(rounds, polygon.getVertexCount());
    EXPECT_EQ(std::string(1 + (rounds - 1) % 30, 'x'), text.getText());
    EXPECT_EQ("#80ff00ff", rect.getFillColor());
    const QImage image = render(shapes, 200, 200);
    // The point lies inside the rectangle, which runs from 150 to 190. Its color has alpha 0x80,
    // 128 of 255, and no green, so over white green becomes 255 - 128 = 127 while red stays at
    // 255.
    const QColor corner(pixel(image, 170, 170));
    EXPECT_EQ(255, corner.red());
    EXPECT_NEAR(127, corner.green(), 2);

    // The shapes are taken out while the widget still exists, since removal requests a repaint.
    // Only then is the widget deleted, on the GUI thread.
    shapes.removeAll();
    GThread::runOnQtGuiThread([&] { delete widget; });
}

TEST(ShapeThreads, ShapesDestroyedWhileTheirCompoundIsPaintedLeaveItFirst) {
    GCompound shapes;
    GRect floor(0, 0, 200, 200);
    // This member stays throughout, so the final count of one shows that the temporary shapes left
    // and that nothing else was removed with them.
    shapes.add(&floor);
    CompoundWidget* widget = nullptr;
    GThread::runOnQtGuiThread([&] {
        widget = new CompoundWidget(&shapes);
        widget->resize(200, 200);
        widget->show();
    });
    shapes.setWidget(widget);

    // Each shape is destroyed while still a member, as the GUI thread keeps painting.
    const int startPaints = widget->paints();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int i = 0;
         widget->paints() < startPaints + 30 && std::chrono::steady_clock::now() < deadline; ++i) {
        // Both shapes end with the loop body, the text first and then the oval, while the compound
        // still lists them. Their destructors must take them out, and must not do so in the middle
        // of a paint that is using them.
        auto oval = std::make_unique<GOval>(i % 150, i % 120, 40, 30);
        auto text = std::make_unique<GText>("gone", 20, 20 + i % 100);
        shapes.add(oval.get());
        shapes.add(text.get());
        // The setters request repaints just before the shapes are destroyed, which makes it likely
        // that a paint is under way at that moment.
        oval->setFillColor("red");
        text->setColor("blue");
    }
    EXPECT_GE(widget->paints(), startPaints + 30);
    // Stops here on a wrong count, because the element at index 0 is read next.
    ASSERT_EQ(1, shapes.getElementCount());
    EXPECT_EQ(&floor, shapes.getElement(0));

    shapes.removeAll();
    GThread::runOnQtGuiThread([&] { delete widget; });
}

}  // namespace
