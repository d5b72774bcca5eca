// The canvas: its shape list, background image and pixels, the drawing primitives
// read back pixel by pixel, partial and deferred repaint seen on the (offscreen)
// screen, files, and the mouse and key events its widget turns into GEvents.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "errorcapture.h"
#include "graphics/gcanvas.h"
#include "graphics/gforwarddrawingsurface.h"
#include "graphics/goval.h"
#include "graphics/grect.h"
#include "system/geventqueue.h"
#include "system/gthread.h"

namespace {

// These values carry no alpha byte. They can be compared directly with getPixel, which returns
// only the RGB part, while results from getPixelARGB need a full 0xAARRGGBB value.
const int kWhite = 0xFFFFFF;
const int kRed = 0xFF0000;
const int kBlue = 0x0000FF;

// A shown top-level widget holding a canvas at (0, 0), so that what reaches the
// (offscreen) screen can be read back. Everything Qt happens on the GUI thread.
class ShownCanvas {
  public:
    ShownCanvas(int width, int height) {
        // The widget is created on the GUI thread, and host_ is read right after the call, so this
        // class relies on runOnQtGuiThread returning only once the lambda has finished.
        GThread::runOnQtGuiThread([this, width, height] {
            host_ = new QWidget();
            host_->resize(width, height);
        });
        // The host must exist by now because it becomes the parent of the canvas's widget. It is
        // shown only afterwards, so the canvas is already in place at the first paint.
        canvas_ = std::make_unique<GCanvas>(width, height, "white", host_);
        GThread::runOnQtGuiThread([this] { host_->show(); });
    }
    ~ShownCanvas() {
        // The canvas goes first. Deleting the host first would destroy the child widget under a
        // canvas that is still alive, which is the state a later test sets up on purpose.
        canvas_.reset();
        GThread::runOnQtGuiThread([this] { delete host_; });
    }
    // host_ is a raw pointer that the destructor deletes, so a copy would delete the same widget a
    // second time.
    ShownCanvas(const ShownCanvas&) = delete;
    ShownCanvas& operator=(const ShownCanvas&) = delete;

    GCanvas& canvas() { return *canvas_; }

    // The RGB value shown on screen at (x, y) of the canvas, after every event
    // pending on the GUI thread (queued repaints included) has been handled.
    int screenPixel(int x, int y) {
        // The value read below is masked to 0 through 0xFFFFFF, so -1 can't be mistaken for a
        // color.
        int pixel = -1;
        GThread::runOnQtGuiThread([this, x, y, &pixel] {
            QCoreApplication::processEvents();
            // This reads what the window has actually put on the screen. Rendering the widget
            // afresh would show changes that were never repainted, and the deferred repaint test
            // could not tell the difference.
            const QImage shot =
                QGuiApplication::primaryScreen()->grabWindow(host_->winId()).toImage();
            pixel = static_cast<int>(shot.pixel(x, y) & 0xFFFFFF);
        });
        return pixel;
    }

    // Waits (up to 5 s) until the screen shows rgb at (x, y).
    bool waitForScreenPixel(int x, int y, int rgb) {
        QElapsedTimer timer;
        timer.start();
        // Each pass handles the pending GUI events through screenPixel, then the calling thread
        // sleeps for a moment, so a repaint queued between two passes is picked up by the next
        // one. Running out of time yields false instead of an error.
        while (timer.elapsed() < 5000) {
            if (screenPixel(x, y) == rgb) {
                return true;
            }
            QThread::msleep(5);
        }
        return false;
    }

