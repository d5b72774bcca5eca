#include "disaster/mapscaling.h"

#include <algorithm>

namespace {

// A lone city, or a row or column of cities, has no extent across; widening it
// evenly on both sides puts those cities on the drawing area's centre line (a lone
// city in its middle) rather than on its edge.
void widenAroundCentre(double& low, double& high) {
    if (high - low < MapScaling::kMinimumExtent) {
        const double centre = (low + high) / 2;
        low = centre - MapScaling::kMinimumExtent / 2;
        high = centre + MapScaling::kMinimumExtent / 2;
    }
}

}  // namespace

MapScaling MapScaling::fit(const Map<std::string, GPoint>& locations, double canvasWidth,
                           double canvasHeight) {
    MapScaling s;
    if (locations.isEmpty()) {
        return s;
    }
    bool first = true;
    for (const std::string& city : locations) {
        const GPoint p = locations.get(city);
        s.minX_ = first ? p.getX() : std::min(s.minX_, p.getX());
        s.minY_ = first ? p.getY() : std::min(s.minY_, p.getY());
        s.maxX_ = first ? p.getX() : std::max(s.maxX_, p.getX());
        s.maxY_ = first ? p.getY() : std::max(s.maxY_, p.getY());
        first = false;
    }
    widenAroundCentre(s.minX_, s.maxX_);
    widenAroundCentre(s.minY_, s.maxY_);

    const double availW = canvasWidth - 2 * kMargin;
    const double availH = canvasHeight - 2 * kMargin;
    const double aspect = (s.maxX_ - s.minX_) / (s.maxY_ - s.minY_);
    double drawW = availW;
    double drawH = availW / aspect;
    if (aspect < availW / availH) {
        drawW = availH * aspect;
        drawH = availH;
    }
    s.left_ = (availW - drawW) * 0.5 + kMargin;
    s.top_ = (availH - drawH) * 0.5 + kMargin;
    s.right_ = s.left_ + drawW;
    s.bottom_ = s.top_ + drawH;
    return s;
}

GPoint MapScaling::toWindowPoint(const GPoint& position) const {
    return GPoint(left_ + (position.getX() - minX_) / (maxX_ - minX_) * (right_ - left_),
                  top_ + (position.getY() - minY_) / (maxY_ - minY_) * (bottom_ - top_));
}
