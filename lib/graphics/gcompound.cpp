/*
 * Keeps an ordered group of shapes, draws and hit-tests them relative to its own location, and
 * asks for repaints when the group changes. The member list and the membership set change together
 * under lock_, along with each member's parent pointer. Changes release that lock before they
 * repaint, because the repaint climbs the parent chain to the top-most compound, whose widget is
 * the one updated. The update itself is queued to the GUI thread. Where locks nest, a compound's
 * is taken before its member's.
 */
#include "graphics/gcompound.h"

#include <QPainter>
#include <QRectF>
#include <algorithm>
#include <functional>

#include "system/argcheck.h"
#include "system/error.h"
#include "system/gthread.h"

namespace {

// The bounds of an empty compound: a rectangle that a union with anything ignores.
constexpr double kEmptyOffset = 1e20;

}  // namespace

GCompound::GCompound() : GObject(0, 0, 0, 0) {}

// Leaves the parent before taking its own lock, which keeps the order of compound before member.
// Members outlive the compound, so their parent pointers are cleared here; otherwise they would
// point to a destroyed object.
GCompound::~GCompound() {
    detachFromParent();
    Guard guard(lock_);
    for (GObject* member : contents_) {
        member->setParent(nullptr);
    }
    contents_.clear();
    members_.clear();
}

bool GCompound::contains(double x, double y) const {
    Guard guard(lock_);
    // Members use coordinates relative to the compound: with the compound at (100, 100), the point
    // (112, 114) is tested as (12, 14).
    const double px = x - x_;
    const double py = y - y_;
    for (const GObject* member : contents_) {
        if (member->contains(px, py)) {
            return true;
        }
    }
    return false;
}

void GCompound::draw(QPainter* painter) {
    Guard guard(lock_);
    painter->save();
    // The transform is combined with the painter's current one, so nested compounds accumulate
    // theirs. Because the translation is added after it, member coordinates are shifted first and
    // transformed second. The save and restore pair keeps both from leaking into whatever is
    // painted next.
    painter->setTransform(transform_, true);
    painter->translate(x_, y_);
    // List order is paint order, so later members cover earlier ones.
    for (GObject* member : contents_) {
        if (member->isVisible()) {
            member->draw(painter);
        }
    }
    painter->restore();
}

GRectangle GCompound::getBounds() const {
    Guard guard(lock_);
    if (contents_.isEmpty()) {
        // The left edge lies near +1e20 and the right edge near -1e20, so the min and max of an
        // enclosing compound pick any ordinary member's edges instead.
        return GRectangle(x_ + kEmptyOffset, y_ + kEmptyOffset, -2 * kEmptyOffset,
                          -2 * kEmptyOffset);
    }
    // The union starts from a real member, not from zero, which would wrongly stretch it to the
    // origin. Hidden members count too. Members (0, 0, 40, 40) and (10, 12, 5, 5) in a compound at
    // (100, 100) give (100, 100, 40, 40).
    const GRectangle first = contents_[0]->getBounds();
    double left = first.getX();
    double top = first.getY();
    double right = left + first.getWidth();
    double bottom = top + first.getHeight();
    for (const GObject* member : contents_) {
        const GRectangle b = member->getBounds();
        left = std::min(left, b.getX());
        top = std::min(top, b.getY());
        right = std::max(right, b.getX() + b.getWidth());
        bottom = std::max(bottom, b.getY() + b.getHeight());
    }
    return GRectangle(x_ + left, y_ + top, right - left, bottom - top);
}

std::string GCompound::getType() const {
    return "GCompound";
}

std::string GCompound::toString() const {
    return "GCompound(...)";
}

// ---- membership ----------------------------------------------------------------

int GCompound::indexOfMember(const GObject* shape) const {
    // remove and restack call this while already holding lock_, so the lock has to be re-entrant.
    // Searching from the top finds recently added shapes soonest; the direction cannot change the
    // answer, since a shape is listed once.
    Guard guard(lock_);
    for (int i = contents_.size() - 1; i >= 0; --i) {
        if (contents_[i] == shape) {
            return i;
        }
    }
    return -1;
}