  private:
    // Owned here and deleted on the GUI thread in the destructor. It is not a smart pointer
    // because the deletion has to happen on that thread.
    QWidget* host_ = nullptr;
    std::unique_ptr<GCanvas> canvas_;
};

// The canvas's widget rendered afresh into an image.
QImage grabCanvas(GCanvas& canvas) {
    QImage image;
    // QWidget::grab paints the widget on demand, so it works for a canvas that was never shown and
    // does not depend on auto repaint. The result includes the shapes, unlike getPixel, which
    // reads the image alone.
    GThread::runOnQtGuiThread([&] { image = canvas.getWidget()->grab().toImage(); });
    return image;
}

int rgbAt(const QImage& image, int x, int y) {
    return static_cast<int>(image.pixel(x, y) & 0xFFFFFF);
}

// Sets the event queue's mask and empties it; the mask is cleared at the end.
class EventQueueMask {
  public:
    // The returned event is dropped; the call is made for its effect on the queue. Create this
    // object before sending the events under test, since anything queued earlier is meant to be
    // discarded.
    explicit EventQueueMask(int mask) { GEventQueue::instance()->getNextEvent(mask); }
    ~EventQueueMask() { GEventQueue::instance()->getNextEvent(0); }
    EventQueueMask(const EventQueueMask&) = delete;
    EventQueueMask& operator=(const EventQueueMask&) = delete;
};

// Takes events until the queue answers with a NULL_EVENT, and returns their names in queue order.
// The mask is passed again on every call because getNextEvent also sets it.
std::vector<std::string> drainQueuedNames(int mask) {
    std::vector<std::string> names;
    while (true) {
        const GEvent event = GEventQueue::instance()->getNextEvent(mask);
        if (event.getEventClass() == NULL_EVENT) {
            return names;
        }
        names.push_back(event.getName());
    }
}

// The events are sent with sendEvent, which delivers directly and must run on the thread the
// widget lives in. When this returns, the widget has handled them, so callers can check what was
// heard without waiting.
void sendToCanvas(GCanvas& canvas, const std::function<void(QWidget*)>& send) {
    GThread::runOnQtGuiThread([&] { send(canvas.getWidget()); });
}

// ---- construction, background and pixels --------------------------------------------

TEST(GCanvasBasics, SizeBackgroundAndWidgetName) {
    GCanvas canvas(100, 80, "#FFCF60");
    EXPECT_EQ(100, canvas.getWidth());
    EXPECT_EQ(80, canvas.getHeight());
    EXPECT_EQ("#FFCF60", canvas.getBackground());
    EXPECT_EQ(0xFFCF60, canvas.getBackgroundInt());
    EXPECT_EQ(0xFFCF60, canvas.getPixel(0, 0));
    // The opaque value 0xFFFFCF60 does not fit in a positive int, hence the unsigned literal and
    // the cast. (99, 79) is the last pixel of a 100 by 80 canvas.
    EXPECT_EQ(static_cast<int>(0xFFFFCF60u), canvas.getPixelARGB(99, 79));
    EXPECT_EQ("_Internal_QCanvas_" + std::to_string(canvas.getID()),
              canvas.getWidget()->objectName().toStdString());
    EXPECT_EQ("GCanvas", canvas.getType());
    EXPECT_TRUE(canvas.isAutoRepaint());

    // The color is checked during construction, so the error comes out of the constructor itself
    // and no canvas results.
    EXPECT_EQ("GColor::convertColorToRGB: Undefined color - \"chartreuse\"",
              errorMessageOf([] { GCanvas bad(10, 10, "chartreuse"); }));
}

TEST(GCanvasPixels, PointsOffTheCanvasRaiseWithTheCallerAndCoordinate) {
    GCanvas canvas(100, 80, kWhite);
    struct Case {
        std::function<void()> action;
        std::string message;
    };
    // The check works on the coordinate as given, before any conversion to int: -0.5 would
    // truncate to the valid column 0, yet it is refused and reported unrounded. The drawPixel case
    // reports setPixel because that is where its check is made.
    const Case cases[] = {
        {[&] { canvas.setPixel(100, 0, kRed); },
         "GCanvas::setPixel:  x must be between 0 and 99 (inclusive) but was 100"},
        {[&] { canvas.setPixel(0, 80, kRed); },
         "GCanvas::setPixel:  y must be between 0 and 79 (inclusive) but was 80"},
        {[&] { canvas.setPixel(-1, 5, kRed); },
         "GCanvas::setPixel:  x must be between 0 and 99 (inclusive) but was -1"},
        {[&] { canvas.setPixel(-0.5, 5, kRed); },
         "GCanvas::setPixel:  x must be between 0 and 99 (inclusive) but was -0.5"},
        {[&] { canvas.setPixelARGB(5, 80.5, kRed); },
         "GCanvas::setPixelARGB:  y must be between 0 and 79 (inclusive) but was 80.5"},
        {[&] { canvas.getPixel(100, 0); },
         "GCanvas::getPixel:  x must be between 0 and 99 (inclusive) but was 100"},
        {[&] { canvas.getPixelARGB(0, -3); },
         "GCanvas::getPixelARGB:  y must be between 0 and 79 (inclusive) but was -3"},
        {[&] { canvas.drawPixel(100, 10); },
         "GCanvas::setPixel:  x must be between 0 and 99 (inclusive) but was 100"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.message, errorMessageOf(c.action));
    }
    // The last pixel inside is fine, and a raised check changed nothing.
    canvas.setPixel(99, 79, kRed);
    EXPECT_EQ(kRed, canvas.getPixel(99, 79));
    EXPECT_EQ(kWhite, canvas.getPixel(0, 0));
}

TEST(GCanvasPixels, PixelsKeepAlphaOnlyWhenAskedTo) {
    GCanvas canvas(20, 10, kWhite);
    // setPixel ignores the top byte and stores an opaque pixel, so 0x00123456 is read back as
    // 0xFF123456.
    canvas.setPixel(1, 1, static_cast<int>(0x00123456));
    EXPECT_EQ(static_cast<int>(0xFF123456u), canvas.getPixelARGB(1, 1));
    canvas.setPixelARGB(2, 1, static_cast<int>(0x80FF0000u));
    EXPECT_EQ(static_cast<int>(0x80FF0000u), canvas.getPixelARGB(2, 1));
    // The same half-transparent pixel read without alpha gives plain red: the alpha byte is
    // dropped and the color is not blended with the background.
    EXPECT_EQ(kRed, canvas.getPixel(2, 1));
    canvas.setPixel(3, 1, 0, 0, 255);
    EXPECT_EQ(kBlue, canvas.getPixel(3, 1));
    // A color string with eight hex digits carries its own alpha, and drawPixel keeps it, unlike
    // the int form of setPixel above.
    canvas.drawPixel(4, 1, "#80FF0000");
    EXPECT_EQ(static_cast<int>(0x80FF0000u), canvas.getPixelARGB(4, 1));
    // Without a color argument drawPixel uses the current drawing color. The name "green" stands
    // for 0x00FF00 here, not for a darker green.
    canvas.setColor("green");
    canvas.drawPixel(5, 1);
    EXPECT_EQ(0x00FF00, canvas.getPixel(5, 1));
}

TEST(GCanvasPixels, GridsReadAndWriteTheWholeImageAndMustMatchItsSize) {
    GCanvas canvas(4, 3, kWhite);
    // Grids are indexed by row and then column, so a canvas 4 wide and 3 high gives 3 rows of 4.
    // The grid is a separate copy: the edits below reach the canvas only through setPixels.
    Grid<int> pixels = canvas.getPixels();
    ASSERT_EQ(3, pixels.numRows());
    ASSERT_EQ(4, pixels.numCols());
    EXPECT_EQ(kWhite, pixels[2][3]);
    pixels[2][3] = kRed;  // row 2 is y 2, column 3 is x 3
    pixels[0][1] = kBlue;
    canvas.setPixels(pixels);
    EXPECT_EQ(kRed, canvas.getPixel(3, 2));
    EXPECT_EQ(kBlue, canvas.getPixel(1, 0));
    EXPECT_EQ(static_cast<int>(0xFFFF0000u), canvas.getPixelsARGB()[2][3]);
    EXPECT_EQ(pixels, canvas.toGrid());

    const std::string wrongSize = "GCanvas::setPixels: wrong size";
    // Grid<int>(4, 3) has the same 12 cells as the canvas but with rows and columns swapped, so
    // comparing the cell count alone would let it through.
    EXPECT_EQ(wrongSize, errorMessageOf([&] { canvas.setPixels(Grid<int>(4, 3)); }));
    // The ARGB form and fromGrid report their size errors under the name setPixels too, so the
    // prefix does not tell which of the three was called.
    EXPECT_EQ(wrongSize, errorMessageOf([&] { canvas.setPixelsARGB(Grid<int>(3, 5)); }));
    EXPECT_EQ(wrongSize, errorMessageOf([&] { canvas.fromGrid(Grid<int>()); }));
    // The refused grids left the image as it was.
    EXPECT_EQ(kRed, canvas.getPixel(3, 2));
}

TEST(GCanvasPixels, FillAndFillRegionStayOnTheCanvas) {
    GCanvas canvas(40, 30, kWhite);
    canvas.fill(0x00FF00);
    EXPECT_EQ(0x00FF00, canvas.getPixel(0, 0));
    EXPECT_EQ(0x00FF00, canvas.getPixel(39, 29));
    // A region of 5 starting at 10 covers 10 through 14. The checks at 14 and 15 pin down that the
    // far edge is exclusive, and the one at 9 that nothing spills to the left.
    canvas.fillRegion(10, 10, 5, 5, "red");
    EXPECT_EQ(kRed, canvas.getPixel(10, 10));
    EXPECT_EQ(kRed, canvas.getPixel(14, 14));
    EXPECT_EQ(0x00FF00, canvas.getPixel(15, 15));
    EXPECT_EQ(0x00FF00, canvas.getPixel(9, 10));
    canvas.fillRegion(30, 20, 10, 10, kBlue);  // reaches the corner exactly
    EXPECT_EQ(kBlue, canvas.getPixel(39, 29));

    EXPECT_EQ("GCanvas::fillRegion:  x must be between 0 and 39 (inclusive) but was 40",
              errorMessageOf([&] { canvas.fillRegion(40, 0, 1, 1, kRed); }));
    // The largest width depends on x: 40 - 30 leaves 10, so 11 is refused and not clipped. Sizes
    // are printed with six decimals, unlike the coordinates in the message above.
    EXPECT_EQ(
        "GCanvas::fillRegion:  width must be between 0.000000 and 10.000000 (inclusive) but "
        "was 11.000000",
        errorMessageOf([&] { canvas.fillRegion(30, 0, 11, 1, kRed); }));
    EXPECT_EQ(
        "GCanvas::fillRegion:  height must be between 0.000000 and 30.000000 (inclusive) but "
        "was -1.000000",
        errorMessageOf([&] { canvas.fillRegion(0, 0, 1, -1, kRed); }));
}

TEST(GCanvasPixels, BackgroundChangesRefillTheImage) {
    GCanvas canvas(20, 20, kWhite);
    canvas.setPixel(5, 5, kRed);
    // Setting the background refills the whole image, so the red pixel drawn before is lost.
    canvas.setBackground("blue");
    EXPECT_EQ("blue", canvas.getBackground());
    EXPECT_EQ(kBlue, canvas.getPixel(5, 5));
    // The alpha in the color string reaches the image, so the background can be translucent. The
    // int form used next gives an opaque fill, and its value is turned back into the color name
    // "green".
    canvas.setBackground("#80FF0000");
    EXPECT_EQ(static_cast<int>(0x80FF0000u), canvas.getPixelARGB(0, 0));
    canvas.setBackground(0x00FF00);
    EXPECT_EQ("green", canvas.getBackground());
    EXPECT_EQ(static_cast<int>(0xFF00FF00u), canvas.getPixelARGB(0, 0));
    // A bad color is refused before anything changes.
    EXPECT_EQ("GColor::convertColorToRGB: Illegal color - \"#1z\"",
              errorMessageOf([&] { canvas.setBackground("#1z"); }));
    EXPECT_EQ("green", canvas.getBackground());
    EXPECT_EQ(0x00FF00, canvas.getPixel(0, 0));
}

TEST(GCanvasPixels, ResizingKeepsTheImageAtTheTopLeft) {
    GCanvas canvas(20, 20, kWhite);
    canvas.setPixel(5, 5, kRed);
    // Growing keeps the old pixels at their coordinates and fills the new area with the background
    // color, as the far corner (59, 39) shows.
    canvas.resize(60, 40);
    EXPECT_EQ(60, canvas.getWidth());
    EXPECT_EQ(40, canvas.getHeight());
    EXPECT_EQ(kRed, canvas.getPixel(5, 5));
    EXPECT_EQ(kWhite, canvas.getPixel(59, 39));
    // Shrinking moves the limits at once: with a width of 4 the last valid x is 3, so the red
    // pixel at (5, 5) can no longer be read.
    canvas.resize(4, 4);
    EXPECT_EQ("GCanvas::getPixel:  x must be between 0 and 3 (inclusive) but was 5",
              errorMessageOf([&] { canvas.getPixel(5, 5); }));
    EXPECT_EQ("GCanvas::resize:  width must be non-negative but was -1.000000",
              errorMessageOf([&] { canvas.resize(-1, 4); }));
}

TEST(GCanvasBasics, ACanvasWhoseWidgetItsParentDeletedRaisesInsteadOfCrashing) {
    QWidget* host = nullptr;
    GThread::runOnQtGuiThread([&host] { host = new QWidget(); });
    GCanvas canvas(30, 30, kWhite, host);
    // Qt deletes child widgets with their parent, so this destroys the canvas's widget while the
    // GCanvas object lives on. Leaving the test then also runs the canvas destructor in that
    // state.
    GThread::runOnQtGuiThread([host] { delete host; });
    const std::string gone = "GCanvas: the canvas's widget has been destroyed";
    // A pixel write, a drawing primitive and a background change must all raise the same message,
    // so each of these routes has to notice the lost widget before using it.
    EXPECT_EQ(gone, errorMessageOf([&] { canvas.setPixel(1, 1, kRed); }));
    EXPECT_EQ(gone, errorMessageOf([&] { canvas.fillOval(1, 1, 5, 5); }));
    EXPECT_EQ(gone, errorMessageOf([&] { canvas.setBackground("red"); }));
    canvas.repaint();  // nothing to repaint; returns quietly
}

// ---- the shape list ------------------------------------------------------------------

TEST(GCanvasShapes, AddRemoveAndFindShapesWithoutOwningThem) {
    GCanvas canvas(100, 100, kWhite);
    // The shapes live on the stack and the canvas only refers to them. They are declared after the
    // canvas and so destroyed before it, which is why the list is emptied before the test ends.
    GRect first(10, 10, 50, 50);
    GRect second(30, 30, 50, 50);
    canvas.add(&first);
    // Adding a shape that is already in the list has no effect, so the count stays at 1.
    canvas.add(&first);
    EXPECT_EQ(1, canvas.getElementCount());
    canvas.add(second);
    EXPECT_EQ(2, canvas.getElementCount());
    EXPECT_EQ(&first, canvas.getElement(0));
    EXPECT_NE(nullptr, first.getParent());
    // Overlap: the one added first is found first.
    EXPECT_EQ(&first, canvas.getElementAt(40, 40));
    EXPECT_EQ(&second, canvas.getElementAt(70, 70));
    EXPECT_EQ(nullptr, canvas.getElementAt(5, 5));

    // Removal clears the shape's parent and uncovers the next match: the same point now finds the
    // second square.
    canvas.remove(&first);
    EXPECT_EQ(nullptr, first.getParent());
    EXPECT_EQ(&second, canvas.getElementAt(40, 40));
    canvas.remove(&first);  // absent: no effect
    EXPECT_EQ(1, canvas.getElementCount());

    GOval moved(5, 5);
    // This form of add also moves the shape, from its default position to (70, 20).
    canvas.add(&moved, 70, 20);
    EXPECT_EQ(70, moved.getX());
    EXPECT_EQ(20, moved.getY());

    canvas.removeAll();
    EXPECT_EQ(0, canvas.getElementCount());
    EXPECT_EQ(nullptr, second.getParent());
    EXPECT_EQ(nullptr, moved.getParent());
}

TEST(GCanvasShapes, NullShapesRaiseTheArgumentCheck) {
    GCanvas canvas(10, 10, kWhite);
    // The prefix shows which layer refuses the null: add and remove report GCompound, draw with a
    // pointer reports GCanvas, and draw with a position reports GDrawingSurface. The cast in the
    // last case gives the null the type GObject* for overload resolution.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { canvas.add(nullptr); }, "GCompound::add:  value must be non-null"},
        {[&] { canvas.add(nullptr, 1, 1); }, "GCompound::add:  value must be non-null"},
        {[&] { canvas.remove(nullptr); }, "GCompound::remove:  value must be non-null"},
        {[&] { canvas.draw(nullptr); }, "GCanvas::draw:  value must be non-null"},
        {[&] { canvas.draw(static_cast<GObject*>(nullptr), 1, 1); },
         "GDrawingSurface::draw:  value must be non-null"},
    };
    for (const auto& [action, message] : cases) {
        EXPECT_EQ(message, errorMessageOf(action));
    }
}

