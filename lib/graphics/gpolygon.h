// GPolygon: a closed polygon through its vertices, stored as absolute coordinates
// and filled by the odd-even rule. Vertices are added one by one, as edges from the
// current point (the last vertex added), or as polar edges.
//
//     GPolygon* triangle = new GPolygon();
//     triangle->addVertex(50, 10);
//     triangle->addEdge(40, 70);
//     triangle->addEdge(-80, 0);
//     window.add(triangle);
#pragma once

#include <initializer_list>

#include "collections/vector.h"
#include "graphics/gobject.h"

class GPolygon : public GObject {
  public:
    GPolygon();
    explicit GPolygon(std::initializer_list<GPoint> vertices);

    // Odd-even crossing rule; a closing vertex equal to the first is ignored.
    bool contains(double x, double y) const override;
    using GObject::contains;
    void draw(QPainter* painter) override;
    // The box of the vertices, offset by the location.
    GRectangle getBounds() const override;
    double getHeight() const override;
    std::string getType() const override;
    double getWidth() const override;

    void addVertex(double x, double y);
    void addVertex(const GPoint& point);
    // addVertex (current point + (dx, dy)).
    void addEdge(double dx, double dy);
    void addEdge(const GPoint& delta);
    // An edge of length r at theta degrees counter-clockwise; returns the new vertex.
    GPoint addPolarEdge(double r, double theta);
    void addVertices(std::initializer_list<GPoint> points);
    void addVertices(const Vector<GPoint>& points);
    // A flat list read as (x, y) pairs; an odd trailing number is ignored.
    void addVertices(std::initializer_list<double> coordinates);
    void addVertices(const Vector<double>& coordinates);
    void addEdges(std::initializer_list<GPoint> deltas);
    void addEdges(const Vector<GPoint>& deltas);
    void addEdges(std::initializer_list<double> deltas);
    void addEdges(const Vector<double>& deltas);

    // Raises the Vector's index error for a bad index.
    GPoint getVertex(int index) const;
    int getVertexCount() const;
    Vector<GPoint> getVertices() const;
    void setVertex(int index, const GPoint& point);
    void clear();

  protected:
    std::string toStringDetails() const override;

  private:
    Vector<GPoint> vertices_;
    double cx_ = 0;
    double cy_ = 0;
};