void GCompound::add(GObject* shape) {
    checkNonNull("GCompound::add", shape);
    // A compound inside itself would be drawn and searched without end.
    for (const GObject* up = this; up != nullptr; up = up->getParent()) {
        if (up == shape) {
            error("GCompound::add: a compound cannot contain itself");
        }
    }
    // A shape has one container: it leaves the one that holds it (taking that
    // compound's lock with none of ours held, compound before member).
    GCompound* former = shape->getParent();
    if (former != nullptr && former != this) {
        former->remove(shape);
    }
    {
        Guard guard(lock_);
        // This leaves the whole method, so adding a member again neither restacks it nor repaints.
        if (members_.contains(shape)) {
            return;
        }
        contents_.add(shape);
        members_.insert(shape);
        shape->setParent(this);
    }
    conditionalRepaintMember(shape);
}

void GCompound::add(GObject* shape, double x, double y) {
    checkNonNull("GCompound::add", shape);
    // The location is set before the shape is added, so the repaint that follows covers its new
    // place.
    shape->setLocation(x, y);
    add(shape);
}

void GCompound::remove(GObject* shape) {
    checkNonNull("GCompound::remove", shape);
    {
        Guard guard(lock_);
        if (!members_.contains(shape)) {
            return;
        }
        // The membership test above guarantees a valid index here. The list and the set must be
        // changed under the same lock, or later tests would disagree with the list.
        contents_.remove(indexOfMember(shape));
        members_.remove(shape);
        shape->setParent(nullptr);
    }
    // The shape has left, but its bounds still describe the area it vacated, which is what needs
    // repainting.
    conditionalRepaintMember(shape);
}

void GCompound::removeAll() {
    Vector<GObject*> former;
    {
        Guard guard(lock_);
        // The copy lets the code after the lock tell whether anything was removed, so one repaint
        // serves the whole group and an empty compound causes none.
        former = contents_;
        contents_.clear();
        members_.clear();
        for (GObject* member : former) {
            member->setParent(nullptr);
        }
    }
    if (!former.isEmpty()) {
        conditionalRepaint();
    }
}

// ---- stacking order --------------------------------------------------------------

void GCompound::restack(GObject* shape, const std::function<int(int index, int last)>& target) {
    {
        Guard guard(lock_);
        const int index = indexOfMember(shape);
        if (index < 0) {
            return;
        }
        // The target is an index in the finished list, after the shape has been taken out. Sending
        // B forward in A, B, C, D gives 2: removal leaves A, C, D and insertion at 2 gives A, C,
        // B, D. Sending it to the front gives 3, which appends to the three that remain.
        const int to = target(index, contents_.size() - 1);
        if (to == index) {
            return;
        }
        contents_.remove(index);
        contents_.insert(to, shape);
    }
    // Repainted with no lock held: the walk up takes the parents' locks.
    conditionalRepaint();
}

void GCompound::sendToFront(GObject* shape) {
    checkNonNull("GCompound::sendToFront", shape);
    restack(shape, [](int, int last) { return last; });
}

void GCompound::sendToBack(GObject* shape) {
    checkNonNull("GCompound::sendToBack", shape);
    restack(shape, [](int, int) { return 0; });
}

void GCompound::sendForward(GObject* shape) {
    checkNonNull("GCompound::sendForward", shape);
    // Clamping makes the top member its own target, so restack returns without a repaint;
    // sendBackward does the same at 0.
    restack(shape, [](int index, int last) { return std::min(index + 1, last); });
}

void GCompound::sendBackward(GObject* shape) {
    checkNonNull("GCompound::sendBackward", shape);
    restack(shape, [](int index, int) { return std::max(index - 1, 0); });
}

// ---- element access ---------------------------------------------------------------

GObject* GCompound::getElement(int index) const {
    Guard guard(lock_);
    return contents_.get(index);
}

int GCompound::getElementCount() const {
    Guard guard(lock_);
    return contents_.size();
}

bool GCompound::isEmpty() const {
    Guard guard(lock_);
    return contents_.isEmpty();
}

// Only direct members are returned: a hit inside a nested compound yields that compound, not the
// shape within it.
GObject* GCompound::getElementAt(double x, double y) const {
    Guard guard(lock_);
    const double px = x - x_;
    const double py = y - y_;
    for (GObject* member : contents_) {
        if (member->contains(px, py)) {
            return member;
        }
    }
    return nullptr;
}