TEST(GCanvasShapes, DrawPaintsIntoTheImageWithoutKeepingTheShape) {
    GCanvas canvas(50, 50, kWhite);
    GRect box(10, 10, 20, 20);
    box.setFilled(true);
    box.setFillColor("red");
    // Outline and fill colors are separate on a shape, so both are set to make the whole box red.
    box.setColor("red");
    canvas.draw(&box);
    EXPECT_EQ(0, canvas.getElementCount());
    EXPECT_EQ(kRed, canvas.getPixel(20, 20));
    EXPECT_EQ(kWhite, canvas.getPixel(35, 35));

    // The box first covered 10 to 30 and now covers 30 to 50, so (35, 35) turns from white to red.
    canvas.draw(box, 30, 30);  // moves the shape there for good
    EXPECT_EQ(30, box.getX());
    EXPECT_EQ(kRed, canvas.getPixel(35, 35));

    GRect hidden(0, 0, 5, 5);
    hidden.setFilled(true);
    hidden.setFillColor("blue");
    // An invisible shape is skipped even when it is drawn explicitly, so its corner of the image
    // stays white.
    hidden.setVisible(false);
    canvas.draw(&hidden);
    EXPECT_EQ(kWhite, canvas.getPixel(2, 2));
}

TEST(GCanvasShapes, ClearEmptiesTheListAndResetsThePixels) {
    GCanvas canvas(30, 30, kWhite);
    GRect kept(0, 0, 10, 10);
    canvas.add(&kept);
    canvas.setPixel(20, 20, kRed);
    canvas.clear();
    EXPECT_EQ(0, canvas.getElementCount());
    EXPECT_EQ(nullptr, kept.getParent());
    EXPECT_EQ(kWhite, canvas.getPixel(20, 20));

    // clear does the work of both calls tested here: clearObjects empties the list and leaves the
    // pixels alone, while clearPixels resets the image to the background.
    canvas.setPixel(20, 20, kRed);
    canvas.clearObjects();
    EXPECT_EQ(kRed, canvas.getPixel(20, 20));
    canvas.clearPixels();
    EXPECT_EQ(kWhite, canvas.getPixel(20, 20));
}

