// The "Calls" window of a student's own watched function: the lines it draws (their
// words, indentation and the highlighted step, read back from its pixels), the page
// of a long recording, and its replay driven with keys on the real window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "graphics/gcanvas.h"
#include "graphics/gwindow.h"
#include "system/gthread.h"
#include "testsupport.h"
#include "watch/callrecorder.h"
#include "watch/callsreplay.h"
#include "watch/callswindow.h"
#include "watch/watchcall.h"

namespace {

using corvanecpplib::CallRecording;
using corvanecpplib::CallRecordingSession;
using corvanecpplib::CallsLine;
using corvanecpplib::CallsWindow;

const QRgb kBackground = qRgb(0x00, 0x00, 0x00);
const QRgb kHighlight = qRgb(0x30, 0x50, 0xA0);
const QRgb kProblem = qRgb(0xFF, 0xB0, 0x60);
const QRgb kLineText = qRgb(0xC0, 0xD0, 0xFF);
const QRgb kWhite = qRgb(0xFF, 0xFF, 0xFF);

int descend(int n) {
    WATCH_CALL(n);
    if (n > 0) {
        descend(n - 1);
    }
    return WATCH_RESULT(n);
}

// The calls of descend(n), recorded with watching on; with `otherThread`, one more
// call from another thread, which the recording leaves out and reports.
CallRecording recordDescend(int n, bool otherThread = false) {
    setWatchingEnabled(true);
    CallRecordingSession session;
    descend(n);
    if (otherThread) {
        std::thread other([] { descend(0); });
        other.join();
    }
    CallRecording calls = session.take();
    setWatchingEnabled(false);
    return calls;
}

// The first column, left to right, in the rows of a line's text that holds a pixel
// of neither the background nor the highlight bar: where its text starts.
int textStart(const QImage& image, double baseline) {
    for (int x = 0; x < corvanecpplib::kCallsListWidth; ++x) {
        for (int y = static_cast<int>(baseline) - 10; y <= static_cast<int>(baseline) + 2; ++y) {
            const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
            if (pixel != (kBackground & 0xFFFFFF) && pixel != (kHighlight & 0xFFFFFF)) {
                return x;
            }
        }
    }
    return -1;
}

// In the list's pane only: the tree beside it has colours of its own.
bool rowsHoldColor(const QImage& image, int top, int bottom, QRgb color) {
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < corvanecpplib::kCallsListWidth; ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF)) {
                return true;
            }
        }
    }
    return false;
}

// Where the bar of a highlighted line shows clear of any text: the list's right edge.
QRgb barProbe(const QImage& image, double baseline) {
    return image.pixel(corvanecpplib::kCallsListWidth - 6, static_cast<int>(baseline) - 4);
}

// descend(2), worked out by hand: three calls down to depth 2, three returns up.
// With no problems the list starts at baseline 24 + 26 = 50, one line every 16
// pixels; text starts 12 pixels in plus 16 a level of depth.
TEST(CallsWindowLines, EachStepOnItsLineIndentedByDepthTheCurrentOneHighlighted) {
    GWindow window(corvanecpplib::kCallsWindowWidth, corvanecpplib::kCallsWindowHeight, false);
    window.setAutoRepaint(false);
    CallsWindow view(&window, recordDescend(2));
    const struct {
        const char* text;
        double x;
        double baseline;
    } expected[] = {
        {"descend(n = 2) at depth 0", 12, 50}, {"descend(n = 1) at depth 1", 28, 66},
        {"descend(n = 0) at depth 2", 44, 82}, {"descend returned 0", 44, 98},
        {"descend returned 1", 28, 114},       {"descend returned 2", 12, 130},
    };
    const char* const statuses[] = {"Step 1 of 6, depth 0", "Step 2 of 6, depth 1",
                                    "Step 3 of 6, depth 2", "Step 4 of 6, depth 2",
                                    "Step 5 of 6, depth 1", "Step 6 of 6, depth 0"};
    ASSERT_EQ(view.steps(), 6u);
    for (std::size_t step = 1; step <= 6; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        view.show(step);
        EXPECT_EQ(view.status(), statuses[step - 1]);
        const std::vector<CallsLine> lines = view.lines();
        ASSERT_EQ(lines.size(), 6u);
        const QImage image = view.grab();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(expected[i].text);
            EXPECT_EQ(lines[i].text, expected[i].text);
            EXPECT_EQ(lines[i].x, expected[i].x);
            EXPECT_EQ(lines[i].baseline, expected[i].baseline);
            EXPECT_EQ(lines[i].highlighted, i + 1 == step);
            // The bar behind the current line only, and each text where its depth puts it.
            EXPECT_EQ(barProbe(image, expected[i].baseline),
                      i + 1 == step ? kHighlight : kBackground);
            // The current line's text white on the bar, the others pale blue.
            const int top = static_cast<int>(expected[i].baseline) - 10;
            const int bottom = static_cast<int>(expected[i].baseline) + 2;
            EXPECT_EQ(rowsHoldColor(image, top, bottom, kWhite), i + 1 == step);
            EXPECT_EQ(rowsHoldColor(image, top, bottom, kLineText), i + 1 != step);
            const int start = textStart(image, expected[i].baseline);
            EXPECT_GE(start, expected[i].x);
            EXPECT_LE(start, expected[i].x + 3);
        }
        // White status text sits above the list.
        EXPECT_TRUE(rowsHoldColor(image, 12, 28, kWhite));
    }
}

