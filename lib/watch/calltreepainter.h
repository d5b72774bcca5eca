// Draws a laid-out call tree on a QPainter at a zoom and pan, with the call of a
// step marked: only what falls in the viewport is drawn, and a subtree narrower than
// a few pixels is drawn as one mark instead of its calls, so a redraw costs about
// the pixels shown, not the calls recorded.
//
//     CallTreeViewport view{600, 400, 1.0, 10, 10};
//     paintCallTree(painter, layout, view, step);
//     std::uint32_t id = callAtPoint(layout, view, x, y);   // a click
#pragma once

#include <QPainter>
#include <cstddef>
#include <cstdint>

#include "watch/calltreelayout.h"

namespace corvanecpplib {

// Column c, row r is drawn at (panX + c * kCallColumnWidth * zoom, panY + r *
// kCallRowHeight * zoom), its box's top-left corner, inside width x height pixels.
struct CallTreeViewport {
    double width = 0;
    double height = 0;
    double zoom = 1;
    double panX = 0;
    double panY = 0;
};

struct CallTreePaintCount {
    std::size_t calls = 0;  // calls drawn as boxes or dots
    std::size_t marks = 0;  // subtrees drawn as one mark
};

// Paints onto `painter`, whose origin is the viewport's top-left corner (not cleared).
CallTreePaintCount paintCallTree(QPainter& painter, const CallTreeLayout& layout,
                                 const CallTreeViewport& view, std::size_t step);

// The shown call whose box holds the point, else kNoCall.
std::uint32_t callAtPoint(const CallTreeLayout& layout, const CallTreeViewport& view, double x,
                          double y);

// The top-left corner of the call's box in the viewport.
QPointF callBoxCorner(const CallTreeLayout& layout, const CallTreeViewport& view, std::uint32_t id);

// Paints the legend, a swatch and a line per shade, from (x, y) down, `perColumn`
// lines to a column `columnWidth` wide. Returns its height.
double paintCallTreeLegend(QPainter& painter, double x, double y, const QColor& text,
                           int perColumn = 8, double columnWidth = 0);

}  // namespace corvanecpplib