// ---- drawing primitives, read back from the image -----------------------------------

class GCanvasPrimitives : public ::testing::Test {
  protected:
    // Smoothing would blend colors along the edges and make exact pixel comparisons fail. The
    // setting is static and shared by all canvases, so TearDown turns it back on for the tests
    // that follow.
    void SetUp() override { GCanvas::setAntiAliasing(false); }
    void TearDown() override { GCanvas::setAntiAliasing(true); }
    GCanvas canvas{100, 100, kWhite};
};

TEST_F(GCanvasPrimitives, AFilledOvalCoversItsInteriorButNotItsBoxCorners) {
    canvas.setColor("blue");
    canvas.setFillColor("red");
    canvas.fillOval(20, 30, 60, 40);
    // The box gives an ellipse centered at (50, 50) with half axes 30 and 20. For (25, 50) the sum
    // is (25/30)² = 0.69, below 1 and so inside; for (22, 32) it is (28/30)² + (18/20)² = 1.68, so
    // that point is outside although the box contains it.
    const std::pair<std::pair<int, int>, int> cases[] = {
        {{50, 50}, kRed},    // center
        {{25, 50}, kRed},    // near the left end of the long axis
        {{50, 33}, kRed},    // near the top of the short axis
        {{22, 32}, kWhite},  // box corner, outside the ellipse
        {{78, 68}, kWhite},  // opposite corner
        {{50, 25}, kWhite},  // above the box
        {{85, 50}, kWhite},  // right of the box
    };
    for (const auto& [point, rgb] : cases) {
        EXPECT_EQ(rgb, canvas.getPixel(point.first, point.second))
            << point.first << "," << point.second;
    }
    // The outline is drawn with the drawing color.
    EXPECT_EQ(kBlue, canvas.getPixel(50, 30));
}

