// GArc: part of the ellipse inscribed in the frame rectangle, from the start angle
// over the sweep angle, in degrees counter-clockwise from the 3 o'clock direction.
// It is drawn as a chord: the arc closed by the straight line between its ends.
//
//     GArc* pie = new GArc(10, 10, 80, 80, 45, 270);
//     pie->setFilled(true);
//     window.add(pie);
#pragma once

#include "graphics/gobject.h"

class GArc : public GObject {
  public:
    GArc(double width, double height, double start, double sweep);
    GArc(double x, double y, double width, double height, double start, double sweep);

    // A filled arc contains the points of its sector; an unfilled one the points of
    // a band about 2.5 pixels wide around its curve.
    bool contains(double x, double y) const override;
    using GObject::contains;
    void draw(QPainter* painter) override;
    // The box of the end points and of the ellipse's extreme points that lie on the
    // arc; a filled arc also includes the center.
    GRectangle getBounds() const override;
    std::string getType() const override;

    // Whether the angle (degrees, any value) lies on the arc.
    bool containsAngle(double theta) const;
    // The point of the ellipse at the angle (degrees).
    GPoint getArcPoint(double theta) const;
    GPoint getStartPoint() const;
    GPoint getEndPoint() const;
    double getStartAngle() const;
    double getSweepAngle() const;
    void setStartAngle(double start);
    void setSweepAngle(double sweep);
    // The ellipse's rectangle.
    GRectangle getFrameRectangle() const;
    void setFrameRectangle(double x, double y, double width, double height);
    void setFrameRectangle(const GRectangle& rect);

  protected:
    std::string toStringDetails() const override;

  private:
    double start_;
    double sweep_;
};
