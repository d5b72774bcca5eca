// GLine: a line segment from its location (the start) to the end point. Its size
// fields stay 0; getWidth and getHeight give the extent of the segment.
//
//     GLine* road = new GLine(10, 10, 200, 80);
//     road->setLineWidth(3);
//     window.add(road);
#pragma once

#include "graphics/gobject.h"

class GLine : public GObject {
  public:
    GLine(double x0, double y0, double x1, double y1, int lineStyle = LINE_SOLID);
    GLine(const GPoint& start, const GPoint& end);

    // Within 1.5 pixels of the segment.
    bool contains(double x, double y) const override;
    using GObject::contains;
    void draw(QPainter* painter) override;
    GRectangle getBounds() const override;
    double getHeight() const override;
    std::string getType() const override;
    double getWidth() const override;

    GPoint getStartPoint() const;
    double getStartX() const;
    double getStartY() const;
    GPoint getEndPoint() const;
    double getEndX() const;
    double getEndY() const;
    // Moves the start and keeps the end point.
    void setStartPoint(double x, double y);
    void setStartPoint(const GPoint& point);
    // Moves the end and keeps the start point.
    void setEndPoint(double x, double y);
    void setEndPoint(const GPoint& point);

  protected:
    std::string toStringDetails() const override;

  private:
    double dx_;
    double dy_;
};
