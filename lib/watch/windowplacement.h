// Where a window that serves another (the Call Tree beside a replay) goes on the
// screen: beside the window it serves, to its right where the screen has room, else
// below, left or above it, else in the screen's corner that covers the least of it.
// The parts of the served window that must stay in sight (its menu bar, call panel
// and status line) are covered only when no place on the screen avoids them; the
// places tried include those against each of these parts.
//
//     QPoint at = placeBeside(screen, replayFrame, {panel, status}, treeFrame.size());
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace corvanecpplib {

// The top left corner, in screen coordinates, for a window of `size` kept inside
// `screen` (against its top left corner when it is larger than the screen).
// `served` is the other window's frame and `keepClear` the parts of it to keep in
// sight, all in screen coordinates.
QPoint placeBeside(const QRect& screen, const QRect& served, const std::vector<QRect>& keepClear,
                   const QSize& size);

}  // namespace corvanecpplib
