/*
 * Draws the part of a call tree that falls in the viewport, and tells where a call's box stands
 * and which call a point hits. paintCallTree scales the sizes by the zoom, finds the shown call
 * that stands for the step, and runs a Painter over the layout. The Painter walks with its own
 * stack, drops subtrees outside the viewport, draws a too narrow one as a single mark and the rest
 * as boxes, then adds the memo links on top. Painting, callBoxCorner and callAtPoint share one pan
 * and zoom formula, so they must change together or clicks miss the boxes.
 */
#include "watch/calltreepainter.h"

#include <QFontMetrics>
#include <algorithm>
#include <vector>

#include "watch/calltreestyle.h"

namespace corvanecpplib {

namespace {

const char* const kFontFamily = "Sans";
const int kLabelPoints = 7;
const double kTextZoom = 0.55;   // below this zoom boxes carry no text
const double kResultZoom = 0.8;  // and below this no result line
const double kLegendSwatch = 12;
const double kLegendLine = 17;

QColor colorOf(const std::string& rgb) {
    return QColor(QString::fromStdString(rgb));
}

// Lives for one paintCallTree call and refers to that call's arguments. It is filled by position,
// so the order of the fields must match the initializer there.
struct Painter {
    QPainter& painter;
    const CallTreeLayout& layout;
    const CallTree& tree;
    const CallTreeViewport& view;
    std::size_t step;
    // The call with the ring: the step's call or, when that is folded away, the ancestor that
    // hides it; kNoCall before the first call.
    std::uint32_t current;
    // Sizes in pixels with the zoom applied: zoom 0.5 gives columns of 54, rows of 27 and boxes of
    // 50 by 15.
    double column;
    double rowHeight;
    double boxWidth;
    double boxHeight;
    CallTreePaintCount count;

    QPointF corner(std::uint32_t id) const {
        return {view.panX + layout.x(id) * column, view.panY + layout.row(id) * rowHeight};
    }

    // Relies on a subtree's ids running without gaps from its top call, so a range test replaces a
    // walk: id 5 with size 4 holds 5 to 8. kNoCall is ruled out first, as it is no id.
    bool holdsCurrent(std::uint32_t id) const {
        return current != kNoCall && current >= id && current < id + tree.node(id).size;
    }

    void edge(std::uint32_t id) {
        const std::uint32_t parent = tree.node(id).parent;
        if (parent == kNoCall) {
            return;
        }
        const QPointF from = corner(parent) + QPointF(boxWidth / 2, boxHeight);
        const QPointF to = corner(id) + QPointF(boxWidth / 2, 0);
        painter.setPen(QPen(colorOf(kCallEdgeColor), 1));
        painter.drawLine(from, to);
    }

    // A triangle from the middle of the call's top edge down one row, as wide as the subtree but
    // at most a pixel past the box on either side. It takes the path's colour when the current
    // call is anywhere inside, so the path can still be followed when zoomed far out.
    void mark(std::uint32_t id) {
        const QPointF top = corner(id);
        const double left = view.panX + layout.left(id) * column;
        const double right = view.panX + layout.right(id) * column + boxWidth;
        const CallShade shade = holdsCurrent(id) ? CallShade::Path : callShade(tree, id, step);
        const QColor fill = shade == CallShade::Path ? colorOf(callShadeStyle(shade).fill)
                                                     : colorOf(kCallMarkColor);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        const QPointF points[3] = {top + QPointF(boxWidth / 2, 0),
                                   {std::max(left, top.x() - 1), top.y() + rowHeight},
                                   {std::min(right, top.x() + boxWidth + 1), top.y() + rowHeight}};
        painter.drawPolygon(points, 3);
        ++count.marks;
    }