// A problem line goes under the status line, in its own colour, and the list moves
// down by one heading line (18 pixels) to baseline 68.
TEST(CallsWindowLines, ProblemsAreShownUnderTheStatusLine) {
    GWindow window(corvanecpplib::kCallsWindowWidth, corvanecpplib::kCallsWindowHeight, false);
    window.setAutoRepaint(false);
    CallsWindow view(&window, recordDescend(0, true));
    view.show(1);
    const std::vector<CallsLine> lines = view.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].baseline, 68);
    EXPECT_EQ(lines[1].baseline, 84);
    const QImage image = view.grab();
    EXPECT_TRUE(rowsHoldColor(image, 32, 45, kProblem));
    EXPECT_EQ(barProbe(image, 68), kHighlight);

    GWindow plainWindow(corvanecpplib::kCallsWindowWidth, corvanecpplib::kCallsWindowHeight, false);
    plainWindow.setAutoRepaint(false);
    CallsWindow plain(&plainWindow, recordDescend(0));
    plain.show(1);
    EXPECT_FALSE(rowsHoldColor(plain.grab(), 32, 45, kProblem));
}

// descend(49): 50 calls (depths 0..49), then 50 returns (depths 49..0), 100 steps.
// From baseline 50 to the foot (520 - 8) 29 lines fit; the current step stands on the
// 15th line (baseline 274) unless the list's ends are near. Depths past 24 stand at
// depth 24's indentation (12 + 16 * 24 = 396).
TEST(CallsWindowLines, ALongRecordingShowsThePageAroundTheCurrentStep) {
    GWindow window(corvanecpplib::kCallsWindowWidth, corvanecpplib::kCallsWindowHeight, false);
    window.setAutoRepaint(false);
    CallsWindow view(&window, recordDescend(49));
    ASSERT_EQ(view.steps(), 100u);
    const struct {
        std::size_t step;
        const char* first;
        const char* current;
        std::size_t line;  // the current step's line, from 0
        double x;
    } cases[] = {
        {1, "descend(n = 49) at depth 0", "descend(n = 49) at depth 0", 0, 12},
        {10, "descend(n = 49) at depth 0", "descend(n = 40) at depth 9", 9, 156},
        {60, "descend(n = 4) at depth 45", "descend returned 9", 14, 396},
        {100, "descend returned 21", "descend returned 49", 28, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        view.show(c.step);
        const std::vector<CallsLine> lines = view.lines();
        ASSERT_EQ(lines.size(), 29u);
        EXPECT_EQ(lines.front().text, c.first);
        EXPECT_EQ(lines[c.line].text, c.current);
        EXPECT_TRUE(lines[c.line].highlighted);
        EXPECT_EQ(lines[c.line].x, c.x);
        const double baseline = 50 + 16 * static_cast<double>(c.line);
        EXPECT_EQ(lines[c.line].baseline, baseline);
        EXPECT_EQ(barProbe(view.grab(), baseline), kHighlight);
    }
}

// The replay on the real "Calls" window, driven by keys sent to its canvas.
class CallsReplayKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        window();  // made here, before the replay's thread uses it
        replay_ = std::thread([this] {
            corvanecpplib::replayCalls(corvanecpplib::callsWindow(), recordDescend(2));
            ended_ = true;
        });
        ASSERT_TRUE(reaches(1));
    }

    void TearDown() override {
        if (!ended_) {
            press(Qt::Key_Escape);
        }
        replay_.join();
    }

    static GWindow* window() { return corvanecpplib::callsWindow(); }

    static void press(int key) {
        GThread::runOnQtGuiThread(
            [key] { QTest::keyClick(window()->getCanvas()->getWidget(), Qt::Key(key)); });
    }

    static QImage grab() {
        QImage image;
        GThread::runOnQtGuiThread(
            [&image] { image = window()->getCanvas()->getWidget()->grab().toImage(); });
        return image;
    }

    // The step the window shows, read from its highlighted bar (lines of 16 pixels
    // from baseline 50), or 0 when no bar is drawn.
    static std::size_t highlightedStep() {
        const QImage image = grab();
        std::size_t found = 0;
        for (std::size_t step = 1; step <= 6; ++step) {
            if (barProbe(image, 50 + 16 * static_cast<double>(step - 1)) == kHighlight) {
                found = found == 0 ? step : 99;
            }
        }
        return found;
    }

    bool reaches(std::size_t step) {
        return testsupport::waitUntil([step] { return highlightedStep() == step; });
    }

    std::thread replay_;
    std::atomic<bool> ended_{false};
};

