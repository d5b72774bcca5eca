// Where the Call Tree window goes beside a replay window: worked out by hand for
// the screens a course meets, with the map window (1602 x 700, its call panel the
// right 640 pixels, its status line in the bottom 60, its menu bar the top 20) and
// the tree window (640 x 560).
#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

#include "watch/windowplacement.h"

namespace {

struct Case {
    const char* what;
    QRect screen;
    QRect served;
    std::vector<QRect> keepClear;
    QSize size;
    QPoint expected;
};

const QRect kMap(0, 0, 1602, 700);
const std::vector<QRect> kMapPanels{QRect(962, 0, 640, 700), QRect(0, 640, 1602, 60),
                                    QRect(0, 0, 1602, 20)};
const QSize kTree(640, 560);

TEST(WindowPlacement, BesideTheServedWindowCoveringItsPanelAndStatusOnlyWhenNothingElseFits) {
    const Case cases[] = {
        {"room on the right", QRect(0, 0, 2560, 1440), kMap, kMapPanels, kTree, QPoint(1602, 0)},
        {"room below only", QRect(0, 0, 1700, 1400), kMap, kMapPanels, kTree, QPoint(0, 700)},
        // 1700 x 800: no room anywhere. At the right edge it would cover the panel,
        // against the bottom the status line, at the top the menu: it stands just
        // above the status line, over the map's left part.
        {"room nowhere (Xvfb)", QRect(0, 0, 1700, 800), kMap, kMapPanels, kTree, QPoint(0, 80)},
        // Below, 180 rows short, it would cover the status line.
        {"180 rows short below", QRect(0, 0, 1920, 1080), kMap, kMapPanels, kTree, QPoint(0, 80)},
        // A window near the right edge: its left is free.
        {"room on the left",
         QRect(0, 0, 1920, 1080),
         QRect(1000, 100, 900, 500),
         {QRect(1260, 100, 640, 500), QRect(1000, 540, 900, 60)},
         kTree,
         QPoint(360, 100)},
        {"a second screen",
         QRect(1920, 0, 1920, 1080),
         QRect(1920, 0, 800, 600),
         {QRect(2080, 0, 640, 600), QRect(1920, 540, 800, 60)},
         kTree,
         QPoint(2720, 0)},
        // Every place covers the map alike and none reaches the panel: the first
        // below the menu bar, pushed back inside the screen.
        {"a screen smaller than the map", QRect(0, 0, 800, 600), kMap, kMapPanels, kTree,
         QPoint(0, 40)},
        {"a screen smaller than the tree",
         QRect(0, 0, 600, 400),
         QRect(0, 0, 300, 200),
         {QRect(100, 0, 200, 200)},
         kTree,
         QPoint(0, 0)},
    };
    for (const Case& c : cases) {
        const QPoint at = corvanecpplib::placeBeside(c.screen, c.served, c.keepClear, c.size);
        EXPECT_EQ(at, c.expected) << c.what << ": got (" << at.x() << ", " << at.y() << ")";
    }
}

}  // namespace
