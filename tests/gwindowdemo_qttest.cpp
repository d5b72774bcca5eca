// A window showing one of each shape (the top row starts right of the open menu), a menu bar with
// its "File" menu open, and text in two fonts. The test checks by pixels that every shape is on the
// canvas and that the menu opened. With CVL_DEMO_HOLD_MS set it keeps the window open that many
// milliseconds afterwards, so that tools/window-screenshot.sh can photograph it on a real X server.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <cstdlib>
#include <string>

#include "graphics/garc.h"
#include "graphics/gcanvas.h"
#include "graphics/gcompound.h"
#include "graphics/gimage.h"
#include "graphics/gline.h"
#include "graphics/goval.h"
#include "graphics/gpolygon.h"
#include "graphics/grect.h"
#include "graphics/groundrect.h"
#include "graphics/gtext.h"
#include "graphics/gwindow.h"
#include "system/gthread.h"
#include "testsupport.h"

namespace {

bool waitFor(const std::function<bool()>& cond) {
    for (int i = 0; i < 2500 && !cond(); ++i) {
        GWindow::pause(2);
    }
    return cond();
}

int rgbAt(const QImage& image, int x, int y) {
    return static_cast<int>(image.pixel(x, y) & 0xFFFFFF);
}

template <typename Shape>
void fill(Shape& shape, const std::string& color) {
    shape.setFilled(true);
    shape.setFillColor(color);
}

TEST(GWindowDemo, EveryShapeMenusAndTwoFonts) {
    GRect rect(170, 20, 100, 60);
    fill(rect, "red");
    GRoundRect round(290, 20, 100, 60, 24);
    fill(round, "orange");
    GOval oval(410, 20, 100, 60);
    fill(oval, "green");
    GArc arc(525, 10, 100, 80, 30, 240);
    fill(arc, "cyan");
    arc.setColor("blue");
    GLine line(20, 110, 220, 170);
    line.setLineWidth(3);
    line.setColor("magenta");
    GPolygon star{{300, 100}, {318, 150}, {370, 150}, {328, 180}, {345, 230},
                  {300, 200}, {255, 230}, {272, 180}, {230, 150}, {282, 150}};
    fill(star, "yellow");
    GImage icon(testsupport::resPath("cvlicon-large.png"), 420, 120);
    GCompound pair;
    GRect pairRect(0, 0, 40, 40);
    fill(pairRect, "pink");
    GOval pairOval(20, 20, 40, 40);
    fill(pairOval, "purple");
    pair.add(&pairRect);
    pair.add(&pairOval);
    pair.setLocation(520, 110);
    GText serif("Recursion, drawn in Serif bold", 20, 290);
    serif.setFont("Serif-BOLD-24");
    GText mono("and in Monospace 14", 20, 330);
    mono.setFont("Monospace-14");
    mono.setColor("blue");

    // Declared after the shapes, so the window goes first.
    GWindow window(640, 360, true);
    window.setTitle("Shapes demo");
    window.setLocation(20, 20);
    for (GObject* shape : std::initializer_list<GObject*>{&rect, &round, &oval, &arc, &line, &star,
                                                          &icon, &pair, &serif, &mono}) {
        window.add(shape);
    }

    window.addMenu("&File");
    window.addMenuItem("File", "&Open...");
    window.addMenuItem("File", "&Save");
    window.addMenuSeparator("File");
    window.addMenuItem("File", "&Quit");
    window.addMenu("&Shapes");
    window.addMenuItemCheckBox("Shapes", "Show &grid", true);

    // The same pixels as on screen.
    QImage image;
    GThread::runOnQtGuiThread([&] {
        QCoreApplication::processEvents();
        image = window.getCanvas()->getWidget()->grab().toImage();
    });
    ASSERT_EQ(QSize(640, 360), image.size());
    EXPECT_EQ(0xFF0000, rgbAt(image, 220, 50));             // rect
    EXPECT_EQ(0xFFC800, rgbAt(image, 340, 50));             // round rect
    EXPECT_EQ(0x00FF00, rgbAt(image, 460, 50));             // oval
    EXPECT_EQ(0x00FFFF, rgbAt(image, 545, 60));             // arc's wedge (30 to 270 degrees)
    EXPECT_EQ(0xFFFFFF, rgbAt(image, 615, 60));             // outside the wedge
    EXPECT_EQ(0xFF00FF, rgbAt(image, 120, 140));            // the line's middle
    EXPECT_EQ(0xFFFF00, rgbAt(image, 300, 170));            // the star's middle
    EXPECT_EQ(0xFFFFFF, rgbAt(image, 420 + 31, 120 + 31));  // icon's white center
    EXPECT_EQ(0x1F5F8B, rgbAt(image, 420 + 6, 120 + 31));   // icon's blue frame
    EXPECT_EQ(0xFFAFAF, rgbAt(image, 525, 115));            // compound: rect, moved as one
    EXPECT_EQ(0xFF00FF, rgbAt(image, 565, 165));            // compound: oval
    // Two fonts: the serif line is taller than the monospace one.
    EXPECT_EQ("Serif-BOLD-24", serif.getFont());
    EXPECT_EQ("Monospace-14", mono.getFont());
    EXPECT_GT(serif.getHeight(), mono.getHeight());

    // Open the File menu as a click on the menu bar would.
    QMenu* fileMenu = window.addMenu("file");
    GThread::runOnQtGuiThread([&] {
        QMenuBar* bar = window.getWidget()->menuBar();
        bar->setActiveAction(fileMenu->menuAction());
    });
    bool open = waitFor([&] {
        bool visible = false;
        GThread::runOnQtGuiThread([&] { visible = fileMenu->isVisible(); });
        return visible;
    });
    EXPECT_TRUE(open);

    if (const char* hold = std::getenv("CVL_DEMO_HOLD_MS")) {
        GWindow::pause(std::atof(hold));
    }
    GThread::runOnQtGuiThread([&] { fileMenu->hide(); });
    window.clear();
}

}  // namespace