TEST_F(GCanvasPrimitives, LineWidthThreeCoversThreeRows) {
    canvas.setColor("black");
    canvas.setLineWidth(3);
    canvas.drawLine(10, 20, 90, 20);
    canvas.setLineWidth(1);
    canvas.drawLine(10, 60, 90, 60);
    // Lists the rows from one bound to the other, both included, where column x is pure black. The
    // lines are sampled at x 50, far from their ends, so the shape of the line caps plays no part.
    const auto darkRows = [this](int x, int from, int to) {
        std::vector<int> rows;
        for (int y = from; y <= to; ++y) {
            if (canvas.getPixel(x, y) == 0) {
                rows.push_back(y);
            }
        }
        return rows;
    };
    // A width of 3 is spread evenly about y 20, one row to each side. The extra parentheses keep
    // the commas in the braces from being read as separate macro arguments.
    EXPECT_EQ((std::vector<int>{19, 20, 21}), darkRows(50, 10, 30));
    EXPECT_EQ((std::vector<int>{60}), darkRows(50, 50, 70));
}

TEST_F(GCanvasPrimitives, APolygonIsFilledByTheOddEvenRule) {
    // A five-pointed star drawn in one stroke: its center pentagon is crossed twice
    // and stays unfilled under the odd-even rule; its points are filled.
    canvas.setColor("red");
    // Each edge skips a vertex, so the path winds twice around the center; a nonzero winding rule
    // would fill it. Only setColor was called, yet the points come out red, so the drawing color
    // serves for the fill here too.
    canvas.fillPolygon(
        {GPoint(50, 10), GPoint(74, 82), GPoint(12, 37), GPoint(88, 37), GPoint(26, 82)});
    EXPECT_EQ(kWhite, canvas.getPixel(50, 50));  // center
    // At y 25 the two edges that meet in the top vertex are at x 45 and x 55, so x 50 falls
    // between them.
    EXPECT_EQ(kRed, canvas.getPixel(50, 25));    // top point
    EXPECT_EQ(kRed, canvas.getPixel(25, 40));    // left point
    EXPECT_EQ(kWhite, canvas.getPixel(5, 5));    // outside the star
}

TEST_F(GCanvasPrimitives, APolarLineEndsWhereItSays) {
    canvas.setColor("black");
    // The angle is in degrees and 90 points up the screen, where y decreases: from (10, 50) a
    // length of 40 ends at y 50 - 40 = 10. The tolerance allows for rounding in the trigonometry.
    const GPoint end = canvas.drawPolarLine(10, 50, 40, 90);
    EXPECT_NEAR(10, end.getX(), 1e-9);
    EXPECT_NEAR(10, end.getY(), 1e-9);
    EXPECT_EQ(0, canvas.getPixel(10, 30));
}

TEST_F(GCanvasPrimitives, PrimitivesOnASurfaceWithoutAColorDrawInBlack) {
    canvas.fillRect(10, 10, 10, 10);
    EXPECT_EQ(0, canvas.getPixel(15, 15));
    // Black is only what gets painted when no color is set; the color property itself stays empty.
    EXPECT_EQ("", canvas.getColor());
}

