// GRect: a rectangle, outlined with the pen and, when filled, painted with the fill
// color. Drawn without antialiasing so that its edges fall on whole pixels.
//
//     GRect* box = new GRect(10, 10, 100, 50);
//     box->setFillColor("yellow");  // a non-empty fill color text also fills
//     window.add(box);
#pragma once

#include "graphics/gobject.h"

class GRect : public GObject {
  public:
    GRect(double width, double height);
    GRect(double x, double y, double width, double height);

    void draw(QPainter* painter) override;
    std::string getType() const override;
};
