// The call tree beside a replay: the tree of the whole recording in a pane of its own,
// the replay's call marked, a legend of the kinds and a status line under it. Pure
// view state over a CallTree (folding, zoom, pan, the call under the pointer); the
// window that shows it feeds it the replay's step and the mouse, paints it where it
// likes and turns what it answers (a step) into a jump of its replay.
//
//     CallTreeView tree(callTreeOf(calls), 600, 480);
//     tree.setStep(12);                       // keeps step 12's call in view
//     tree.paint(painter);                    // at the painter's origin
//     std::size_t jump = tree.stepAt(x, y);   // a click: the step that makes that call
//
// Safe to use from several threads: the replay sets the step, the GUI thread paints
// and hands it the mouse.
#pragma once

#include <QPainter>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "watch/calltree.h"
#include "watch/calltreelayout.h"
#include "watch/calltreepainter.h"

namespace corvanecpplib {

enum class TreeMove { Parent, FirstChild, NextSibling, PreviousSibling };

// The move a key stands for (a Qt key code): Up the parent, Down the first child,
// Page Down the next sibling, Page Up the previous one. None of them is a replay key.
bool treeMoveForKey(int key, TreeMove& move);
// The key that folds and unfolds the replay's call: F.
bool isFoldKey(int key);

class CallTreeView {
  public:
    // A big tree opens folded to a readable depth, its root in view.
    CallTreeView(CallTree tree, double width, double height);

    // The replay's step; its call is scrolled into view when out of it.
    void setStep(std::size_t step);
    std::size_t step() const;

    // Paints the pane (background, tree, legend, status line) at the painter's origin.
    void paint(QPainter& painter) const;

    // The step that makes the call under the point, 0 when there is none.
    std::size_t stepAt(double x, double y) const;
    // The step that makes the call a move from the step's call leads to, unfolding
    // its way there; 0 when there is no such call (the root has no parent).
    std::size_t stepOfMove(TreeMove move);
    // Folds or unfolds the call under the point (false when none), or the step's call.
    bool toggleFoldAt(double x, double y);
    void toggleFoldOfStep();

    // Zooms by `factor` around the point, within readable bounds.
    void zoomAt(double x, double y, double factor);
    void panBy(double dx, double dy);
    // The status line names the call under the point, or the step's call off any.
    void hover(double x, double y);

    // The status line as painted: "A>cut = false, cut: needs ... (step 3)".
    std::string status() const;
    // The centre of a call's box in the pane (of its shown ancestor when folded away).
    QPointF centreOf(std::uint32_t id) const;
    bool folded(std::uint32_t id) const;
    bool visible(std::uint32_t id) const;
    CallTreeViewport viewport() const;
    const CallTree& tree() const { return tree_; }

  private:
    std::uint32_t callAt(double x, double y) const;  // lock held
    void keepInView(std::uint32_t id);               // lock held
    std::string describe(std::uint32_t id) const;    // lock held

    mutable std::mutex lock_;
    const CallTree tree_;
    CallTreeLayout layout_;
    CallTreeViewport view_;  // the tree's part of the pane
    double width_;
    double height_;
    std::size_t step_ = 0;
    std::uint32_t hovered_ = kNoCall;
};

}  // namespace corvanecpplib