TEST_F(CallsReplayKeys, KeysStepThroughTheCallsAndEscapeEnds) {
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->getTitle(), "Calls");
    press(Qt::Key_Right);
    ASSERT_TRUE(reaches(2));
    press(Qt::Key_N);
    ASSERT_TRUE(reaches(3));
    press(Qt::Key_Left);
    ASSERT_TRUE(reaches(2));
    press(Qt::Key_B);
    ASSERT_TRUE(reaches(1));
    press(Qt::Key_End);
    ASSERT_TRUE(reaches(6));
    press(Qt::Key_Home);
    ASSERT_TRUE(reaches(1));
    // Space plays on by itself to the last step.
    press(Qt::Key_Space);
    ASSERT_TRUE(reaches(6));
    EXPECT_FALSE(ended_);
    press(Qt::Key_Home);
    ASSERT_TRUE(reaches(1));
    press(Qt::Key_Escape);
    ASSERT_TRUE(testsupport::waitUntil([this] { return ended_.load(); }));
    // Ending shows the last step.
    EXPECT_EQ(highlightedStep(), 6u);
}

// The tree of descend(2) beside the list: one column, so it stands at zoom 1, its
// calls' boxes (100 x 30) 8 pixels into the pane (which starts at x 620) and one row
// (54 pixels) apart: centres at x 678 and y 23, 77 and 131.
const QRgb kTreePath = qRgb(0x3B, 0x7D, 0xF0);
const QRgb kTreeNotYet = qRgb(0x2D, 0x33, 0x3B);
const QRgb kTreeBackground = qRgb(0x0D, 0x11, 0x17);
const int kTreeX = 678;
const int kTreeRowY[] = {23, 77, 131};

QRgb treePixel(const QImage& image, int x, int y) {
    return image.pixel(x, y) | 0xFF000000;
}

void clickAt(const QPoint& at, Qt::MouseButton button = Qt::LeftButton) {
    GThread::runOnQtGuiThread([at, button] {
        QTest::mouseClick(corvanecpplib::callsWindow()->getCanvas()->getWidget(), button, {}, at);
    });
}

TEST_F(CallsReplayKeys, ClickingACallJumpsTheReplayAndTreeKeysMoveAlongTheTree) {
    // Step 1: the outermost call is on the path, the two below not made yet.
    ASSERT_TRUE(testsupport::waitUntil(
        [] { return treePixel(grab(), kTreeX - 25, kTreeRowY[0]) == kTreePath; }));
    EXPECT_EQ(treePixel(grab(), kTreeX - 25, kTreeRowY[1]), kTreeNotYet);
    EXPECT_EQ(treePixel(grab(), kTreeX - 25, kTreeRowY[2]), kTreeNotYet);
    // descend(0) is made at step 3.
    clickAt(QPoint(kTreeX, kTreeRowY[2]));
    ASSERT_TRUE(reaches(3));
    EXPECT_EQ(treePixel(grab(), kTreeX - 25, kTreeRowY[1]), kTreePath);
    press(Qt::Key_Up);  // its parent, descend(1), made at step 2
    ASSERT_TRUE(reaches(2));
    press(Qt::Key_Down);  // back to its first child
    ASSERT_TRUE(reaches(3));
    press(Qt::Key_PageDown);  // no next sibling: the replay stays
    press(Qt::Key_Right);     // the replay's own keys still step
    ASSERT_TRUE(reaches(4));
    clickAt(QPoint(kTreeX, kTreeRowY[0]));
    ASSERT_TRUE(reaches(1));
    // A click between the rows is no call.
    clickAt(QPoint(kTreeX, kTreeRowY[0] + 27));
    press(Qt::Key_Right);
    ASSERT_TRUE(reaches(2));
}