    void box(std::uint32_t id) {
        const QPointF at = corner(id);
        const CallShadeStyle& style = callShadeStyle(callShade(tree, id, step));
        const QRectF rect(at, QSizeF(boxWidth, boxHeight));
        painter.setPen(id == current ? QPen(colorOf(kCallCurrentRing), 2) : Qt::NoPen);
        painter.setBrush(colorOf(style.fill));
        // Below zoom 0.03 a box is a plain rectangle without text, at least one pixel each way so
        // that it does not vanish.
        if (boxWidth < 3) {
            painter.drawRect(QRectF(at, QSizeF(std::max(boxWidth, 1.0), std::max(boxHeight, 1.0))));
            ++count.calls;
            return;
        }
        painter.drawRoundedRect(rect, 3, 3);
        if (view.zoom >= kTextZoom) {
            QFont font(kFontFamily);
            // The size has a floor of 6 pixels: zoom 0.55 gives 5, raised to 6, while zoom 1 gives
            // 10.
            font.setPixelSize(std::max(6, static_cast<int>(10 * view.zoom)));
            painter.setFont(font);
            painter.setPen(colorOf(style.text));
            const QFontMetrics metrics(font);
            const int inner = static_cast<int>(boxWidth - 4);
            const std::string& result = tree.result(id);
            // The result waits until the replay reaches the call's return, so an earlier step does
            // not give it away.
            const bool twoLines =
                view.zoom >= kResultZoom && !result.empty() && tree.node(id).lastStep <= step;
            const QRectF top(at.x() + 2, at.y(), boxWidth - 4,
                             twoLines ? boxHeight / 2 : boxHeight);
            painter.drawText(
                top, Qt::AlignCenter,
                metrics.elidedText(QString::fromStdString(tree.brief(id)), Qt::ElideRight, inner));
            if (twoLines) {
                const QRectF bottom(at.x() + 2, at.y() + boxHeight / 2, boxWidth - 4,
                                    boxHeight / 2);
                painter.drawText(bottom, Qt::AlignCenter,
                                 metrics.elidedText(QString::fromStdString("= " + result),
                                                    Qt::ElideRight, inner));
            }
        }
        if (layout.folded(id) && view.zoom >= kTextZoom) {
            QFont font(kFontFamily);
            font.setPixelSize(std::max(6, static_cast<int>(9 * view.zoom)));
            painter.setFont(font);
            painter.setPen(colorOf(kCallFoldedText));
            // Reaches a quarter column past the box on both sides, which keeps the text centred
            // under it: at zoom 1 a strip 154 wide and 24 high, ending where the next row begins.
            painter.drawText(QRectF(at.x() - column / 4, at.y() + boxHeight, boxWidth + column / 2,
                                    rowHeight - boxHeight),
                             Qt::AlignHCenter | Qt::AlignTop,
                             QString::fromStdString(foldedCallsText(tree, id)));
        }
        ++count.calls;
    }

