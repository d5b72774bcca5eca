// What the mouse and the tree keys do to a call tree pane (see CallTreeView), for any
// window that shows one: a click on a call jumps the replay to it, a right click
// folds or unfolds it, the wheel zooms around the pointer, a drag pans, hovering
// names the call in the status line; Up, Down, Page Up and Page Down move the replay
// to the parent, first child, previous and next sibling, F folds the replay's call.
//
//     CallTreePointer pointer(paneLeft, paneTop);
//     CallTreeInput done = pointer.mouse(view, event);   // on the GUI thread
//     if (done.jump > 0) cursor.jumpTo(done.jump);
//     if (done.redraw) repaintThePane();
#pragma once

#include <cstddef>

#include "graphics/gevent.h"
#include "watch/calltreeview.h"

namespace corvanecpplib {

struct CallTreeInput {
    std::size_t jump = 0;  // the step to show, 0 for none
    bool redraw = false;   // the pane changed
};

class CallTreePointer {
  public:
    // The pane's top-left corner in the window's canvas.
    CallTreePointer(double paneLeft, double paneTop) : left_(paneLeft), top_(paneTop) {}

    // A mouse event of the window; events outside the pane only end a drag.
    CallTreeInput mouse(CallTreeView& view, const GEvent& event);
    // A key (a Qt key code); false in `handled` when it is no tree key.
    static CallTreeInput key(CallTreeView& view, int key, bool& handled);

  private:
    double left_;
    double top_;
    bool pressed_ = false;
    bool dragged_ = false;
    int button_ = 0;
    double startX_ = 0;
    double startY_ = 0;
    double lastX_ = 0;
    double lastY_ = 0;
};

}  // namespace corvanecpplib