TEST_F(CallsReplayKeys, FoldingHidesTheCallsBelowAndUnfoldingShowsThemAgain) {
    ASSERT_TRUE(testsupport::waitUntil(
        [] { return treePixel(grab(), kTreeX - 25, kTreeRowY[1]) == kTreeNotYet; }));
    press(Qt::Key_F);  // folds the step's call, the outermost
    ASSERT_TRUE(testsupport::waitUntil(
        [] { return treePixel(grab(), kTreeX - 25, kTreeRowY[1]) == kTreeBackground; }));
    EXPECT_EQ(treePixel(grab(), kTreeX - 25, kTreeRowY[2]), kTreeBackground);
    EXPECT_EQ(treePixel(grab(), kTreeX - 25, kTreeRowY[0]), kTreePath);
    // A right click on it unfolds it; it does not move the replay.
    clickAt(QPoint(kTreeX, kTreeRowY[0]), Qt::RightButton);
    ASSERT_TRUE(testsupport::waitUntil(
        [] { return treePixel(grab(), kTreeX - 25, kTreeRowY[2]) == kTreeNotYet; }));
    EXPECT_EQ(highlightedStep(), 1u);
}

void sendToCanvas(QEvent* event) {
    GThread::runOnQtGuiThread([event] {
        QApplication::sendEvent(corvanecpplib::callsWindow()->getCanvas()->getWidget(), event);
    });
}

TEST_F(CallsReplayKeys, DragPansTheTreeAndTheWheelZoomsAroundThePointer) {
    press(Qt::Key_Right);
    ASSERT_TRUE(reaches(2));
    // Drag the outermost call by (100, 50): it moves, and the replay does not jump.
    const QPoint from(kTreeX, kTreeRowY[0]);
    const QPoint to = from + QPoint(100, 50);
    GThread::runOnQtGuiThread([from] {
        QTest::mousePress(corvanecpplib::callsWindow()->getCanvas()->getWidget(), Qt::LeftButton,
                          {}, from);
    });
    for (int k = 1; k <= 4; ++k) {
        QMouseEvent move(QEvent::MouseMove, from + (to - from) * k / 4, Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        sendToCanvas(&move);
    }
    GThread::runOnQtGuiThread([to] {
        QTest::mouseRelease(corvanecpplib::callsWindow()->getCanvas()->getWidget(), Qt::LeftButton,
                            {}, to);
    });
    ASSERT_TRUE(testsupport::waitUntil(
        [to] { return treePixel(grab(), to.x() - 25, to.y()) == kTreePath; }));
    EXPECT_EQ(treePixel(grab(), kTreeX - 25, kTreeRowY[0]), kTreeBackground);
    EXPECT_EQ(highlightedStep(), 2u);
    // Zoomed in around the call's centre, its box (50 pixels each side) grows past 60.
    const QPoint outside = to + QPoint(56, 0);
    EXPECT_EQ(treePixel(grab(), outside.x(), outside.y()), kTreeBackground);
    const QPointF at(to);
    QWheelEvent wheel(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    sendToCanvas(&wheel);
    ASSERT_TRUE(testsupport::waitUntil(
        [outside] { return treePixel(grab(), outside.x(), outside.y()) == kTreePath; }));
}

TEST_F(CallsReplayKeys, ClosingTheWindowEndsTheReplay) {
    press(Qt::Key_Right);
    ASSERT_TRUE(reaches(2));
    GThread::runOnQtGuiThread([] { window()->getWidget()->close(); });
    ASSERT_TRUE(testsupport::waitUntil([this] { return ended_.load(); }));
}

}  // namespace
