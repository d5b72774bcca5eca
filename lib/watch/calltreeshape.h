// A call tree pane as a shape: drawn into a window's pixels at its place, so that a
// window draws its tree as it draws its other pictures.
//
//     CallTreeShape pane(view, 620, 0, 640, 520);
//     window->draw(pane);   // on the GUI thread, then repaint
#pragma once

#include <string>

#include "graphics/gobject.h"
#include "watch/calltreeview.h"

namespace corvanecpplib {

class CallTreeShape : public GObject {
  public:
    // The view is not owned and must outlive the shape.
    CallTreeShape(const CallTreeView& view, double x, double y, double width, double height)
        : GObject(x, y, width, height), view_(view) {}

    void draw(QPainter* painter) override;
    std::string getType() const override { return "CallTreePane"; }

  private:
    const CallTreeView& view_;
};

}  // namespace corvanecpplib
