/*
 * Keeps a polygon as a list of vertices relative to the shape's location and adds that location
 * when it tests, measures or paints. The methods that add vertices or edges all end in
 * addVertex(double, double), which appends the point, makes it the current point and requests a
 * repaint. Edges start from the current point, so the order of calls decides the shape.
 */
#include "graphics/gpolygon.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Equal within a relative difference of 1e-12, or an absolute one next to zero.
bool nearlyEqual(double a, double b) {
    const double scale = std::max(std::fabs(a), std::fabs(b));
    const double tolerance = 1e-12;
    // Next to zero a relative tolerance shrinks with the other value: 0 and 1e-15 would count as
    // different, though they differ by far less than 1e-12.
    if (a == 0 || b == 0) {
        return std::fabs(a - b) <= tolerance;
    }
    return std::fabs(a - b) <= tolerance * scale;
}

}  // namespace

GPolygon::GPolygon() : GObject(0, 0, 0, 0) {}

// Fills the list directly, without a repaint per vertex. The last vertex becomes the current
// point; an empty list leaves it at (0, 0).
GPolygon::GPolygon(std::initializer_list<GPoint> vertices) : GPolygon() {
    for (const GPoint& point : vertices) {
        vertices_.add(point);
        cx_ = point.getX();
        cy_ = point.getY();
    }
}

// The vertices are relative to the location (the origin, unless the polygon was
// moved), so the polygon's bounds, drawing and containment move together.
bool GPolygon::contains(double x, double y) const {
    Guard guard(lock_);
    int count = vertices_.size();
    if (count < 2) {
        return false;
    }
    const GPoint& first = vertices_[0];
    const GPoint& last = vertices_[count - 1];
    if (nearlyEqual(first.getX(), last.getX()) && nearlyEqual(first.getY(), last.getY())) {
        // The modulus in the loop already joins the last vertex to the first, so a repeated first
        // vertex is not needed as an end point.
        --count;
    }
    const double px = x - x_;
    const double py = y - y_;
    bool inside = false;
    for (int i = 0; i < count; ++i) {
        const GPoint& a = vertices_[i];
        const GPoint& b = vertices_[(i + 1) % count];
        // Only edges with exactly one end below py count, so a vertex shared by two edges is not
        // counted twice as the ray passes it. Horizontal edges never qualify, which also keeps the
        // divisor below from being zero.
        if ((a.getY() > py) != (b.getY() > py)) {
            const double edgeX =
                a.getX() + (py - a.getY()) * (b.getX() - a.getX()) / (b.getY() - a.getY());
            // Counts crossings to the right of the point. In the triangle (50, 10), (90, 80), (10,
            // 80), the point (50, 45) meets edges at x = 70 and x = 30; only 70 lies to the right,
            // so one flip leaves it inside.
            if (px < edgeX) {
                inside = !inside;
            }
        }
    }
    return inside;
}

void GPolygon::draw(QPainter* painter) {
    Guard guard(lock_);
    // Saves and restores the painter even for an untransformed polygon, unlike paintPrepared.
    painter->save();
    preparePainter(painter);
    QPolygonF polygon;
    polygon.reserve(vertices_.size());
    for (const GPoint& point : vertices_) {
        polygon << QPointF(x_ + point.getX(), y_ + point.getY());
    }
    // The same odd-even rule as contains, so a region where the outline overlaps itself twice is
    // both unpainted and outside.
    painter->drawPolygon(polygon, Qt::OddEvenFill);
    painter->restore();
}

GRectangle GPolygon::getBounds() const {
    Guard guard(lock_);
    if (vertices_.isEmpty()) {
        return GRectangle(x_, y_, 0, 0);
    }
    // Starts from the first vertex and not from zero, which would stretch every box to include the
    // location.
    double left = vertices_[0].getX();
    double right = left;
    double top = vertices_[0].getY();
    double bottom = top;
    for (const GPoint& point : vertices_) {
        left = std::min(left, point.getX());
        right = std::max(right, point.getX());
        top = std::min(top, point.getY());
        bottom = std::max(bottom, point.getY());
    }
    return GRectangle(x_ + left, y_ + top, right - left, bottom - top);
}

