/*
 * Rounds the corners of a GRect for painting and for hit testing, both driven by one corner value.
 * The constructor and setCorner refuse a negative value, and later reads and writes of it take the
 * shape's lock.
 */
#include "graphics/groundrect.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "system/argcheck.h"

GRoundRect::GRoundRect(double width, double height, double corner)
    : GRoundRect(0, 0, width, height, corner) {}

GRoundRect::GRoundRect(double x, double y, double width, double height, double corner)
    : GRect(x, y, width, height), corner_(corner) {
    checkNonNegative("GRoundRect::constructor", "corner", corner);
}

bool GRoundRect::contains(double x, double y) const {
    Guard guard(lock_);
    if (!GRect::contains(x, y)) {
        return false;
    }
    // Half-axes of the ellipse that rounds a corner, at most half the side: width 100 with corner
    // 30 gives 15.
    const double w2 = std::min(width_, corner_) / 2;
    const double h2 = std::min(height_, corner_) / 2;
    // Distances to the nearer vertical and horizontal edges.
    const double dx = std::min(x - x_, x_ + width_ - x);
    const double dy = std::min(y - y_, y_ + height_ - y);
    // A zero corner leaves nothing rounded to cut away.
    if (w2 == 0 || h2 == 0 || dx > w2 || dy > h2) {
        return true;
    }
    // Offset from the ellipse's center, scaled to a unit circle. With w2 = h2 = 15, a point 3 from
    // both edges gives -0.8 twice, sum 1.28, outside; at 6 it is 0.72, inside.
    const double ex = (dx - w2) / w2;
    const double ey = (dy - h2) / h2;
    return ex * ex + ey * ey <= 1;
}

void GRoundRect::draw(QPainter* painter) {
    Guard guard(lock_);
    painter->save();
    preparePainter(painter);
    const int corner = static_cast<int>(corner_);
    // Relative roundness: the corner in percent of half the width and height.
    painter->drawRoundedRect(QRectF(static_cast<int>(x_), static_cast<int>(y_),
                                    static_cast<int>(width_), static_cast<int>(height_)),
                             corner, corner, Qt::RelativeSize);
    painter->restore();
}

std::string GRoundRect::getType() const {
    return "GRoundRect";
}

double GRoundRect::getCorner() const {
    Guard guard(lock_);
    return corner_;
}

void GRoundRect::setCorner(double corner) {
    checkNonNegative("GRoundRect::setCorner", "corner", corner);
    {
        // The lock ends with this block, before repaint is called.
        Guard guard(lock_);
        corner_ = corner;
    }
    repaint();
}

std::string GRoundRect::toStringDetails() const {
    Guard guard(lock_);
    char text[64];
    std::snprintf(text, sizeof text, "corner=%.6f", corner_);
    return text;
}