TEST_F(GCanvasPrimitives, TextArcsAndImagesAreDrawnIntoTheImage) {
    canvas.setColor("black");
    canvas.setFont("Dialog-bold-20");
    canvas.drawString("HI", 10, 40);
    // Glyph shapes depend on the fonts installed, so the test counts black pixels in a box of 21
    // rows by 30 columns instead of comparing exact positions. More than 20 of these 630 is a
    // loose bound that real strokes should exceed.
    int dark = 0;
    for (int y = 20; y <= 40; ++y) {
        for (int x = 10; x < 40; ++x) {
            dark += canvas.getPixel(x, y) == 0 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 20);  // strokes of the letters, above the baseline
    EXPECT_EQ(kWhite, canvas.getPixel(10, 45));

    canvas.setColor("red");
    // The disc's center is (70, 70). (75, 60) lies right of it and above, inside the quarter,
    // while (60, 80) lies in the opposite quarter and must stay white.
    canvas.fillArc(50, 50, 40, 40, 0, 90);  // the upper-right quarter of the disc
    EXPECT_EQ(kRed, canvas.getPixel(75, 60));
    EXPECT_EQ(kWhite, canvas.getPixel(60, 80));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("dot.png").toStdString();
    QImage dot(4, 4, QImage::Format_ARGB32);
    dot.fill(QColor(0, 0, 255));
    ASSERT_TRUE(dot.save(QString::fromStdString(path)));
    // The 4 by 4 image covers x 90 to 93 and y 5 to 8, so (91, 6) is blue and (95, 6) is just past
    // its right side.
    canvas.drawImage(path, 90, 5);
    EXPECT_EQ(kBlue, canvas.getPixel(91, 6));
    EXPECT_EQ(kWhite, canvas.getPixel(95, 6));
    const std::string missing = dir.filePath("missing.png").toStdString();
    EXPECT_EQ("GImage: file not found: \"" + missing + "\"",
              errorMessageOf([&] { canvas.drawImage(missing, 0, 0); }));
}

// ---- repaint as seen on the screen ---------------------------------------------------

TEST(GCanvasRepaint, ShapesAddedWhileAutoRepaintIsOffStayOffScreenUntilRepaint) {
    ShownCanvas shown(100, 100);
    GCanvas& canvas = shown.canvas();
    // Waits for the first paint to reach the screen. Without it, a first paint arriving late could
    // show the box below even though auto repaint is off.
    ASSERT_TRUE(shown.waitForScreenPixel(50, 50, kWhite));

    canvas.setAutoRepaint(false);
    EXPECT_FALSE(canvas.isAutoRepaint());
    GRect box(20, 20, 60, 60);
    box.setFilled(true);
    box.setFillColor("red");
    canvas.add(&box);
    // One change goes through the shape list and the other into the image, so both routes are
    // shown to respect the setting.
    canvas.fillRegion(0, 0, 10, 10, kBlue);
    // Every event pending on the GUI thread has been handled by now.
    EXPECT_EQ(kWhite, shown.screenPixel(50, 50));
    EXPECT_EQ(kWhite, shown.screenPixel(5, 5));

    canvas.repaint();
    EXPECT_TRUE(shown.waitForScreenPixel(50, 50, kRed));
    EXPECT_TRUE(shown.waitForScreenPixel(5, 5, kBlue));

    // Back on, a change shows without an explicit repaint.
    canvas.setAutoRepaint(true);
    // The change is made on the shape and not on the canvas, so the shape has to tell the canvas
    // it belongs to that a repaint is due.
    box.setFillColor("blue");
    EXPECT_TRUE(shown.waitForScreenPixel(50, 50, kBlue));
    canvas.remove(&box);
    EXPECT_TRUE(shown.waitForScreenPixel(50, 50, kWhite));
}

TEST(GCanvasRepaint, TheWidgetPaintsImageThenShapesBottomFirst) {
    GCanvas canvas(60, 60, kWhite);
    canvas.fillRegion(0, 0, 60, 60, 0x00FF00);
    GRect bottom(0, 0, 40, 40);
    bottom.setFilled(true);
    bottom.setFillColor("red");
    GRect top(20, 20, 40, 40);
    top.setFilled(true);
    top.setFillColor("blue");
    canvas.add(&bottom);
    canvas.add(&top);
    // The squares overlap from 20 to 40, and (30, 30) shows blue because the shape added later is
    // painted over the earlier one. (55, 5) is outside both, so the green image shows through.
    const QImage shot = grabCanvas(canvas);
    EXPECT_EQ(kRed, rgbAt(shot, 10, 10));
    EXPECT_EQ(kBlue, rgbAt(shot, 30, 30));
    EXPECT_EQ(0x00FF00, rgbAt(shot, 55, 5));
    // Shapes are not part of the image.
    EXPECT_EQ(0x00FF00, canvas.getPixel(10, 10));
    canvas.removeAll();
}

TEST(GCanvasRepaint, ShapesComeAndGoOnTheProgramThreadWhileTheCanvasPaints) {
    ShownCanvas shown(120, 120);
    GCanvas& canvas = shown.canvas();
    // Kept in the same order as the canvas's own list, so the two can be compared element by
    // element after the loop.
    std::vector<std::unique_ptr<GOval>> dots;
    for (int i = 0; i < 300; ++i) {
        dots.push_back(std::make_unique<GOval>(i % 100, (i * 7) % 100, 10, 10));
        dots.back()->setFilled(true);
        dots.back()->setFillColor(i % 2 == 0 ? "red" : "blue");
        canvas.add(dots.back().get());
        // The dot is already on the canvas when it moves, so its position changes while the GUI
        // thread may be painting it.
        dots.back()->move(1, 1);
        if (i % 3 == 0) {
            // The dot leaves the canvas before erase destroys it; in the other order the canvas
            // would be asked to remove a shape that no longer exists.
            canvas.remove(dots.front().get());
            dots.erase(dots.begin());
        }
        if (i % 5 == 1) {
            canvas.remove(dots.back().get());  // removed, then destroyed
            dots.pop_back();
        }
    }
    // Of 300 dots added, 100 were removed from the front (i divisible by 3) and 60 from the back
    // (i % 5 equal to 1), which leaves 140.
    EXPECT_EQ(static_cast<int>(dots.size()), canvas.getElementCount());
    for (int i = 0; i < canvas.getElementCount(); ++i) {
        EXPECT_EQ(dots[i].get(), canvas.getElement(i));
    }
    canvas.repaint();
    const GObject* top = dots.back().get();
    const int topColor = top->getFillColor() == "red" ? kRed : kBlue;
    // The last dot, for i = 299, survives both removals. It was made at (99, 93) and moved to
    // (100, 94), so the point sampled is (105, 99), near its center. No later dot can cover it.
    EXPECT_TRUE(shown.waitForScreenPixel(static_cast<int>(top->getX()) + 5,
                                         static_cast<int>(top->getY()) + 5, topColor));
    // The dots are destroyed before the canvas because they were declared after it, so the canvas
    // lets go of them first.
    canvas.removeAll();
}

// ---- files -----------------------------------------------------------------------------

TEST(GCanvasFiles, SaveAndLoadTheImageAndReportFailures) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("shot.png").toStdString();
    GCanvas source(30, 20, kWhite);
    source.setPixel(3, 4, kRed);
    source.save(path);
    EXPECT_EQ(path, source.getFilename());

    GCanvas target(5, 5, kBlue);
    // Loading replaces the canvas's size with that of the file: the 5 by 5 target becomes 30 by
    // 20.
    target.load(path);
    EXPECT_EQ(30, target.getWidth());
    EXPECT_EQ(20, target.getHeight());
    EXPECT_EQ(kRed, target.getPixel(3, 4));
    EXPECT_EQ(kWhite, target.getPixel(29, 19));

    const std::string missing = dir.filePath("missing.png").toStdString();
    EXPECT_EQ("GCanvas::load: file not found: " + missing,
              errorMessageOf([&] { target.load(missing); }));
    const std::string notAnImage = dir.filePath("text.png").toStdString();
    {
        // The inner block closes the file, and so writes out its contents, before load opens it.
        // The file exists but can't be decoded, which gives a different message from a missing
        // one.
        QFile file(QString::fromStdString(notAnImage));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not an image");
    }
    EXPECT_EQ("GCanvas::load: failed to load from " + notAnImage,
              errorMessageOf([&] { target.load(notAnImage); }));
    // The folders in this path don't exist and save does not create them, so the write fails and
    // raises.
    const std::string nowhere = dir.filePath("no/such/dir/x.png").toStdString();
    EXPECT_EQ("GCanvas::save: failed to save to " + nowhere,
              errorMessageOf([&] { source.save(nowhere); }));
}

