// The "Call Tree" window: the tree of a recorded search beside its replay in another
// window (the map, the Schedule), the replay's call marked. A click on a call, or a
// tree key (see CallTreePointer), asks the replay to jump there; the replay's own
// keys pressed in this window are handed on to it, so either window drives it.
//
//     CallTreeWindow tree(callTreeWindow(), std::move(calls), jumpTo, onKey,
//                         {replayWindow, panelWidth});  // placed beside the replay
//     tree.show(step);      // each step the replay shows, from any thread
#pragma once

#include <QImage>
#include <functional>
#include <memory>

#include "watch/calltree.h"
#include "watch/calltreeview.h"

class GWindow;

namespace corvanecpplib {

constexpr int kCallTreeWindowWidth = 640;
constexpr int kCallTreeWindowHeight = 560;

// The one "Call Tree" window, made hidden on first use (from any thread) and kept
// until the process ends.
GWindow* callTreeWindow();

// The replay window a tree serves (not owned), the width of the strip on its right
// that holds its call panel and the height of the one along its foot that holds its
// status line, both kept in sight (see placeBeside).
struct ServedWindow {
    GWindow* window = nullptr;
    int panelWidth = 0;
    int statusHeight = 0;
};

class CallTreeWindow {
  public:
    // On the GUI thread: `jump` with the step a click or a tree key leads to, `key`
    // with every other key pressed in the window (a Qt key code).
    using Jump = std::function<void(std::size_t step)>;
    using Key = std::function<void(int key)>;

    // Shows `window` (not owned), titled "Call Tree", with the tree at step 0,
    // beside `beside.window` when one is given.
    CallTreeWindow(GWindow* window, CallTree tree, Jump jump, Key key, ServedWindow beside = {});
    // Stops listening; the window stays as last drawn.
    ~CallTreeWindow();
    CallTreeWindow(const CallTreeWindow&) = delete;
    CallTreeWindow& operator=(const CallTreeWindow&) = delete;

    // Marks the call of `step` and draws; from any thread.
    void show(std::size_t step);
    CallTreeView& view() { return *view_; }
    GWindow* window() const { return window_; }
    QImage grab() const;

  private:
    struct Listening;
    void draw();                                   // GUI thread
    void placeBeside(const ServedWindow& beside);  // GUI thread

    GWindow* window_;
    std::unique_ptr<CallTreeView> view_;
    std::shared_ptr<Listening> listening_;
};

}  // namespace corvanecpplib
