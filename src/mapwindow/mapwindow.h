// The one map window that the disaster and election visualizers and the replays of
// their searches share: 962 by 700
// pixels, black, automatic repainting off, so that a drawing shows only at the
// explicit repaint that ends it. Made on first use, from any thread, and kept open
// until the process ends.
//
//     GWindow* window = visualizerWindow();
//     clearVisualizerWindow();                 // no shapes, black pixels
//     window->add(shape);
//     repaintMapWindow("line-of-three");       // show it (and save it, see below)
//
// With a save folder set, each repaintMapWindow also writes the window's picture to
// "<folder>/<map name>.png", then "<map name>-2.png" and so on for later repaints.
#pragma once

#include <QImage>
#include <functional>
#include <string>

class GWindow;

constexpr int kMapWindowWidth = 962;
constexpr int kMapWindowHeight = 700;

GWindow* visualizerWindow();

// Runs `setUp` on the map window once, when it is made, while it is still hidden:
// the program adds the window's "Search" menu there (a menu bar added to a shown
// window warns on some platforms). Set before the window's first use; a window
// made already is left as it is.
void setMapWindowSetUp(std::function<void(GWindow*)> setUp);

// Removes every shape and paints the whole canvas black, then repaints. Shapes
// added afterwards are painted smooth (antialiased) until a drawing turns it off.
void clearVisualizerWindow();

// Titles the window after the map about to be drawn ("Election of 2016") and shows
// it again when it was closed or minimised, raising it above the other windows only
// then: a window the person can already see is left where it is.
void showMapWindow(const std::string& title);

// What the status line under the map says for the point (x, y) of the canvas: the
// city there and its state, or "" for nothing. Set by the drawing that owns the
// window's shapes; called on the GUI thread as the mouse moves. Empty: no texts.
void setMapHoverText(std::function<std::string(double x, double y)> describe);

// The text of the status line under the map now.
std::string mapStatusText();

// Repaints the window to show a finished map named `mapName` (a map file's name
// without its suffix, or a year), saving its picture when a save folder is set.
void repaintMapWindow(const std::string& mapName);

// The same for a map whose shapes are as the last repaint left them: saves its
// picture when a save folder is set, without painting the window again.
void saveMapWindowPicture(const std::string& mapName);

// Turns saving on: later repaints of maps are written into `folder`, which is
// created when missing. Returns false (saving stays off) when it cannot be made.
bool setMapSaveFolder(const std::string& folder);

// The folder set by setMapSaveFolder, as an absolute path; empty when saving is off.
std::string mapSaveFolder();

// True once a picture could not be written into the save folder (each failure
// was reported on standard error when it happened).
bool anyMapPictureUnsaved();

// Runs a whole drawing step on the GUI thread as one task, so that its many
// graphics calls make one round trip between the threads. Whatever the task
// throws is caught there and thrown again here, on the caller's thread, after the
// GUI thread is free again; an ErrorException is raised afresh here (same message
// and kind), so that its call stack lists the caller's calls.
void runMapTask(const std::function<void()>& task);

// Drawing on or off (on by default). With drawing off the visualizers draw
// nothing and no window is made, but they still read what their text depends on
// (the election map reads the state outlines, announcing it, and reports a state
// without one): the program's text is the same.
void setMapDrawingEnabled(bool enabled);
bool isMapDrawingEnabled();

// What the window shows now: shapes and pixels, as painted on screen.
QImage grabMapWindow();

// The same for the canvas of `window`, the map window or another replay window,
// and that picture written to `path` as a PNG: false, after saying so on standard
// error, when it cannot be written.
QImage grabCanvas(GWindow* window);
bool saveCanvasPicture(GWindow* window, const std::string& path);
