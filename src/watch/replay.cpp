#include "watch/replay.h"

#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QSignalBlocker>
#include <QWidget>
#include <QtGlobal>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>

#include "console/gconsolewindow.h"
#include "graphics/gcanvas.h"
#include "graphics/gevent.h"
#include "graphics/grect.h"
#include "graphics/gtext.h"
#include "graphics/gwindow.h"
#include "mapwindow/mapwindow.h"
#include "system/gthread.h"
#include "watch/callpanel.h"
#include "watch/calltreefiles.h"
#include "watch/calltreewindow.h"
#include "watch/replaycursor.h"
#include "watch/replaysettings.h"
#include "watch/savedframes.h"
#include "watch/watchmode.h"
#include "widgets/gfilechooser.h"

// Short enough for the call panel's width in the map window's font.
const std::string kReplayKeys =
    "Keys: Space pause, Left/Right step, Home/End, +/- speed, Escape end";

namespace {

const std::string kMenu = "Search";
const std::string kWatchItem = "Watch the Search";
const std::string kSaveTreeItem = "Save Call Tree...";
const std::string kSaveTreeTitle = "Save the call tree as pictures";
const std::string kSaveTreeFilter = "*.png, *.svg";
const char* const kTreeNotSaved = "Could not save the call tree pictures ";
const std::string kStatusColor = "#FFFFFF";
const std::string kStatusFont = "SansSerif-13";
const std::string kKeysFont = "Monospace-10";
const double kMargin = 8;
const double kLineHeight = 15;
const std::string kPanelColor = "#000000";
const std::string kKeysColor = "#FFE080";
const std::string kHeadingColor = "#FFFFFF";
const std::string kHeadingFont = "SansSerif-13";
const double kPanelWidth = 640;  // the strip right of the map that holds the call stack
// The foot of a replay window that holds its status line, above the window's own
// bottom bar: kept in sight when the Call Tree window is placed.
const int kStatusStrip = 60;

// A window system with no windows of its own (offscreen) complains at every change
// of a shown window's size limits that it cannot pass them on; while the map
// window grows and shrinks for the panel, that one complaint is left out and every
// other message goes on as before.
const char* const kSizeHintsNoise = "This plugin does not support propagateSizeHints()";

// A Qt message handler is a plain function with no captured state, so the handler to forward to is
// kept in this static.
QtMessageHandler& forwardedHandler() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

void dropSizeHintsNoise(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Both the type and the whole text must match, so other warnings are still forwarded.
    if (type == QtWarningMsg && text == QLatin1String(kSizeHintsNoise)) {
        return;
    }
    forwardedHandler()(type, context, text);
}

// Resizes the map window and its drawing; on the GUI thread.
void resizeMapWindow(GWindow* window, const QSize& frame, double canvasWidth, double canvasHeight) {
    forwardedHandler() = qInstallMessageHandler(dropSizeHintsNoise);
    // Growing sets the frame first and shrinking sets the canvas first, so the drawing does not
    // outgrow its frame between the two calls.
    if (frame.width() > window->getWidget()->width()) {
        window->getWidget()->setFixedSize(frame);
        window->setCanvasSize(canvasWidth, canvasHeight);
    } else {
        window->setCanvasSize(canvasWidth, canvasHeight);
        window->getWidget()->setFixedSize(frame);
    }
    // The filter is in place only for the resize; the previous handler is put back here.
    qInstallMessageHandler(forwardedHandler());
}

// Commands posted by keys and menu items on the GUI thread, taken by the replay on
// the program thread.
struct CommandQueue {
    std::mutex lock;
    std::condition_variable posted;
    std::deque<ReplayCommand> commands;
    std::deque<std::size_t> jumps;  // steps asked for by the call tree
    bool active = false;
    bool waiting() const { return !commands.empty() || !jumps.empty(); }
};

// One queue serves every window, so a menu item or key in any of them reaches the replay that is
// running.
CommandQueue& commandQueue() {
    static CommandQueue queue;
    return queue;
}

void post(ReplayCommand command) {
    CommandQueue& queue = commandQueue();
    {
        std::lock_guard<std::mutex> guard(queue.lock);
        // Without this test, keys pressed between replays would pile up in the queue with no
        // replay to take them.
        if (!queue.active) {
            return;
        }
        queue.commands.push_back(command);
    }
    // Notified after the lock is released, so the woken thread does not at once block on it.
    queue.posted.notify_one();
}

void postJump(std::size_t step) {
    CommandQueue& queue = commandQueue();
    {
        std::lock_guard<std::mutex> guard(queue.lock);
        if (!queue.active) {
            return;
        }
        queue.jumps.push_back(step);
    }
    queue.posted.notify_one();
}

// The call tree shown beside the running replay, for the Search menu's "Save Call
// Tree...": set and cleared by the replay on the program thread, read on the GUI thread.
struct ShownTree {
    std::mutex lock;
    corvanecpplib::CallTreeWindow* window = nullptr;
    std::string name;
};

ShownTree& shownTree() {
    static ShownTree shown;
    return shown;
}

// GUI thread: asks where, then writes the shown tree's two pictures.
void saveShownTree() {
    std::string name;
    {
        std::lock_guard<std::mutex> guard(shownTree().lock);
        if (shownTree().window == nullptr) {
            return;
        }
        name = shownTree().name;
    }
    const std::string chosen = GFileChooser::showSaveDialog(
        nullptr, kSaveTreeTitle,
        QDir::current()
            .filePath(QString::fromStdString(corvanecpplib::callTreePngName(name)))
            .toStdString(),
        kSaveTreeFilter);
    if (chosen.empty()) {
        return;
    }
    std::lock_guard<std::mutex> guard(shownTree().lock);
    if (shownTree().window != nullptr &&
        !corvanecpplib::saveCallTreeAs(shownTree().window->view().tree(), chosen)) {
        std::cerr << kTreeNotSaved << chosen << std::endl;
    }
}

void onKey(GEvent event) {
    ReplayCommand command;
    // The event type is tested first because only key events carry a key code. command has no
    // value until replayCommandForKey returns true, so it must not be posted otherwise.
    if (event.getEventType() == KEY_PRESSED && replayCommandForKey(event.getKeyCode(), command)) {
        post(command);
    }
}

void onWindow(GEvent event) {
    // A paused replay waits without a time limit, so closing the window has to post a command or
    // the program thread would never wake. A second Finish does no harm: the cursor is already
    // finished, or the queue is inactive and drops it.
    if (event.getEventType() == WINDOW_CLOSING || event.getEventType() == WINDOW_CLOSED) {
        post(ReplayCommand::Finish);
    }
}

void saveFrame(GWindow* window, const std::string& folder, const std::string& fileName) {
    saveCanvasPicture(window, QDir(QString::fromStdString(folder))
                                  .filePath(QString::fromStdString(fileName))
                                  .toStdString());
}

// How many watched searches of each map or year this run has saved so far; read and written
// by the program thread only, where every replay runs.
int nextSearchOf(const std::string& name) {
    static std::map<std::string, int> searches;
    return ++searches[name];
}

void show(GWindow* window, const StepPainter& paint, std::size_t step) {
    // The painter runs on the calling thread and does not repaint, so the window is repainted
    // separately on the GUI thread.
    paint(step);
    GThread::runOnQtGuiThread([window] { window->repaint(); });
}

void replayInteractively(GWindow* window, std::size_t stepCount, const StepPainter& paint,
                         std::optional<corvanecpplib::CallTree> calls, const std::string& name) {
    CommandQueue& queue = commandQueue();
    {
        std::lock_guard<std::mutex> guard(queue.lock);
        queue.commands.clear();
        queue.jumps.clear();
        queue.active = true;
    }
    // The tree beside the replay: its clicks and tree keys jump, the replay's keys
    // pressed there drive the replay as they do in its own window.
    std::optional<corvanecpplib::CallTreeWindow> tree;
    if (calls && !calls->empty()) {
        tree.emplace(
            corvanecpplib::callTreeWindow(), std::move(*calls), postJump,
            [](int key) {
                ReplayCommand command;
                if (replayCommandForKey(key, command)) {
                    post(command);
                }
            },
            corvanecpplib::ServedWindow{window, static_cast<int>(kPanelWidth), kStatusStrip});
        std::lock_guard<std::mutex> guard(shownTree().lock);
        shownTree().window = &*tree;
        shownTree().name = name;
    }
    const auto showStep = [&](std::size_t step) {
        show(window, paint, step);
        if (tree) {
            tree->show(step);
        }
    };
    GThread::runOnQtGuiThread([window] {
        window->setKeyListener(onKey);
        window->setWindowListener(onWindow);
        window->requestFocus();
    });
    ReplaySpeedStore& speeds = replaySpeedStore();
    ReplayCursor cursor(stepCount, speeds.speedIndex(), replaysStartPlaying());
    showStep(cursor.step());
    while (!cursor.finished()) {
        const std::size_t before = cursor.step();
        const int speedBefore = cursor.speedIndex();
        {
            std::unique_lock<std::mutex> guard(queue.lock);
            if (cursor.playing()) {
                const bool woken = queue.posted.wait_for(
                    guard, std::chrono::milliseconds(cursor.tickMilliseconds()),
                    [&queue] { return queue.waiting(); });
                if (!woken) {
                    guard.unlock();
                    cursor.tick();
                }
            } else {
                queue.posted.wait(guard, [&queue] { return queue.waiting(); });
            }
        }
        {
            std::lock_guard<std::mutex> guard(queue.lock);
            while (!queue.commands.empty()) {
                cursor.apply(queue.commands.front());
                queue.commands.pop_front();
            }
            while (!queue.jumps.empty()) {
                cursor.jumpTo(queue.jumps.front());
                queue.jumps.pop_front();
            }
        }
        if (cursor.speedIndex() != speedBefore) {
            speeds.remember(cursor.speedIndex());
        }
        if (cursor.step() != before || cursor.finished()) {
            showStep(cursor.step());
        }
    }
    {
        std::lock_guard<std::mutex> guard(queue.lock);
        queue.active = false;
        queue.commands.clear();
        queue.jumps.clear();
    }
    {
        std::lock_guard<std::mutex> guard(shownTree().lock);
        shownTree().window = nullptr;
    }
    GThread::runOnQtGuiThread([window] {
        window->removeKeyListener();
        window->removeWindowListener();
    });
}

void replaySearchWith(GWindow* window, std::size_t stepCount, const StepPainter& paint,
                      const std::string& name, std::optional<corvanecpplib::CallTree> calls) {
    if (!isMapDrawingEnabled()) {
        return;
    }
    const std::string folder = mapSaveFolder();
    if (folder.empty()) {
        replayInteractively(window, stepCount, paint, std::move(calls), name);
        return;
    }
    const int search = nextSearchOf(name);
    const std::vector<std::size_t> steps = chooseSavedSteps(stepCount, kMostSavedFrames);
    for (const std::size_t step : steps) {
        show(window, paint, step);
        saveFrame(window, folder, frameFileName(name, search, step));
    }
    const std::string leftOut = leftOutLine(name, steps.size(), stepCount);
    if (!leftOut.empty()) {
        std::cerr << leftOut << std::endl;
    }
    if (calls && !calls->empty() &&
        !corvanecpplib::saveCallTreeFiles(*calls, folder, searchFileStem(name, search))) {
        std::cerr << kTreeNotSaved << folder << "/" << searchFileStem(name, search) << std::endl;
    }
}

}  // namespace

