// Where the cities of a disaster map land in the map window: the map's bounding
// box is scaled to fit the canvas less a 60-pixel margin on every side, keeping
// its proportions, and centred. The file's y axis points down, as the window's does.
//
//     MapScaling scaling = MapScaling::fit(map.cityLocations, 962, 700);
//     GPoint p = scaling.toWindowPoint(map.cityLocations.get("Tucson"));
#pragma once

#include <string>

#include "collections/map.h"
#include "graphics/gpoint.h"

class MapScaling {
  public:
    static constexpr double kMargin = 60;
    // A smaller extent is widened to this, evenly about its centre, so one city or a
    // row of cities still scales and sits on the drawing area's centre line.
    static constexpr double kMinimumExtent = 0.00001;

    // All zeros: what is in effect before a map is drawn and for a map without cities.
    MapScaling() = default;

    static MapScaling fit(const Map<std::string, GPoint>& locations, double canvasWidth,
                          double canvasHeight);

    GPoint toWindowPoint(const GPoint& position) const;

    double left() const { return left_; }
    double top() const { return top_; }
    double right() const { return right_; }
    double bottom() const { return bottom_; }

  private:
    double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
    double left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};
