// GCompound: a group of shapes drawn and moved as one. Members are kept in stacking
// order, first (bottom) to last (top); the compound only points to them. Members
// keep their own coordinates and the compound's location offsets them all, so
// moving the compound moves the whole group. A canvas keeps its shapes in a
// compound whose widget is the canvas widget: changes to any shape below it repaint
// that widget while auto-repaint is on.
//
//     GOval head(0, 0, 40, 40);
//     GOval eye(10, 12, 5, 5);
//     GCompound face;
//     face.add(&head);
//     face.add(&eye);
//     window.add(&face, 100, 100);
//     face.move(10, 0);     // the whole face moves
#pragma once

#include <QPointer>
#include <QSet>
#include <QWidget>
#include <atomic>
#include <functional>
#include <optional>

#include "collections/vector.h"
#include "graphics/gobject.h"

class GCompound : public GObject {
  public:
    GCompound();
    // Leaves its own parent and clears the parent of every member; the members
    // themselves are not deleted.
    ~GCompound() override;

    // Whether any member contains the point (taken relative to the location).
    bool contains(double x, double y) const override;
    using GObject::contains;
    void draw(QPainter* painter) override;
    // The union of the members' bounds offset by the location; an empty compound
    // gives the rectangle at (x + 1e20, y + 1e20) of size -2e20 by -2e20.
    GRectangle getBounds() const override;
    std::string getType() const override;
    // A compound inside another asks the top-most compound; the top-most one
    // repaints its widget, if it has one.
    void repaint() override;
    // "GCompound(...)".
    std::string toString() const override;

    // Appends shape on top (no effect if already a member) and makes this its parent.
    // A shape is in one compound at a time: one held by another compound (a window's
    // canvas included) leaves it first, so that a destroyed shape leaves no dangling
    // pointer behind.
    // Raises "GCompound::add:  value must be non-null" for a null shape.
    void add(GObject* shape);
    void add(GObject* shape, double x, double y);
    // Removes shape (no effect if not a member) and clears its parent.
    void remove(GObject* shape);
    void removeAll();

    // Stacking order; a shape that is not a member is ignored.
    void sendToFront(GObject* shape);
    void sendToBack(GObject* shape);
    void sendForward(GObject* shape);
    void sendBackward(GObject* shape);

    // Raises the Vector's index error for a bad index.
    GObject* getElement(int index) const;
    int getElementCount() const;
    bool isEmpty() const;
    // The first member in stacking order (bottom-most) containing (x, y), or null.
    GObject* getElementAt(double x, double y) const;

    void setAutoRepaint(bool autoRepaint);
    bool isAutoRepaint() const;
    // Repaints the whole widget, or a part of it (widget coordinates), through the
    // top-most compound; queued to the GUI thread without waiting.
    void repaintRegion(double x, double y, double width, double height);
    void repaintRegion(const GRectangle& bounds);
    // The same, only while auto-repaint is on.
    void conditionalRepaint();
    void conditionalRepaintRegion(double x, double y, double width, double height);
    void conditionalRepaintRegion(const GRectangle& bounds);

    // The widget repainted on changes (the canvas widget for a canvas's compound).
    void setWidget(QWidget* widget);
    QWidget* getWidget() const;

  private:
    // Repaints what a member's arrival or departure changes: the whole compound for
    // a transformed shape, else the shape's bounds grown by half the pen.
    void conditionalRepaintMember(const GObject* shape);
    void repaintWidget(const std::optional<GRectangle>& region);
    int indexOfMember(const GObject* shape) const;
    // Moves a member to target(its index, last index); repaints when it moved.
    void restack(GObject* shape, const std::function<int(int index, int last)>& target);
    GCompound* topCompound();

    Vector<GObject*> contents_;
    // The members of contents_, for a membership test that does not walk the list:
    // adding many shapes stays linear in their number.
    QSet<const GObject*> members_;
    QPointer<QWidget> widget_;
    std::atomic<bool> autoRepaint_{true};
};