void replaySearch(std::size_t stepCount, const StepPainter& paint, const std::string& name) {
    // Tested here as well as in the overload, so visualizerWindow() is not called when drawing is
    // disabled.
    if (!isMapDrawingEnabled()) {
        return;
    }
    replaySearch(visualizerWindow(), stepCount, paint, name);
}

void replaySearch(std::size_t stepCount, const StepPainter& paint, const std::string& name,
                  corvanecpplib::CallTree calls) {
    if (!isMapDrawingEnabled()) {
        return;
    }
    replaySearch(visualizerWindow(), stepCount, paint, name, std::move(calls));
}

void replaySearch(GWindow* window, std::size_t stepCount, const StepPainter& paint,
                  const std::string& name) {
    replaySearchWith(window, stepCount, paint, name, std::nullopt);
}

void replaySearch(GWindow* window, std::size_t stepCount, const StepPainter& paint,
                  const std::string& name, corvanecpplib::CallTree calls) {
    replaySearchWith(window, stepCount, paint, name, std::move(calls));
}

struct WatchOverlay::Shapes {
    GText status;
    GText heading;
    GText keys;
    GRect panel{0, 0};
    std::optional<CallPanel> calls;
    double mapWidth = 0;
    QSize frameSize;  // the map window's own size, given back when the overlay goes
};

