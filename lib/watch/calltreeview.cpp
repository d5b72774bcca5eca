/*
 * Holds a call tree with its layout, pan, zoom, replay step and hovered call, and paints them as a
 * pane: the tree on top, then a status line and the legend. Input changes this state and paint
 * reads it, both under one mutex, so they may come from different threads. The public methods
 * after construction take the lock; keepInView, describe and callAt do not and must be called with
 * it held, as std::mutex cannot be locked twice by a thread. Moves and clicks return a step
 * without setting it; the replay follows when setStep is called.
 */
#include "watch/calltreeview.h"

#include <Qt>
#include <algorithm>

#include "watch/calltreestyle.h"

namespace corvanecpplib {

namespace {

const char* const kBackground = "#0D1117";
const char* const kDivider = "#30363D";
const char* const kLegendText = "#C9D1D9";
const char* const kStatusText = "#FFFFFF";
const char* const kCutNoteText = "#FFB060";
const char* const kFontFamily = "Sans";
const double kLegendHeight = 76;
const double kStatusHeight = 22;
const double kMargin = 8;
const int kLegendPerColumn = 4;
const double kSmallestZoom = 0.002;
const double kLargestZoom = 2.5;
const double kOpeningZoom = 0.6;  // a big tree opens no smaller than this

const char* const kEquals = " = ";
const char* const kCutBecause = ", cut: ";
const char* const kMemoFrom = ", from the memo of step ";
const char* const kStepOpen = " (step ";
const char* const kStepClose = ")";
const char* const kHidden = ", folded: ";
const char* const kHiddenCalls = " calls inside";
const char* const kNoCallYet = "no call made yet";

}  // namespace

// Leaves move unset when it returns false, so callers must test the result first.
bool treeMoveForKey(int key, TreeMove& move) {
    switch (key) {
        case Qt::Key_Up:
            move = TreeMove::Parent;
            return true;
        case Qt::Key_Down:
            move = TreeMove::FirstChild;
            return true;
        case Qt::Key_PageDown:
            move = TreeMove::NextSibling;
            return true;
        case Qt::Key_PageUp:
            move = TreeMove::PreviousSibling;
            return true;
        default:
            return false;
    }
}

bool isFoldKey(int key) {
    return key == Qt::Key_F;
}

// The layout keeps a pointer to tree_, so tree_ must be initialized before it and stay in place.
CallTreeView::CallTreeView(CallTree tree, double width, double height)
    : tree_(std::move(tree)), layout_(tree_), width_(width), height_(height) {
    view_.width = width;
    // The tree gets what the legend and status line leave: 422 of a height of 520, and 0 rather
    // than a negative height in a very low pane.
    view_.height = std::max(0.0, height - kLegendHeight - kStatusHeight);
    layout_.foldToReadable();
    const double treeWidth = std::max<std::size_t>(layout_.columns(), 1) * kCallColumnWidth;
    // In a pane 640 wide, 5 columns need 540 pixels and open at zoom 1. 10 columns need 1080,
    // which would fit at 0.578 but opens at 0.6, so the tree is 648 wide and the root is centred
    // below.
    view_.zoom = std::clamp((width - 2 * kMargin) / treeWidth, kOpeningZoom, 1.0);
    view_.panY = kMargin;
    view_.panX = kMargin;
    if (!tree_.empty()) {
        // The root in the middle when the tree is wider than the pane.
        const double rootX = layout_.x(0) * kCallColumnWidth * view_.zoom;
        if (treeWidth * view_.zoom > width - 2 * kMargin) {
            view_.panX = width / 2 - rootX - kCallBoxWidth * view_.zoom / 2;
        }
    }
}

void CallTreeView::setStep(std::size_t step) {
    std::lock_guard<std::mutex> guard(lock_);
    step_ = step;
    // Before the first call the first call is kept in view, as it is the next one.
    const std::uint32_t id = tree_.callAtStep(step);
    if (!tree_.empty()) {
        keepInView(layout_.shownAncestor(id == kNoCall ? 0 : id));
    }
}

std::size_t CallTreeView::step() const {
    std::lock_guard<std::mutex> guard(lock_);
    return step_;
}

// Moves an axis only when the box sticks out on it, and then centres the box there, so steps
// between calls already in view do not shift the picture. With width 640 and zoom 1, a box at x =
// 700 moves the pan by 320 - 750 = -430.
void CallTreeView::keepInView(std::uint32_t id) {
    const QPointF corner = callBoxCorner(layout_, view_, id);
    const double boxWidth = kCallBoxWidth * view_.zoom;
    const double boxHeight = kCallBoxHeight * view_.zoom;
    if (corner.x() < 0 || corner.x() + boxWidth > view_.width) {
        view_.panX += view_.width / 2 - (corner.x() + boxWidth / 2);
    }
    if (corner.y() < 0 || corner.y() + boxHeight > view_.height) {
        view_.panY += view_.height / 2 - (corner.y() + boxHeight / 2);
    }
}

void CallTreeView::paint(QPainter& painter) const {
    // Held for the whole paint, so that the tree, status and legend show one and the same state.
    std::lock_guard<std::mutex> guard(lock_);
    painter.save();
    painter.fillRect(QRectF(0, 0, width_, height_), QColor(kBackground));
    paintCallTree(painter, layout_, view_, step_);
    QFont font(kFontFamily);
    font.setPixelSize(12);
    painter.setFont(font);
    if (!tree_.cutNote().empty()) {
        // A trace cut short says so over the tree, which holds only what was recorded.
        painter.setPen(QColor(kCutNoteText));
        painter.drawText(
            QRectF(kMargin, view_.height - kStatusHeight, width_ - 2 * kMargin, kStatusHeight),
            Qt::AlignVCenter | Qt::AlignRight, QString::fromStdString(tree_.cutNote()));
    }
    painter.setPen(QColor(kDivider));
    painter.drawLine(QPointF(0, view_.height), QPointF(width_, view_.height));
    painter.setPen(QColor(kStatusText));
    // The hovered call takes precedence over the step's call; status() makes the same choice and
    // must stay in line with it.
    const std::uint32_t named = hovered_ != kNoCall ? hovered_ : tree_.callAtStep(step_);
    const QString status = QString::fromStdString(named == kNoCall ? kNoCallYet : describe(named));
    painter.drawText(QRectF(kMargin, view_.height, width_ - 2 * kMargin, kStatusHeight),
                     Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(font).elidedText(status, Qt::ElideRight,
                                                   static_cast<int>(width_ - 2 * kMargin)));
    // Four lines of 17 pixels after a gap of 4 take 72 of the 76 pixels kept for the legend; the
    // seven shades need two columns, each half the pane wide.
    paintCallTreeLegend(painter, kMargin, view_.height + kStatusHeight + 4, QColor(kLegendText),
                        kLegendPerColumn, width_ / 2);
    painter.restore();
}

// Joins the parts that apply, for example "f(3) = 2, from the memo of step 12 (step 40)". The
// result is left out while the call has not returned at the current step.
std::string CallTreeView::describe(std::uint32_t id) const {
    const CallNode& call = tree_.node(id);
    std::string text = tree_.label(id);
    if (call.lastStep <= step_ && !tree_.result(id).empty()) {
        text += kEquals + tree_.result(id);
    }
    if (!tree_.reason(id).empty()) {
        text += kCutBecause + tree_.reason(id);
    }
    const std::uint32_t source = tree_.memoSource(id);
    if (source != kNoCall) {
        text += kMemoFrom + std::to_string(tree_.node(source).firstStep);
    }
    if (layout_.folded(id)) {
        text += kHidden + std::to_string(call.size - 1) + kHiddenCalls;
    }
    return text + kStepOpen + std::to_string(call.firstStep) + kStepClose;
}

// Below view_.height lie the status line and legend. Without this test a click there could hit a
// call of a tall tree that is clipped from sight.
std::uint32_t CallTreeView::callAt(double x, double y) const {
    return y >= view_.height ? kNoCall : callAtPoint(layout_, view_, x, y);
}

std::size_t CallTreeView::stepAt(double x, double y) const {
    std::lock_guard<std::mutex> guard(lock_);
    const std::uint32_t id = callAt(x, y);
    return id == kNoCall ? 0 : tree_.node(id).firstStep;
}

// Finds the neighbour of the step's call in the tree and returns its first step, or 0 when there
// is none, in which case the layout stays as it is.
std::size_t CallTreeView::stepOfMove(TreeMove move) {
    std::lock_guard<std::mutex> guard(lock_);
    const std::uint32_t from = tree_.callAtStep(step_);
    if (from == kNoCall) {
        // Before the first call, down leads to it.
        const bool down = move == TreeMove::FirstChild || move == TreeMove::NextSibling;
        return down && !tree_.empty() ? tree_.node(0).firstStep : 0;
    }
    std::uint32_t to = kNoCall;
    switch (move) {
        case TreeMove::Parent:
            to = tree_.node(from).parent;
            break;
        case TreeMove::FirstChild:
            to = tree_.node(from).firstChild;
            break;
        case TreeMove::NextSibling:
            to = tree_.node(from).nextSibling;
            break;
        case TreeMove::PreviousSibling:
            to = tree_.previousSibling(from);
            break;
    }
    if (to == kNoCall) {
        return 0;
    }
    // The target may lie in a folded subtree, so the way to it is opened before the replay goes
    // there.
    layout_.reveal(to);
    return tree_.node(to).firstStep;
}

bool CallTreeView::toggleFoldAt(double x, double y) {
    std::lock_guard<std::mutex> guard(lock_);
    const std::uint32_t id = callAt(x, y);
    if (id == kNoCall) {
        return false;
    }
    // Folding changes the columns, so the call may move sideways. A box at x = 300 that lands at
    // 180 adds 120 to panX. A row is the call's depth and does not change, so panY needs no
    // correction.
    const QPointF before = callBoxCorner(layout_, view_, id);
    layout_.toggleFolded(id);
    // The call stays under the pointer.
    const QPointF after = callBoxCorner(layout_, view_, id);
    view_.panX += before.x() - after.x();
    return true;
}

void CallTreeView::toggleFoldOfStep() {
    std::lock_guard<std::mutex> guard(lock_);
    const std::uint32_t id = tree_.callAtStep(step_);
    if (id == kNoCall) {
        return;
    }
    // When the step's call is folded away, this is the ancestor hiding it, and the toggle opens
    // that one instead of changing something unseen.
    const std::uint32_t shown = layout_.shownAncestor(id);
    layout_.toggleFolded(shown);
    // Asked again, because the toggle may have brought the call, or a nearer ancestor, into view.
    keepInView(layout_.shownAncestor(id));
}

void CallTreeView::zoomAt(double x, double y, double factor) {
    std::lock_guard<std::mutex> guard(lock_);
    // The pan is scaled by the clamped zoom, not by the factor asked for, so at a limit the scale
    // is 1 and the tree does not drift.
    const double zoom = std::clamp(view_.zoom * factor, kSmallestZoom, kLargestZoom);
    const double scale = zoom / view_.zoom;
    // Keeps the point under the pointer fixed: with x = 200, panX = 50 and zoom going from 1 to
    // 1.25, panX becomes 200 - 150 * 1.25 = 12.5, and the pointer is still 150 unzoomed pixels
    // into the tree.
    view_.panX = x - (x - view_.panX) * scale;
    view_.panY = y - (y - view_.panY) * scale;
    view_.zoom = zoom;
}

void CallTreeView::panBy(double dx, double dy) {
    std::lock_guard<std::mutex> guard(lock_);
    view_.panX += dx;
    view_.panY += dy;
}

void CallTreeView::hover(double x, double y) {
    std::lock_guard<std::mutex> guard(lock_);
    // Becomes kNoCall off the boxes, which returns the status line to the step's call.
    hovered_ = callAt(x, y);
}

std::string CallTreeView::status() const {
    std::lock_guard<std::mutex> guard(lock_);
    const std::uint32_t named = hovered_ != kNoCall ? hovered_ : tree_.callAtStep(step_);
    return named == kNoCall ? kNoCallYet : describe(named);
}

// In pane coordinates; for a call folded away, the centre of the ancestor that hides it.
QPointF CallTreeView::centreOf(std::uint32_t id) const {
    std::lock_guard<std::mutex> guard(lock_);
    const std::uint32_t shown = layout_.shownAncestor(id);
    return callBoxCorner(layout_, view_, shown) +
           QPointF(kCallBoxWidth * view_.zoom / 2, kCallBoxHeight * view_.zoom / 2);
}

bool CallTreeView::folded(std::uint32_t id) const {
    std::lock_guard<std::mutex> guard(lock_);
    return layout_.folded(id);
}

bool CallTreeView::visible(std::uint32_t id) const {
    std::lock_guard<std::mutex> guard(lock_);
    return layout_.visible(id);
}

// Returns a copy, which later pans and zooms do not update.
CallTreeViewport CallTreeView::viewport() const {
    std::lock_guard<std::mutex> guard(lock_);
    return view_;
}

}  // namespace corvanecpplib
