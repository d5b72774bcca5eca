// The "Calls" window: the recorded calls of a watched function as a plain list, one
// line per step in the words of CallRecording::describe, indented by the step's
// depth, the current step on a highlighted bar "#3050A0". A status line
// ("Step 5 of 12, depth 2") heads the window, the recording's problems() under it.
// A long recording shows the page of lines around the current step. Beside the list
// stands the tree of the calls (see CallTreeView), its current call the step's.
//
//     CallsWindow view(callsWindow(), calls);
//     view.show(5);   // clears, draws step 5 highlighted, repaints
//
// Steps are counted from 1, as people read them.
#pragma once

#include <QImage>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "watch/callrecording.h"
#include "watch/calltreeview.h"

class GWindow;

namespace corvanecpplib {

constexpr int kCallsListWidth = 620;  // the list's pane, at the window's left
constexpr int kCallsTreeWidth = 640;  // the tree's pane, right of it
constexpr int kCallsWindowWidth = kCallsListWidth + kCallsTreeWidth;
constexpr int kCallsWindowHeight = 520;

// The one "Calls" window, made hidden on first use (from any thread) and kept until
// the process ends. Shown by CallsWindow.
GWindow* callsWindow();

// A line of the list as drawn: its text, where its text starts and its baseline.
struct CallsLine {
    std::string text;
    double x = 0;
    double baseline = 0;
    bool highlighted = false;
};

class CallsWindow {
  public:
    // Draws on `window` (not owned), which it titles "Calls" and shows. The recording
    // is kept for the view's life; an empty one shows nothing.
    CallsWindow(GWindow* window, CallRecording calls);

    // Draws the list with step `step` highlighted (kept within 1 .. steps()).
    void show(std::size_t step);

    std::size_t steps() const { return calls_.size(); }
    // The step last shown, 0 before the first show; safe to read from any thread.
    std::size_t shownStep() const { return shown_; }
    // The status and list lines as last drawn.
    std::string status() const;
    std::vector<CallsLine> lines() const;
    GWindow* window() const { return window_; }
    // The tree beside the list, in its pane's coordinates (the pane's left edge is
    // kCallsListWidth in the window).
    CallTreeView& tree() { return *tree_; }
    // Paints the tree's pane again (after a fold, zoom or pan), from any thread.
    void redrawTree();
    // The canvas as painted now.
    QImage grab() const;

  private:
    void drawOnGuiThread(const std::string& status, const std::vector<CallsLine>& lines);
    void drawTreeOnGuiThread();

    GWindow* window_;
    CallRecording calls_;
    std::unique_ptr<CallTreeView> tree_;
    std::vector<std::string> problems_;  // as drawn under the status line
    double listTop_ = 0;                 // the first list line's baseline
    mutable std::mutex lock_;            // guards status_ and lines_
    std::string status_;
    std::vector<CallsLine> lines_;
    std::atomic<std::size_t> shown_{0};
};

// The status line of step `step` (1-based): "Step 5 of 12, depth 2".
std::string callsStatus(const CallRecording& calls, std::size_t step);

}  // namespace corvanecpplib