WatchOverlay::WatchOverlay() : shapes_(std::make_unique<Shapes>()) {
    if (!isMapDrawingEnabled()) {
        return;
    }
    GThread::runOnQtGuiThread([this] {
        // The window grows by a strip to the right of the drawing for the call stack,
        // so the map keeps its place and nothing covers it.
        GWindow* const window = visualizerWindow();
        QMainWindow* const frame = window->getWidget();
        shapes_->frameSize = frame->size();
        shapes_->mapWidth = window->getCanvasWidth();
        const double height = window->getCanvasHeight();
        resizeMapWindow(window,
                        QSize(shapes_->frameSize.width() + static_cast<int>(kPanelWidth),
                              shapes_->frameSize.height()),
                        shapes_->mapWidth + kPanelWidth, height);
        shapes_->panel.setBounds(shapes_->mapWidth, 0, kPanelWidth, height);
        shapes_->panel.setFilled(true);
        shapes_->panel.setColor(kPanelColor);
        shapes_->panel.setFillColor(kPanelColor);
        window->add(&shapes_->panel);
        // The calls from the top of the strip down to the chapter's title.
        shapes_->calls.emplace(GRectangle(shapes_->mapWidth + kMargin, kMargin,
                                          kPanelWidth - 2 * kMargin,
                                          height - 2 * kMargin - 3 * kLineHeight));
        shapes_->status.setColor(kStatusColor);
        shapes_->status.setFont(kStatusFont);
        window->add(&shapes_->status, kMargin, height - kMargin);
        // What to press, and the chapter's title above it, at the foot of the strip.
        // Saved pictures play no keys.
        if (mapSaveFolder().empty()) {
            shapes_->keys.setText(kReplayKeys);
        }
        shapes_->keys.setColor(kKeysColor);
        shapes_->keys.setFont(kKeysFont);
        window->add(&shapes_->keys, shapes_->mapWidth + kMargin, height - kMargin);
        shapes_->heading.setColor(kHeadingColor);
        shapes_->heading.setFont(kHeadingFont);
        window->add(&shapes_->heading, shapes_->mapWidth + kMargin,
                    height - kMargin - 2 * kLineHeight);
    });
}

