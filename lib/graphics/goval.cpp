/*
 * Tests and paints an ellipse that is stored only as the bounding rectangle in GObject's fields,
 * reading them under the shape's lock.
 */
#include "graphics/goval.h"

#include <QPainter>

GOval::GOval(double width, double height) : GObject(0, 0, width, height) {}

GOval::GOval(double x, double y, double width, double height) : GObject(x, y, width, height) {}

GOval::~GOval() {
    // Has to happen here: once the base destructor runs, draw is pure virtual again.
    detachFromParent();
}

bool GOval::contains(double x, double y) const {
    Guard guard(lock_);
    const double rx = width_ / 2;
    const double ry = height_ / 2;
    if (rx == 0 || ry == 0) {
        return false;
    }
    const double dx = x - (x_ + rx);
    const double dy = y - (y_ + ry);
    // For an oval at (10, 20) sized 30 by 40, rx is 15 and the center is (25, 40), so (40, 40)
    // gives exactly 1 and counts as inside.
    return (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry) <= 1.0;
}

void GOval::draw(QPainter* painter) {
    Guard guard(lock_);
    paintPrepared(painter, [&] {
        // The casts drop the fraction, so 10.9 paints at 10.
        painter->drawEllipse(static_cast<int>(x_), static_cast<int>(y_), static_cast<int>(width_),
                             static_cast<int>(height_));
    });
}

std::string GOval::getType() const {
    return "GOval";
}
