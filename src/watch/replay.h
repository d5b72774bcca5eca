// Replays a recorded search in the map window, step by step, through a per-problem
// function that draws the picture after a given number of steps.
//
// With a save folder for maps (--save-maps), every step is drawn once and saved as
// "<name>-watch-0001.png", "<name>-watch-0002.png", ... and the replay ends at the
// last step. Otherwise it plays at once at the speed chosen last, holds its last
// step (the answer) a moment and ends by itself; the person drives it from the
// window's keys or its "Search" menu (see ReplayCursor), and it ends at once with
// Escape or Enter, or when the window is closed. The calling (program) thread waits for the replay;
// the GUI thread only posts the commands, so it never waits.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "watch/calltree.h"

class GWindow;

// The line naming the keys that drive a replay, shown while one runs.
extern const std::string kReplayKeys;

// Draws the picture after `steps` steps, without repainting.
using StepPainter = std::function<void(std::size_t steps)>;

void replaySearch(std::size_t stepCount, const StepPainter& paint, const std::string& name);
void replaySearch(std::size_t stepCount, const StepPainter& paint, const std::string& name,
                  corvanecpplib::CallTree calls);
// The same in another window than the map window: keys and pictures are that window's.
void replaySearch(GWindow* window, std::size_t stepCount, const StepPainter& paint,
                  const std::string& name);
// The same with the tree of the search's calls, whose steps are the replay's: shown
// beside the replay in the "Call Tree" window, moving with it (a click there jumps the
// replay to the call; the Search menu's "Save Call Tree..." saves its pictures), and
// with --save-maps written beside the frames as "<name>-calls.png" and
// "<name>-calls.svg".
void replaySearch(GWindow* window, std::size_t stepCount, const StepPainter& paint,
                  const std::string& name, corvanecpplib::CallTree calls);

// The status line under the map and the call stack panel beside it, with the keys
// at its foot, drawn on the map window while a replay runs. Removed from the window when it goes.
class WatchOverlay {
  public:
    WatchOverlay();
    ~WatchOverlay();
    WatchOverlay(const WatchOverlay&) = delete;
    WatchOverlay& operator=(const WatchOverlay&) = delete;

    // Innermost call first; `heading` (a chapter's title, or none) above the keys.
    void show(const std::string& status, const std::vector<std::string>& calls,
              const std::string& heading = "");

  private:
    struct Shapes;
    std::unique_ptr<Shapes> shapes_;
};

// Adds the map window's "Search" menu (once): "Watch the Search" turns watching
// on or off for the next search (remembered, as the console's "Watch Searches"
// item remembers it, when the program has a console), the other items drive a
// running replay. Added before the window is first shown: a menu bar added to a
// shown window warns on some platforms.
void addSearchMenu(GWindow* window);