WatchOverlay::~WatchOverlay() {
    if (!isMapDrawingEnabled()) {
        return;
    }
    GThread::runOnQtGuiThread([this] {
        GWindow* const window = visualizerWindow();
        window->remove(&shapes_->status);
        window->remove(&shapes_->heading);
        window->remove(&shapes_->keys);
        window->remove(&shapes_->panel);
        shapes_->calls->removeFrom(window);
        resizeMapWindow(window, shapes_->frameSize, shapes_->mapWidth, window->getCanvasHeight());
        window->repaint();
    });
}

void WatchOverlay::show(const std::string& status, const std::vector<std::string>& calls,
                        const std::string& heading) {
    if (!isMapDrawingEnabled()) {
        return;
    }
    GThread::runOnQtGuiThread([this, &status, &calls, &heading] {
        GWindow* const window = visualizerWindow();
        shapes_->status.setText(status);
        shapes_->heading.setText(heading);
        shapes_->calls->setCalls(calls);
        shapes_->calls->addTo(window);
    });
}

void addSearchMenu(GWindow* window) {
    if (!isMapDrawingEnabled()) {
        return;
    }
    GThread::runOnQtGuiThread([window] {
        if (window->getMenuItem(kMenu, kWatchItem) != nullptr) {
            return;
        }
        QMenu* const menu = window->addMenu(kMenu);
        QAction* watch = window->addMenuItemCheckBox(kMenu, kWatchItem, isWatchingEnabled(), "");
        QObject::connect(watch, &QAction::toggled, [](bool on) {
            // With a console (the windowed program) the choice is also remembered for
            // later runs, as its Options menu's "Watch Searches" item remembers it.
            if (GConsoleWindow::exists()) {
                GConsoleWindow::instance()->setWatchSearches(on);
            } else {
                setWatchingEnabled(on);
            }
        });
        // The map and schedule windows and the console's Options menu each have an
        // item for the one setting: the item shows the setting as it is when its menu
        // opens.
        QObject::connect(menu, &QMenu::aboutToShow, watch, [watch] {
            const QSignalBlocker quiet(watch);
            watch->setChecked(isWatchingEnabled());
        });
        window->addMenuSeparator(kMenu);
        const struct {
            const char* item;
            ReplayCommand command;
        } items[] = {
            {"Play or Pause (Space)", ReplayCommand::PlayPause},
            {"Step Forward (Right)", ReplayCommand::Forward},
            {"Step Back (Left)", ReplayCommand::Back},
            {"First Step (Home)", ReplayCommand::First},
            {"Last Step (End)", ReplayCommand::Last},
            {"Faster (+)", ReplayCommand::Faster},
            {"Slower (-)", ReplayCommand::Slower},
            {"End the Replay (Escape)", ReplayCommand::Finish},
        };
        for (const auto& entry : items) {
            const ReplayCommand command = entry.command;
            window->addMenuItem(kMenu, entry.item, "", [command] { post(command); });
        }
        window->addMenuSeparator(kMenu);
        window->addMenuItem(kMenu, kSaveTreeItem, "", saveShownTree);
    });
}