double GPolygon::getWidth() const {
    // Measured from the vertices on each call; the inherited width field plays no part.
    return getBounds().getWidth();
}

double GPolygon::getHeight() const {
    return getBounds().getHeight();
}

std::string GPolygon::getType() const {
    return "GPolygon";
}

void GPolygon::addVertex(double x, double y) {
    {
        Guard guard(lock_);
        vertices_.add(GPoint(x, y));
        cx_ = x;
        cy_ = y;
    }
    // Runs after the guard is released, because repaint goes up to the compound, and a compound's
    // lock must be taken before a member's.
    repaint();
}

void GPolygon::addVertex(const GPoint& point) {
    addVertex(point.getX(), point.getY());
}

void GPolygon::addEdge(double dx, double dy) {
    double x = 0;
    double y = 0;
    {
        // Released before addVertex. The lock is recursive and could be held across the call, but
        // then the repaint would run under it.
        Guard guard(lock_);
        x = cx_ + dx;
        y = cy_ + dy;
    }
    addVertex(x, y);
}

void GPolygon::addEdge(const GPoint& delta) {
    addEdge(delta.getX(), delta.getY());
}

GPoint GPolygon::addPolarEdge(double r, double theta) {
    const double a = theta * kPi / 180;
    // The sine is negated because y grows downward: length 10 at 90 degrees adds about (0, -10),
    // an edge going up.
    addEdge(r * std::cos(a), -r * std::sin(a));
    Guard guard(lock_);
    return GPoint(cx_, cy_);
}

void GPolygon::addVertices(std::initializer_list<GPoint> points) {
    for (const GPoint& point : points) {
        addVertex(point);
    }
}

void GPolygon::addVertices(const Vector<GPoint>& points) {
    for (const GPoint& point : points) {
        addVertex(point);
    }
}

void GPolygon::addVertices(std::initializer_list<double> coordinates) {
    addVertices(Vector<double>(coordinates));
}

void GPolygon::addVertices(const Vector<double>& coordinates) {
    // With five numbers i takes 0 and 2, and the fifth is never read.
    for (int i = 0; i + 1 < coordinates.size(); i += 2) {
        addVertex(coordinates[i], coordinates[i + 1]);
    }
}

void GPolygon::addEdges(std::initializer_list<GPoint> deltas) {
    // Each delta starts where the previous one ended: from (50, 10), the deltas (40, 70) and (-80,
    // 0) add (90, 80) and (10, 80).
    for (const GPoint& delta : deltas) {
        addEdge(delta);
    }
}

void GPolygon::addEdges(const Vector<GPoint>& deltas) {
    for (const GPoint& delta : deltas) {
        addEdge(delta);
    }
}

void GPolygon::addEdges(std::initializer_list<double> deltas) {
    addEdges(Vector<double>(deltas));
}

void GPolygon::addEdges(const Vector<double>& deltas) {
    for (int i = 0; i + 1 < deltas.size(); i += 2) {
        addEdge(deltas[i], deltas[i + 1]);
    }
}

GPoint GPolygon::getVertex(int index) const {
    Guard guard(lock_);
    // Gives the vertex as stored, without the location added.
    return vertices_.get(index);
}

int GPolygon::getVertexCount() const {
    Guard guard(lock_);
    return vertices_.size();
}

Vector<GPoint> GPolygon::getVertices() const {
    Guard guard(lock_);
    return vertices_;
}

void GPolygon::setVertex(int index, const GPoint& point) {
    {
        Guard guard(lock_);
        // A bad index raises here, so the guard unlocks and no repaint is requested.
        vertices_.set(index, point);
    }
    repaint();
}

void GPolygon::clear() {
    {
        Guard guard(lock_);
        vertices_.clear();
    }
    repaint();
}

std::string GPolygon::toStringDetails() const {
    return "vertices=" + std::to_string(getVertexCount());
}
