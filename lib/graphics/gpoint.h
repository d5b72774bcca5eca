// GPoint: a position (x, y) as a plain value of two doubles. Any values are
// allowed; two points are equal when both coordinates are equal.
#pragma once

#include <ostream>

class GPoint {
  public:
    GPoint() = default;
    GPoint(double x, double y) : x_(x), y_(y) {}

    double getX() const { return x_; }
    double getY() const { return y_; }

    bool operator==(const GPoint& other) const { return x_ == other.x_ && y_ == other.y_; }
    bool operator!=(const GPoint& other) const { return !(*this == other); }

  private:
    double x_ = 0;
    double y_ = 0;
};

// Written as "(x, y)".
inline std::ostream& operator<<(std::ostream& out, const GPoint& p) {
    return out << "(" << p.getX() << ", " << p.getY() << ")";
}
