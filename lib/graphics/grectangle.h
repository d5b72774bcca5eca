// GRectangle: a rectangle (x, y, width, height) as a plain value of four doubles.
// A rectangle whose width or height is not positive is empty and contains no point.
#pragma once

#include <ostream>

#include "graphics/gpoint.h"

class GRectangle {
  public:
    GRectangle() = default;
    GRectangle(double x, double y, double width, double height)
        : x_(x), y_(y), width_(width), height_(height) {}

    double getX() const { return x_; }
    double getY() const { return y_; }
    double getWidth() const { return width_; }
    double getHeight() const { return height_; }
    bool isEmpty() const { return width_ <= 0 || height_ <= 0; }

    // Left and top edges inside, right and bottom edges outside.
    bool contains(double x, double y) const {
        return x >= x_ && y >= y_ && x < x_ + width_ && y < y_ + height_;
    }
    bool contains(const GPoint& point) const { return contains(point.getX(), point.getY()); }

    bool operator==(const GRectangle& other) const {
        return x_ == other.x_ && y_ == other.y_ && width_ == other.width_ &&
               height_ == other.height_;
    }
    bool operator!=(const GRectangle& other) const { return !(*this == other); }

  private:
    double x_ = 0;
    double y_ = 0;
    double width_ = 0;
    double height_ = 0;
};

// Written as "(x, y, width, height)".
inline std::ostream& operator<<(std::ostream& out, const GRectangle& r) {
    return out << "(" << r.getX() << ", " << r.getY() << ", " << r.getWidth() << ", "
               << r.getHeight() << ")";
}
