// GRoundRect: a rectangle with rounded corners; corner is the toolkit's percentage
// roundness (0 to 99) used for both directions when drawing, and the corner size in
// pixels for containment.
//
//     GRoundRect* button = new GRoundRect(20, 20, 120, 40, 30);
//     button->setColor("blue");
//     window.add(button);
#pragma once

#include "graphics/grect.h"

class GRoundRect : public GRect {
  public:
    // Raise "GRoundRect::constructor:  corner must be non-negative but was ..."
    // for a negative corner.
    GRoundRect(double width, double height, double corner);
    GRoundRect(double x, double y, double width, double height, double corner);

    bool contains(double x, double y) const override;
    using GObject::contains;
    void draw(QPainter* painter) override;
    std::string getType() const override;

    double getCorner() const;
    // Raises for a negative corner (caller "GRoundRect::setCorner").
    void setCorner(double corner);

  protected:
    std::string toStringDetails() const override;

  private:
    double corner_;
};
