// The call stack panel beside a replay's picture, the same beside the map and beside
// the Schedule: the open calls, innermost on top, one a line in one font and colour,
// each cut with "..." to the panel's width; a stack deeper than the panel has lines
// for ends with a line "...".
//
//     CallPanel panel(GRectangle(970, 8, 624, 640));  // its place on the canvas
//     panel.setCalls(calls);                           // on the GUI thread
//     panel.addTo(window);   // as shapes, or: panel.drawInto(window) into the pixels
//
// The first line's baseline is one line below the panel's top; as many lines as end
// inside the panel are shown.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "graphics/grectangle.h"

class GText;
class GWindow;

class CallPanel {
  public:
    explicit CallPanel(const GRectangle& area);
    ~CallPanel();
    CallPanel(const CallPanel&) = delete;
    CallPanel& operator=(const CallPanel&) = delete;

    // The lines for `calls`, innermost first. On the GUI thread, which owns the fonts.
    void setCalls(const std::vector<std::string>& calls);

    // The lines as set last: cut to the width, and ending "..." for a deeper stack.
    const std::vector<std::string>& lines() const { return lines_; }

    // Puts the lines on `window` as shapes, which then show each later setCalls;
    // removeFrom takes them off again. On the GUI thread.
    void addTo(GWindow* window);
    void removeFrom(GWindow* window);

    // Draws the lines into the pixels of `window`, for a picture painted afresh at
    // each step. On the GUI thread.
    void drawInto(GWindow* window);

  private:
    GRectangle area_;
    std::vector<std::string> lines_;
    // One shape for each line shown so far, the unused ones empty.
    std::vector<std::unique_ptr<GText>> shapes_;
    std::size_t added_ = 0;  // shapes_[0, added_) are on the window
};