// ---- events ----------------------------------------------------------------------------

TEST(GCanvasEvents, AClickDeliversRoundedCoordinatesToItsListener) {
    GCanvas canvas(50, 50, kWhite);
    std::vector<GEvent> heard;
    canvas.setEventListener("click", [&heard](GEvent e) { heard.push_back(e); });
    // Halves round upward: 10.5 gives 11 and -2.5 gives -2, where rounding away from zero would
    // give -3. The negative point also shows that positions outside the canvas are passed on
    // unclipped.
    for (const QPointF& at : {QPointF(10.5, 3.4), QPointF(-2.5, 0)}) {
        sendToCanvas(canvas, [at](QWidget* widget) {
            // A release alone is enough for a click; no press was sent before it.
            QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            QCoreApplication::sendEvent(widget, &release);
        });
    }
    ASSERT_EQ(2u, heard.size());
    EXPECT_EQ(11, heard[0].getX());
    EXPECT_EQ(3, heard[0].getY());
    EXPECT_EQ(-2, heard[1].getX());
    EXPECT_EQ(0, heard[1].getY());
    EXPECT_EQ(MOUSE_CLICKED, heard[0].getEventType());
    EXPECT_EQ("click", heard[0].getName());
    EXPECT_EQ(&canvas, dynamic_cast<GCanvas*>(heard[0].getSource()));
}

TEST(GCanvasEvents, EachListenerNameHearsItsOwnEventType) {
    GCanvas canvas(50, 50, kWhite);
    std::vector<std::pair<std::string, int>> heard;
    const auto record = [&heard](GEvent e) { heard.emplace_back(e.getName(), e.getEventType()); };
    // Listeners are set for all these names although only some are triggered below. The final
    // comparison therefore also catches surplus events and a wrong order.
    canvas.setEventListeners({"mousepress", "mouserelease", "click", "doubleclick", "mousemove",
                              "mousedrag", "mousewheelup", "mousewheeldown", "mouseenter",
                              "mouseexit", "keypress", "keyrelease", "keytype"},
                             GEventListener(record));
    sendToCanvas(canvas, [](QWidget* w) {
        // One Qt double click is heard as "mousepress" and then "doubleclick", and the release
        // after it as "mouserelease" and then "click".
        QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(5, 5), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &twice);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(w, &release);
        // The direction comes from the sign of the vertical angle delta: 120 is up and -120 is
        // down. The pixel delta is left empty.
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w, &wheel);
        // "keytype" follows the key's release and not its press, so this single event produces two
        // names.
        QKeyEvent release2(QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier, "b");
        QCoreApplication::sendEvent(w, &release2);
    });
    const std::vector<std::pair<std::string, int>> expected = {
        {"mousepress", MOUSE_PRESSED},    {"doubleclick", MOUSE_DOUBLE_CLICKED},
        {"mouserelease", MOUSE_RELEASED}, {"click", MOUSE_CLICKED},
        {"mousewheelup", MOUSE_WHEEL_UP}, {"keyrelease", KEY_RELEASED},
        {"keytype", KEY_TYPED},
    };
    EXPECT_EQ(expected, heard);
}