// ---- repainting -------------------------------------------------------------------

void GCompound::setAutoRepaint(bool autoRepaint) {
    autoRepaint_.store(autoRepaint);
}

bool GCompound::isAutoRepaint() const {
    return autoRepaint_.load();
}

void GCompound::setWidget(QWidget* widget) {
    Guard guard(lock_);
    widget_ = widget;
}

QWidget* GCompound::getWidget() const {
    Guard guard(lock_);
    return widget_.data();
}

// Unlike conditionalRepaint, the top-most compound does not consult its auto-repaint flag here.
void GCompound::repaint() {
    if (getParent() != nullptr) {
        GObject::repaint();
    } else {
        repaintWidget(std::nullopt);
    }
}

GCompound* GCompound::topCompound() {
    GCompound* top = this;
    for (GCompound* up = getParent(); up != nullptr; up = up->getParent()) {
        top = up;
    }
    return top;
}

void GCompound::repaintRegion(double x, double y, double width, double height) {
    topCompound()->repaintWidget(GRectangle(x, y, width, height));
}

void GCompound::repaintRegion(const GRectangle& bounds) {
    topCompound()->repaintWidget(bounds);
}

void GCompound::conditionalRepaint() {
    if (getParent() != nullptr) {
        GObject::repaint();
    } else if (isAutoRepaint()) {
        repaintWidget(std::nullopt);
    }
}

void GCompound::conditionalRepaintRegion(double x, double y, double width, double height) {
    // The flag and the widget both come from the top-most compound; a nested compound's own flag
    // is not consulted for regions.
    GCompound* top = topCompound();
    if (top->isAutoRepaint()) {
        top->repaintWidget(GRectangle(x, y, width, height));
    }
}

void GCompound::conditionalRepaintRegion(const GRectangle& bounds) {
    conditionalRepaintRegion(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
}

void GCompound::conditionalRepaintMember(const GObject* shape) {
    // Walk up to the top-most compound, adding up the locations that place this
    // compound's members on the widget. Any transform on the way makes the region
    // unknown, and then the whole widget is repainted.
    bool transformed = shape->isTransformed();
    double dx = 0;
    double dy = 0;
    GCompound* top = this;
    for (GCompound* up = this; up != nullptr; up = up->getParent()) {
        top = up;
        transformed = transformed || up->isTransformed();
        dx += up->getX();
        dy += up->getY();
    }
    if (transformed) {
        top->conditionalRepaint();
        return;
    }
    const GRectangle b = shape->getBounds();
    // Half the pen lies outside the outline, and half a unit more is added as margin. Bounds (10,
    // 12, 5, 5) with line width 1 in a top-most compound at (100, 100) grow by 1 to the region
    // (109, 111, 7, 7).
    const double grow = (shape->getLineWidth() + 1) / 2;
    top->conditionalRepaintRegion(b.getX() + dx - grow, b.getY() + dy - grow,
                                  b.getWidth() + 2 * grow, b.getHeight() + 2 * grow);
}

// An absent region means the whole widget. The widget pointer is copied under the lock and
// captured by value, since the queued work may run after this call has returned.
void GCompound::repaintWidget(const std::optional<GRectangle>& region) {
    QPointer<QWidget> widget;
    {
        Guard guard(lock_);
        widget = widget_;
    }
    if (widget.isNull()) {
        return;
    }
    // Checked again on the GUI thread: the widget may be gone by then.
    GThread::runOnQtGuiThreadAsync([widget, region] {
        if (widget.isNull()) {
            return;
        }
        if (!region) {
            widget->update();
            return;
        }
        const QRectF area(region->getX(), region->getY(), region->getWidth(), region->getHeight());
        // Clipping is done in floating point before rounding, so huge bounds never reach int
        // coordinates. Rounding goes outward to include partly covered pixels, and a region
        // outside the widget queues no update.
        const QRect visible = area.intersected(QRectF(widget->rect())).toAlignedRect();
        if (!visible.isEmpty()) {
            widget->update(visible);
        }
    });
}