    // Links a memo hit to the call that computed its value, once the replay has made the hit. A
    // source that is folded away is replaced by the ancestor that hides it, so the line ends at a
    // call that has a place in the layout.
    void memoLink(std::uint32_t id) {
        const std::uint32_t source = tree.memoSource(id);
        if (source == kNoCall || tree.node(id).firstStep > step) {
            return;
        }
        const std::uint32_t shown = layout.shownAncestor(source);
        QPen pen(colorOf(callShadeStyle(CallShade::MemoHit).fill), 1.5, Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(corner(id) + QPointF(boxWidth / 2, boxHeight / 2),
                         corner(shown) + QPointF(boxWidth / 2, boxHeight / 2));
    }

    // Visits calls depth first in call order. The explicit stack keeps a very deep tree from
    // overflowing the thread's own stack.
    void paint() {
        std::vector<std::uint32_t> pending;
        std::vector<std::uint32_t> memoHits;
        for (std::uint32_t root = tree.empty() ? kNoCall : 0; root != kNoCall;
             root = tree.node(root).nextSibling) {
            pending.push_back(root);
        }
        // The stack pops from its end, so the outermost calls are reversed to come out first to
        // last.
        std::reverse(pending.begin(), pending.end());
        while (!pending.empty()) {
            const std::uint32_t id = pending.back();
            pending.pop_back();
            const double left = view.panX + layout.left(id) * column;
            const double right = view.panX + layout.right(id) * column + boxWidth;
            const double top = view.panY + layout.row(id) * rowHeight;
            // The columns span the whole subtree and deeper rows lie lower, so one test can drop
            // it all. A call above the top edge is kept, because its descendants may still show.
            if (right < 0 || left > view.width || top > view.height) {
                continue;  // neither it nor its subtree shows
            }
            const CallNode& call = tree.node(id);
            const bool leaf = call.firstChild == kNoCall || layout.folded(id);
            if (top + rowHeight >= 0) {
                edge(id);
            }
            // The second test protects chains: a call with a single line of descendants spans 0
            // columns at any zoom, yet stays in boxes until a box is under 8 pixels wide (zoom
            // 0.08). At zoom 0.03 two neighbouring leaves are 3.24 pixels apart, so their parent
            // becomes a mark.
            if (!leaf && (layout.right(id) - layout.left(id)) * column < kCallMarkPixels &&
                boxWidth < 2 * kCallMarkPixels) {
                mark(id);
                continue;
            }
            if (top + boxHeight >= 0) {
                box(id);
                if (call.kind == CallKind::MemoHit) {
                    memoHits.push_back(id);
                }
            }
            if (leaf) {
                continue;
            }
            const std::size_t before = pending.size();
            for (std::uint32_t child = call.firstChild; child != kNoCall;
                 child = tree.node(child).nextSibling) {
                pending.push_back(child);
            }
            // Reverses just the children added now; the calls already waiting beneath them keep
            // their order.
            std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(before), pending.end());
        }
        // Links wait for the end of the walk, as a box drawn later would cover them.
        for (const std::uint32_t id : memoHits) {
            memoLink(id);
        }
    }
};

}  // namespace

CallTreePaintCount paintCallTree(QPainter& painter, const CallTreeLayout& layout,
                                 const CallTreeViewport& view, std::size_t step) {
    const CallTree& tree = layout.tree();
    const std::uint32_t current = tree.callAtStep(step);
    // The walk meets shown calls only, so the step's call is swapped for its shown ancestor before
    // it is compared with them.
    Painter run{painter,
                layout,
                tree,
                view,
                step,
                current == kNoCall ? kNoCall : layout.shownAncestor(current),
                kCallColumnWidth * view.zoom,
                kCallRowHeight * view.zoom,
                kCallBoxWidth * view.zoom,
                kCallBoxHeight * view.zoom,
                {}};
    // Saved and restored so that the clip, render hint, pen, brush and font set here do not leak
    // into what the caller draws next.
    painter.save();
    painter.setClipRect(QRectF(0, 0, view.width, view.height));
    painter.setRenderHint(QPainter::Antialiasing, false);
    run.paint();
    painter.restore();
    return run.count;
}

QPointF callBoxCorner(const CallTreeLayout& layout, const CallTreeViewport& view,
                      std::uint32_t id) {
    return {view.panX + layout.x(id) * kCallColumnWidth * view.zoom,
            view.panY + layout.row(id) * kCallRowHeight * view.zoom};
}

// Works from the layout and not from what was painted, so it also finds a call inside a subtree
// drawn as a mark. It does not check the viewport's size; the caller must rule out points beyond
// it.
std::uint32_t callAtPoint(const CallTreeLayout& layout, const CallTreeViewport& view, double x,
                          double y) {
    const CallTree& tree = layout.tree();
    if (tree.empty()) {
        return kNoCall;
    }
    const double column = kCallColumnWidth * view.zoom;
    const double rowHeight = kCallRowHeight * view.zoom;
    const double boxWidth = kCallBoxWidth * view.zoom;
    const double rowTop = y - view.panY;
    if (rowTop < 0) {
        return kNoCall;
    }
    // With zoom 1 and panY 8, y = 70 is 62 below the tree's top: row 1, 8 pixels into the box. y =
    // 100 is row 1 with 38 left over, past the box height of 30.
    const auto row = static_cast<std::uint32_t>(rowTop / rowHeight);
    if (rowTop - row * rowHeight > kCallBoxHeight * view.zoom) {
        return kNoCall;  // between rows
    }
    // Down the one subtree whose columns hold x, a sibling list at a time.
    std::uint32_t sibling = 0;
    while (sibling != kNoCall) {
        const double left = view.panX + layout.left(sibling) * column;
        const double right = view.panX + layout.right(sibling) * column + boxWidth;
        // Sibling subtrees keep a gap between them (columns of 108, boxes of 100), so at most one
        // holds x and the search never has to turn back.
        if (x < left || x > right) {
            sibling = tree.node(sibling).nextSibling;
            continue;
        }
        // The row is reached inside the right subtree, but x may still lie beside the call's own
        // box, as a parent's subtree can be wider than its box.
        if (layout.row(sibling) == row) {
            const double boxLeft = view.panX + layout.x(sibling) * column;
            return x >= boxLeft && x <= boxLeft + boxWidth ? sibling : kNoCall;
        }
        if (layout.folded(sibling)) {
            return kNoCall;
        }
        sibling = tree.node(sibling).firstChild;
    }
    return kNoCall;
}

// Needs perColumn above 0, as it divides by it. With columnWidth 0 a second column would land on
// the first, so perColumn must then cover the seven shades. The painter's font, pen and brush stay
// changed.
double paintCallTreeLegend(QPainter& painter, double x, double y, const QColor& text, int perColumn,
                           double columnWidth) {
    QFont font(kFontFamily);
    font.setPixelSize(11);
    painter.setFont(font);
    int line = 0;
    int most = 0;
    for (const CallShade shade : legendShades()) {
        const CallShadeStyle& style = callShadeStyle(shade);
        const double left = x + (line / perColumn) * columnWidth;
        const double top = y + (line % perColumn) * kLegendLine;
        painter.setPen(Qt::NoPen);
        painter.setBrush(colorOf(style.fill));
        painter.drawRect(QRectF(left, top, kLegendSwatch, kLegendSwatch));
        painter.setPen(text);
        painter.drawText(QPointF(left + kLegendSwatch + 6, top + kLegendSwatch - 1),
                         QString::fromStdString(style.legend));
        most = std::max(most, line % perColumn + 1);
        ++line;
    }
    return most * kLegendLine;
}

}  // namespace corvanecpplib