TEST(GCanvasEvents, UnheardMouseAndKeyEventsReachTheQueueButClicksDoNot) {
    GCanvas canvas(50, 50, kWhite);
    EventQueueMask mask(MOUSE_EVENT | KEY_EVENT);
    struct Case {
        std::string what;
        std::function<void(QWidget*)> send;
        std::vector<std::string> queued;
    };
    // Each case sends its events and lists the names expected in the queue, in order. Since no
    // listener is set, whatever appears there was not consumed by a callback. The release queues
    // no "click", because that name is delivered to listeners only.
    const Case cases[] = {
        {"move",
         [](QWidget* w) {
             QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                              Qt::NoModifier);
             QCoreApplication::sendEvent(w, &move);
         },
         {"mousemove"}},
        {"drag",
         [](QWidget* w) {
             // In a move event the changed button is always NoButton; a drag is recognized by the
             // held buttons in the next argument. The plain move is reported first and the drag
             // after it.
             QMouseEvent move(QEvent::MouseMove, QPointF(6, 6), Qt::NoButton, Qt::LeftButton,
                              Qt::NoModifier);
             QCoreApplication::sendEvent(w, &move);
         },
         {"mousemove", "mousedrag"}},
        {"press and release",
         [](QWidget* w) {
             QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton,
                               Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(w, &press);
             QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), Qt::LeftButton,
                                 Qt::NoButton, Qt::NoModifier);
             QCoreApplication::sendEvent(w, &release);
         },
         {"mousepress", "mouserelease"}},
        {"wheel down",
         [](QWidget* w) {
             QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120),
                               Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(w, &wheel);
         },
         {"mousewheeldown"}},
        {"wheel up",
         [](QWidget* w) {
             QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(w, &wheel);
         },
         {"mousewheelup"}},
        {"enter and leave",
         [](QWidget* w) {
             // The three points are the local, window and screen positions. The leave event below
             // is a plain QEvent and carries no position.
             QEnterEvent enter(QPointF(3, 4), QPointF(3, 4), QPointF(3, 4));
             QCoreApplication::sendEvent(w, &enter);
             QEvent leave(QEvent::Leave);
             QCoreApplication::sendEvent(w, &leave);
         },
         {"mouseenter", "mouseexit"}},
        {"double click",
         [](QWidget* w) {
             QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(5, 5), Qt::LeftButton,
                               Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(w, &twice);
         },
         // The widget's default handling treats it as a press; "doubleclick" itself
         // needs a listener.
         {"mousepress"}},
        {"key",
         [](QWidget* w) {
             QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
             QCoreApplication::sendEvent(w, &press);
             QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
             QCoreApplication::sendEvent(w, &release);
         },
         {"keypress", "keyrelease", "keytype"}},
    };
    for (const Case& c : cases) {
        sendToCanvas(canvas, c.send);
        // Draining after each case leaves the queue empty for the next, so one case's events can't
        // show up in another's list.
        EXPECT_EQ(c.queued, drainQueuedNames(MOUSE_EVENT | KEY_EVENT)) << c.what;
    }
}

TEST(GCanvasEvents, WithoutAcceptanceNothingIsFiredOrQueued) {
    GCanvas canvas(50, 50, kWhite);
    // The mask lets key events through but not mouse events, so a mouse event without a listener
    // is dropped before it reaches the queue.
    EventQueueMask mask(KEY_EVENT);
    int moves = 0;
    canvas.setEventListener("mousedrag", [&moves]() { ++moves; });
    sendToCanvas(canvas, [](QWidget* w) {
        // A move without a button: "mousedrag" accepted, so the move is fired (and,
        // unheard, dropped by the mask), but no drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
        QMouseEvent drag(QEvent::MouseMove, QPointF(6, 6), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(w, &drag);
    });
    // Two moves were sent, but only the second had a button held, so the listener ran once.
    EXPECT_EQ(1, moves);
    // The drain asks for mouse events as well, so one that had been queued despite the mask would
    // be found here.
    EXPECT_TRUE(drainQueuedNames(MOUSE_EVENT | KEY_EVENT).empty());
}

// ---- forwarding ------------------------------------------------------------------------

// A surface that makes its canvas on first need, as a window does.
class Forwarder : public virtual GForwardDrawingSurface {
  public:
    GCanvas* canvas() const { return canvas_.get(); }

  protected:
    // The guard makes repeated calls harmless: the canvas is built once and later calls keep the
    // same target.
    void ensureForwardTarget() override {
        if (!canvas_) {
            canvas_ = std::make_unique<GCanvas>(40, 30, kWhite);
            // The base class is handed a raw pointer, while canvas_ keeps ownership.
            setForwardTarget(canvas_.get());
        }
    }

  private:
    std::unique_ptr<GCanvas> canvas_;
};

TEST(GForwardDrawingSurface, GettersAnswerFromOwnFieldsUntilTheTargetExists) {
    Forwarder surface;
    // Reading a property does not create the canvas, as the null check after these getters
    // confirms. An unset background is reported as -1, which is no valid RGB value.
    EXPECT_EQ("", surface.getColor());
    EXPECT_EQ(-1, surface.getBackgroundInt());
    EXPECT_EQ(1, surface.getLineWidth());
    EXPECT_TRUE(surface.isAutoRepaint());
    EXPECT_EQ(nullptr, surface.canvas());

    surface.setColor("red");  // creates the target and sets both of its colors
    ASSERT_NE(nullptr, surface.canvas());
    EXPECT_EQ("red", surface.canvas()->getColor());
    EXPECT_EQ("red", surface.canvas()->getFillColor());
    // The canvas was built with an int color and reports it by name, and the surface now answers
    // from the canvas instead of from its own field.
    EXPECT_EQ("white", surface.getBackground());
    surface.setFillColor(0x0000FF);
    EXPECT_EQ("blue", surface.getFillColor());
    EXPECT_EQ(kBlue, surface.canvas()->getFillColorInt());
    surface.setAutoRepaint(false);
    EXPECT_FALSE(surface.canvas()->isAutoRepaint());
    EXPECT_FALSE(surface.isAutoRepaint());

    // The interior takes the fill color, so (5, 5) is blue although the drawing color is still
    // red.
    surface.fillRect(0, 0, 10, 10);
    EXPECT_EQ(kBlue, surface.canvas()->getPixel(5, 5));
    surface.setPixel(20, 20, kRed);
    EXPECT_EQ(kRed, surface.getPixel(20, 20));
    // The range check is made by the target, so the message names GCanvas and uses its width of
    // 40.
    EXPECT_EQ("GCanvas::setPixel:  x must be between 0 and 39 (inclusive) but was 40",
              errorMessageOf([&] { surface.setPixel(40, 0, kRed); }));
}

}  // namespace
