// GOval: the ellipse inscribed in its bounding rectangle.
//
//     GOval* city = new GOval(95, 95, 10, 10);
//     city->setFilled(true);
//     city->setFillColor("red");
//     window.add(city);
#pragma once

#include "graphics/gobject.h"

class GOval : public GObject {
  public:
    GOval(double width, double height);
    GOval(double x, double y, double width, double height);

    // Inside the ellipse (boundary included); an oval of zero width or height
    // contains no point.
    bool contains(double x, double y) const override;
    using GObject::contains;
    void draw(QPainter* painter) override;
    std::string getType() const override;
};
