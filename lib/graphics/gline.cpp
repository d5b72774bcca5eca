/*
 * Keeps a segment as its start plus the offsets dx_ and dy_, so moving the object's location
 * carries the end along. The end point, extent and bounds are computed from these on request, and
 * an offset is negative for a line running left or up. Changing an end point updates the fields
 * under lock_ and repaints after releasing it.
 */
#include "graphics/gline.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// How close, in pixels, a point must be to count as on the line.
constexpr double kTolerance = 1.5;
constexpr double kTolerance2 = kTolerance * kTolerance;

double distance2(double x0, double y0, double x1, double y1) {
    return (x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0);
}

}  // namespace

GLine::GLine(double x0, double y0, double x1, double y1, int lineStyle)
    : GObject(x0, y0, 0, 0), dx_(x1 - x0), dy_(y1 - y0) {
    lineStyle_ = lineStyle;
}

GLine::GLine(const GPoint& start, const GPoint& end)
    : GLine(start.getX(), start.getY(), end.getX(), end.getY()) {}

// Leaves the parent while this is still a complete GLine; the base destructor would run too late
// for that.
GLine::~GLine() {
    detachFromParent();
}

bool GLine::contains(double x, double y) const {
    Guard guard(lock_);
    const double x0 = x_;
    const double y0 = y_;
    const double x1 = x_ + dx_;
    const double y1 = y_ + dy_;
    if (distance2(x, y, x0, y0) < kTolerance2 || distance2(x, y, x1, y1) < kTolerance2) {
        return true;
    }
    // Limits hits to the segment's box, because the projection below measures against the infinite
    // line.
    if (x < std::min(x0, x1) - kTolerance || x > std::max(x0, x1) + kTolerance ||
        y < std::min(y0, y1) - kTolerance || y > std::max(y0, y1) + kTolerance) {
        return false;
    }
    // The end point test has settled a zero-length line; going on would divide by zero.
    if (x0 == x1 && y0 == y1) {
        return false;
    }
    // u is the nearest point's position along the line, 0 at the start and 1 at the end. For (0,0)
    // to (10,10) and the point (5,8), u = 130 / 200 = 0.65, the nearest point is (6.5,6.5), and
    // the squared distance 4.5 exceeds 2.25: no hit.
    const double u = ((x - x0) * dx_ + (y - y0) * dy_) / (dx_ * dx_ + dy_ * dy_);
    return distance2(x, y, x0 + u * dx_, y0 + u * dy_) < kTolerance2;
}

void GLine::draw(QPainter* painter) {
    Guard guard(lock_);
    const int x0 = static_cast<int>(x_);
    const int y0 = static_cast<int>(y_);
    const int x1 = static_cast<int>(x_ + dx_);
    const int y1 = static_cast<int>(y0 + dy_);
    paintPrepared(painter, [&] { painter->drawLine(x0, y0, x1, y1); });
}

GRectangle GLine::getBounds() const {
    Guard guard(lock_);
    return GRectangle(std::min(x_, x_ + dx_), std::min(y_, y_ + dy_), std::fabs(dx_),
                      std::fabs(dy_));
}

double GLine::getWidth() const {
    Guard guard(lock_);
    return std::fabs(dx_);
}

double GLine::getHeight() const {
    Guard guard(lock_);
    return std::fabs(dy_);
}

std::string GLine::getType() const {
    return "GLine";
}

GPoint GLine::getStartPoint() const {
    return getLocation();
}

double GLine::getStartX() const {
    return getX();
}

double GLine::getStartY() const {
    return getY();
}

GPoint GLine::getEndPoint() const {
    Guard guard(lock_);
    return GPoint(x_ + dx_, y_ + dy_);
}

double GLine::getEndX() const {
    return getEndPoint().getX();
}

double GLine::getEndY() const {
    return getEndPoint().getY();
}

void GLine::setStartPoint(double x, double y) {
    {
        Guard guard(lock_);
        // The offsets must change before x_ and y_ do. With x_ 10 and dx_ 190, a new start of 50
        // gives dx_ 150, so the end stays at 200.
        dx_ += x_ - x;
        dy_ += y_ - y;
        x_ = x;
        y_ = y;
    }
    repaint();
}

void GLine::setStartPoint(const GPoint& point) {
    setStartPoint(point.getX(), point.getY());
}

void GLine::setEndPoint(double x, double y) {
    {
        Guard guard(lock_);
        dx_ = x - x_;
        dy_ = y - y_;
    }
    repaint();
}

void GLine::setEndPoint(const GPoint& point) {
    setEndPoint(point.getX(), point.getY());
}

std::string GLine::toStringDetails() const {
    const GPoint end = getEndPoint();
    std::ostringstream out;
    out << "x2=" << end.getX() << " y2=" << end.getY();
    return out.str();
}
