// The "Call Tree" window beside a replay in another window, driven on the real
// window with Qt's test module: a click asks the replay to jump to the call, tree
// keys move along the tree, the replay's keys are handed on, and each step shown
// marks its call.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <atomic>
#include <mutex>
#include <vector>

#include "graphics/gcanvas.h"
#include "graphics/gwindow.h"
#include "system/gthread.h"
#include "testsupport.h"
#include "watch/calltree.h"
#include "watch/calltreewindow.h"

namespace {

using corvanecpplib::CallKind;
using corvanecpplib::CallTree;
using corvanecpplib::CallTreeWindow;

const QRgb kPath = qRgb(0x3B, 0x7D, 0xF0);
const QRgb kSuccess = qRgb(0x2E, 0xA0, 0x43);
const QRgb kNotYet = qRgb(0x2D, 0x33, 0x3B);

// The root (steps 1-6) calls a (2-3) and b (4-5): two leaves, a at column 0 and b
// at column 1, the root over them at 0.5. At zoom 1 and 8 pixels in,
// box centres (100 x 30 boxes, 108 a column, 54 a row): a (58, 77), b (166, 77),
// the root (112, 23).
CallTree smallTree() {
    corvanecpplib::CallTreeBuilder builder;
    builder.open("root", 1);
    builder.open("a", 2);
    builder.close(CallKind::Failure, "false", 3);
    builder.open("b", 4);
    builder.close(CallKind::Success, "true", 5);
    builder.close(CallKind::Success, "true", 6);
    return builder.finish(6, "");
}

struct Asked {
    std::mutex lock;
    std::vector<std::size_t> jumps;
    std::vector<int> keys;
    std::size_t lastJump() {
        std::lock_guard<std::mutex> guard(lock);
        return jumps.empty() ? 0 : jumps.back();
    }
};

QRgb pixelAt(CallTreeWindow& tree, int x, int y) {
    return tree.grab().pixel(x, y) | 0xFF000000;
}

void clickAt(int x, int y) {
    GThread::runOnQtGuiThread([x, y] {
        QTest::mouseClick(corvanecpplib::callTreeWindow()->getCanvas()->getWidget(), Qt::LeftButton,
                          {}, QPoint(x, y));
    });
}

void press(int key) {
    GThread::runOnQtGuiThread([key] {
        QTest::keyClick(corvanecpplib::callTreeWindow()->getCanvas()->getWidget(), Qt::Key(key));
    });
}

TEST(CallTreeWindow, AClickAsksForItsCallsStepAndKeysMoveOrAreHandedOn) {
    auto asked = std::make_shared<Asked>();
    CallTreeWindow tree(
        corvanecpplib::callTreeWindow(), smallTree(),
        [asked](std::size_t step) {
            std::lock_guard<std::mutex> guard(asked->lock);
            asked->jumps.push_back(step);
        },
        [asked](int key) {
            std::lock_guard<std::mutex> guard(asked->lock);
            asked->keys.push_back(key);
        });
    EXPECT_TRUE(corvanecpplib::callTreeWindow()->isVisible());
    EXPECT_EQ(corvanecpplib::callTreeWindow()->getTitle(), "Call Tree");
    tree.show(0);  // before the first call: down leads to it
    press(Qt::Key_Down);
    ASSERT_TRUE(testsupport::waitUntil([&asked] { return asked->lastJump() == 1; }));
    tree.show(2);  // a is made: the root and a are on the path, b not made yet
    ASSERT_TRUE(testsupport::waitUntil([&tree] { return pixelAt(tree, 20, 77) == kPath; }));
    EXPECT_EQ(pixelAt(tree, 74, 23), kPath);
    EXPECT_EQ(pixelAt(tree, 128, 77), kNotYet);
    clickAt(166, 77);
    ASSERT_TRUE(testsupport::waitUntil([&asked] { return asked->lastJump() == 4; }));
    tree.show(4);
    press(Qt::Key_PageUp);  // b's previous sibling, a, made at step 2
    ASSERT_TRUE(testsupport::waitUntil([&asked] { return asked->lastJump() == 2; }));
    tree.show(5);
    EXPECT_TRUE(testsupport::waitUntil([&tree] { return pixelAt(tree, 128, 77) == kSuccess; }));
    press(Qt::Key_Up);  // b's parent, the root, made at step 1
    ASSERT_TRUE(testsupport::waitUntil([&asked] { return asked->lastJump() == 1; }));
    press(Qt::Key_Space);  // the replay's key: handed on
    ASSERT_TRUE(testsupport::waitUntil([&asked] {
        std::lock_guard<std::mutex> guard(asked->lock);
        return !asked->keys.empty() && asked->keys.back() == Qt::Key_Space;
    }));
    std::lock_guard<std::mutex> guard(asked->lock);
    EXPECT_EQ(asked->jumps, (std::vector<std::size_t>{1, 4, 2, 1}));
}

// Beside a small replay window near the screen's top left there is room on its
// right: the tree stands there, level with it and clear of it, wherever it was left.
TEST(CallTreeWindow, StandsToTheRightOfTheReplayWindowItServes) {
    GWindow served(120, 100);
    served.setLocation(10, 10);
    corvanecpplib::callTreeWindow()->setLocation(30, 30);
    CallTreeWindow tree(corvanecpplib::callTreeWindow(), smallTree(), {}, {}, {&served, 60, 20});
    QRect screen;
    QRect servedFrame;
    QRect treeFrame;
    GThread::runOnQtGuiThread([&] {
        screen = QGuiApplication::primaryScreen()->availableGeometry();
        servedFrame = served.getWidget()->frameGeometry();
        treeFrame = corvanecpplib::callTreeWindow()->getWidget()->frameGeometry();
    });
    ASSERT_GE(screen.right(), servedFrame.right() + treeFrame.width());
    ASSERT_GE(screen.bottom(), servedFrame.top() + treeFrame.height());
    EXPECT_EQ(treeFrame.topLeft(), QPoint(servedFrame.right() + 1, servedFrame.top()));
    EXPECT_FALSE(treeFrame.intersects(servedFrame));
}

}  // namespace
