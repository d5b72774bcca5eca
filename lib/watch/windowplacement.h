// Where a window that serves another (the Call Tree beside a replay) goes on the
// screen: beside the window it serves, to its right where the screen has room, else
// below, left or above it, else in the screen's corner that covers the least of it.
// A part of the served window that must stay in sight (its call panel) is covered
// only when no place on the screen avoids it.
//
//     QPoint at = placeBeside(screen, replayFrame, panel, treeFrame.size());
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace corvanecpplib {

// The top left corner, in screen coordinates, for a window of `size` kept inside
// `screen` (against its top left corner when it is larger than the screen).
// `served` is the other window's frame and `keepClear` the part of it to keep in
// sight, both in screen coordinates.
QPoint placeBeside(const QRect& screen, const QRect& served, const QRect& keepClear,
                   const QSize& size);

}  // namespace corvanecpplib
