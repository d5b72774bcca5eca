// GDimension: a size (width, height) as a plain value of two doubles. Any values
// are allowed; two sizes are equal when both extents are equal.
#pragma once

#include <ostream>

class GDimension {
  public:
    GDimension() = default;
    GDimension(double width, double height) : width_(width), height_(height) {}

    double getWidth() const { return width_; }
    double getHeight() const { return height_; }

    bool operator==(const GDimension& other) const {
        return width_ == other.width_ && height_ == other.height_;
    }
    bool operator!=(const GDimension& other) const { return !(*this == other); }

  private:
    double width_ = 0;
    double height_ = 0;
};

// Written as "(width, height)".
inline std::ostream& operator<<(std::ostream& out, const GDimension& d) {
    return out << "(" << d.getWidth() << ", " << d.getHeight() << ")";
}
