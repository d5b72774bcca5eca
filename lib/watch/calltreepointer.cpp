/*
 * Turns window events into calls on a CallTreeView and reports what the caller must do next: jump
 * to a step, redraw, or nothing. A press starts a gesture, movement decides whether it is a drag,
 * and the release acts as a click if it is not.
 */
#include "watch/calltreepointer.h"

#include <Qt>
#include <cmath>

namespace corvanecpplib {

namespace {

const double kZoomStep = 1.25;
// A press and release this close together is a click, not a drag.
const double kDragPixels = 4;

}  // namespace

CallTreeInput CallTreePointer::mouse(CallTreeView& view, const GEvent& event) {
    CallTreeInput done;
    const double x = event.getX() - left_;
    const double y = event.getY() - top_;
    const bool inPane = x >= 0 && y >= 0;
    switch (event.getEventType()) {
        case MOUSE_PRESSED:
            if (inPane) {
                pressed_ = true;
                dragged_ = false;
                button_ = event.getButton();
                startX_ = lastX_ = x;
                startY_ = lastY_ = y;
            }
            break;
        case MOUSE_DRAGGED:
            if (pressed_) {
                // Once a drag, it stays one, even back at the start. Moving by (3, 2) is 3.6
                // pixels and still a click; (3, 3) is 4.2 and a drag.
                dragged_ = dragged_ || std::hypot(x - startX_, y - startY_) > kDragPixels;
                if (dragged_) {
                    view.panBy(x - lastX_, y - lastY_);
                    done.redraw = true;
                }
                // Followed below the threshold too, so the first pan does not jump by the distance
                // already covered.
                lastX_ = x;
                lastY_ = y;
            }
            break;
        case MOUSE_RELEASED:
            if (pressed_ && !dragged_ && inPane) {
                if (button_ == Qt::RightButton) {
                    done.redraw = view.toggleFoldAt(x, y);
                } else {
                    done.jump = view.stepAt(x, y);
                }
            }
            pressed_ = false;
            break;
        case MOUSE_MOVED:
            if (!pressed_ && inPane) {
                view.hover(x, y);
                done.redraw = true;
            }
            break;
        case MOUSE_WHEEL_UP:
        case MOUSE_WHEEL_DOWN:
            if (inPane) {
                // The two factors are reciprocal, so a notch up and one down cancel out unless a
                // zoom limit cuts in.
                view.zoomAt(x, y,
                            event.getEventType() == MOUSE_WHEEL_UP ? kZoomStep : 1 / kZoomStep);
                done.redraw = true;
            }
            break;
        default:
            break;
    }
    return done;
}

CallTreeInput CallTreePointer::key(CallTreeView& view, int key, bool& handled) {
    CallTreeInput done;
    TreeMove move;
    handled = true;
    if (treeMoveForKey(key, move)) {
        done.jump = view.stepOfMove(move);
        // Redraws even without a jump from here, as the move may have opened folded calls.
        done.redraw = true;
    } else if (isFoldKey(key)) {
        view.toggleFoldOfStep();
        done.redraw = true;
    } else {
        handled = false;
    }
    return done;
}

}  // namespace corvanecpplib
