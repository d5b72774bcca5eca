/*
 * Answers hit tests, finds points and a tight bounding box for an elliptical arc, and paints it
 * through QPainter. The results are derived on demand from the stored frame, start angle and
 * sweep, so a setter only stores its value and repaints. Both contains and getBounds rely on
 * containsAngle to decide what lies on the arc. The geometry methods call one another while
 * holding the object's lock, so that lock must allow re-entry by the same thread.
 */
#include "graphics/garc.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Into [0, 360).
double normalizeAngle(double theta) {
    if (theta < 0) {
        return 360 - std::fmod(-theta, 360);
    }
    return std::fmod(theta, 360);
}

double radians(double degrees) {
    return degrees * kPi / 180;
}

}  // namespace

GArc::GArc(double width, double height, double start, double sweep)
    : GArc(0, 0, width, height, start, sweep) {}

GArc::GArc(double x, double y, double width, double height, double start, double sweep)
    : GObject(x, y, width, height), start_(start), sweep_(sweep) {}

bool GArc::contains(double x, double y) const {
    Guard guard(lock_);
    const double rx = width_ / 2;
    const double ry = height_ / 2;
    // A zero radius would divide by zero below, so a flat frame contains no point.
    if (rx == 0 || ry == 0) {
        return false;
    }
    const double dx = x - (x_ + rx);
    const double dy = y - (y_ + ry);
    // t is 1 on the ellipse and smaller inside it. With both radii 40 the unfilled limit is 2.5 /
    // 40 = 0.0625, which accepts distances from about 38.7 to 41.2 from the center.
    const double t = (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry);
    if (filled_) {
        if (t > 1.0) {
            return false;
        }
    } else if (std::fabs(1.0 - t) > 2.5 / ((rx + ry) / 2)) {
        // Outside a band about 2.5 pixels wide around the curve.
        return false;
    }
    // Screen y grows downward, hence -dy; dividing by the radii gives the same parametric angle
    // that getArcPoint uses.
    return containsAngle(std::atan2(-dy / ry, dx / rx) * 180 / kPi);
}

bool GArc::containsAngle(double theta) const {
    Guard guard(lock_);
    const double sweep = std::fabs(sweep_);
    if (sweep >= 360) {
        return true;
    }
    const double angle = normalizeAngle(theta);
    // A negative sweep starts at its far end: start 30 with sweep -60 gives s = 330 and e = 390,
    // so angles from 330 up or up to 30 match.
    const double s = normalizeAngle(std::min(start_, start_ + sweep_));
    const double e = s + sweep;
    if (e <= 360) {
        return s <= angle && angle <= e;
    }
    return angle >= s || angle <= e - 360;
}

GPoint GArc::getArcPoint(double theta) const {
    Guard guard(lock_);
    const double rx = width_ / 2;
    const double ry = height_ / 2;
    const double a = radians(theta);
    return GPoint(x_ + rx + rx * std::cos(a), y_ + ry - ry * std::sin(a));
}

GPoint GArc::getStartPoint() const {
    Guard guard(lock_);
    return getArcPoint(start_);
}

GPoint GArc::getEndPoint() const {
    Guard guard(lock_);
    return getArcPoint(start_ + sweep_);
}

GRectangle GArc::getBounds() const {
    Guard guard(lock_);
    // For frame (10, 10, 80, 80), start 45 and sweep 270, the ends give right = 78.3, while 90,
    // 180 and 270 degrees stretch the box to top 10, left 10 and bottom 90.
    const GPoint p0 = getStartPoint();
    const GPoint p1 = getEndPoint();
    double left = std::min(p0.getX(), p1.getX());
    double right = std::max(p0.getX(), p1.getX());
    double top = std::min(p0.getY(), p1.getY());
    double bottom = std::max(p0.getY(), p1.getY());
    // The ellipse's extreme points that lie on the arc widen the box.
    if (containsAngle(0)) {
        right = x_ + width_;
    }
    if (containsAngle(90)) {
        top = y_;
    }
    if (containsAngle(180)) {
        left = x_;
    }
    if (containsAngle(270)) {
        bottom = y_ + height_;
    }
    if (filled_) {
        const double cx = x_ + width_ / 2;
        const double cy = y_ + height_ / 2;
        left = std::min(left, cx);
        right = std::max(right, cx);
        top = std::min(top, cy);
        bottom = std::max(bottom, cy);
    }
    return GRectangle(left, top, right - left, bottom - top);
}

void GArc::draw(QPainter* painter) {
    Guard guard(lock_);
    painter->save();
    preparePainter(painter);
    // The toolkit measures angles in sixteenths of a degree.
    painter->drawChord(QRectF(static_cast<int>(x_), static_cast<int>(y_), static_cast<int>(width_),
                              static_cast<int>(height_)),
                       static_cast<int>(std::lround(start_ * 16)),
                       static_cast<int>(std::lround(sweep_ * 16)));
    painter->restore();
}

std::string GArc::getType() const {
    return "GArc";
}

double GArc::getStartAngle() const {
    Guard guard(lock_);
    return start_;
}

double GArc::getSweepAngle() const {
    Guard guard(lock_);
    return sweep_;
}

void GArc::setStartAngle(double start) {
    {
        Guard guard(lock_);
        start_ = start;
    }
    // Called after the inner scope has released the lock, so repaint does not run under it.
    repaint();
}

void GArc::setSweepAngle(double sweep) {
    {
        Guard guard(lock_);
        sweep_ = sweep;
    }
    repaint();
}

GRectangle GArc::getFrameRectangle() const {
    // Names the base version because this class's getBounds returns the arc's tighter box.
    return GObject::getBounds();
}

void GArc::setFrameRectangle(double x, double y, double width, double height) {
    setBounds(x, y, width, height);
}

void GArc::setFrameRectangle(const GRectangle& rect) {
    setBounds(rect);
}

std::string GArc::toStringDetails() const {
    Guard guard(lock_);
    std::ostringstream out;
    out << " start=" << start_ << " sweep=" << sweep_;
    return out.str();
}
