#include "mapwindow/mapwindow.h"

#include <QDir>
#include <QMainWindow>
#include <QStatusBar>
#include <atomic>
#include <exception>
#include <functional>
#include <iostream>
#include <mutex>
#include <optional>
#include <utility>

#include "collections/map.h"
#include "graphics/gcanvas.h"
#include "graphics/gwindow.h"
#include "system/error.h"
#include "system/gthread.h"
#include "util/stringutils.h"

namespace {

const std::string kBackground = "#000000";

struct SaveState {
    std::mutex lock;
    QString folder;                    // empty: saving is off
    Map<std::string, int> timesSaved;  // map name -> pictures written so far
    bool anyFailed = false;            // a picture could not be written
};

std::atomic<bool> drawingEnabled{true};

// The hover texts of the drawing on show; used on the GUI thread only.
std::function<std::string(double, double)>& hoverText() {
    static std::function<std::string(double, double)> describe;
    return describe;
}

void showStatus(GWindow* window, const std::string& text) {
    window->getWidget()->statusBar()->showMessage(QString::fromStdString(text));
}

void onMouse(GWindow* window, GEvent event) {
    const bool inside = event.getEventType() != MOUSE_EXITED;
    const auto& describe = hoverText();
    showStatus(window, inside && describe ? describe(event.getX(), event.getY()) : "");
}

std::function<void(GWindow*)>& windowSetUp() {
    static std::function<void(GWindow*)> setUp;
    return setUp;
}

SaveState& saveState() {
    static SaveState state;
    return state;
}

// "<name>.png" for the first picture of a map, "<name>-<n>.png" for the n-th.
QString pictureFileName(const std::string& mapName, int number) {
    const std::string base = number == 1 ? mapName : mapName + "-" + integerToString(number);
    return QString::fromStdString(base + ".png");
}

void saveMapPicture(const std::string& mapName) {
    SaveState& state = saveState();
    QString path;
    {
        std::lock_guard<std::mutex> guard(state.lock);
        if (state.folder.isEmpty()) {
            return;
        }
        const int number = ++state.timesSaved[mapName];
        path = QDir(state.folder).filePath(pictureFileName(mapName, number));
    }
    if (!saveCanvasPicture(visualizerWindow(), path.toStdString())) {
        std::lock_guard<std::mutex> guard(state.lock);
        state.anyFailed = true;
    }
}

void clearWindow(GWindow* window) {
    window->clear();
    window->getCanvas()->setShapesAntiAliased(true);
    window->setColor(kBackground);
    window->fillRect(0, 0, window->getWidth(), window->getHeight());
    window->repaint();
}

GWindow* makeWindow() {
    // Made hidden and shown once its size is fixed: a shown window would tell the
    // platform about its size limits at each change.
    auto* window = new GWindow(kMapWindowWidth, kMapWindowHeight, false);
    window->setAutoRepaint(false);
    if (windowSetUp()) {
        windowSetUp()(window);
    }
    GThread::runOnQtGuiThread([window] {
        // The status line sits under the 962 by 700 drawing; the window is then held
        // at the size of both, so the drawing is never cropped or framed in white.
        QMainWindow* const frame = window->getWidget();
        frame->statusBar()->setSizeGripEnabled(false);
        frame->adjustSize();
    });
    window->setResizable(false);
    window->setMouseListener([window](GEvent event) { onMouse(window, event); });
    window->setVisible(true);
    clearWindow(window);
    return window;
}

}  // namespace

GWindow* visualizerWindow() {
    // A function-local static is initialised once even when several threads race to
    // it. The window lives until the process ends, like the library's own windows.
    static GWindow* const window = makeWindow();
    return window;
}

void setMapWindowSetUp(std::function<void(GWindow*)> setUp) {
    windowSetUp() = std::move(setUp);
}

void clearVisualizerWindow() {
    clearWindow(visualizerWindow());
}

void showMapWindow(const std::string& title) {
    GWindow* const window = visualizerWindow();
    window->setTitle(title);
    if (!window->isVisible() || window->isMinimized()) {
        GThread::runOnQtGuiThread([window] {
            QMainWindow* const frame = window->getWidget();
            frame->showNormal();
            frame->raise();
        });
    }
}

void setMapHoverText(std::function<std::string(double x, double y)> describe) {
    GWindow* const window = visualizerWindow();
    GThread::runOnQtGuiThread([window, &describe] {
        hoverText() = std::move(describe);
        showStatus(window, "");
    });
}

std::string mapStatusText() {
    GWindow* const window = visualizerWindow();
    std::string text;
    GThread::runOnQtGuiThread([window, &text] {
        text = window->getWidget()->statusBar()->currentMessage().toStdString();
    });
    return text;
}

void repaintMapWindow(const std::string& mapName) {
    visualizerWindow()->repaint();
    saveMapPicture(mapName);
}

void saveMapWindowPicture(const std::string& mapName) {
    saveMapPicture(mapName);
}

bool setMapSaveFolder(const std::string& folder) {
    const QString path = QDir(QString::fromStdString(folder)).absolutePath();
    if (!QDir().mkpath(path)) {
        return false;
    }
    SaveState& state = saveState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.folder = path;
    return true;
}

std::string mapSaveFolder() {
    SaveState& state = saveState();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.folder.toStdString();
}

bool anyMapPictureUnsaved() {
    SaveState& state = saveState();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.anyFailed;
}

void runMapTask(const std::function<void()>& task) {
    std::exception_ptr failure;
    std::optional<ErrorException> errorRaised;
    GThread::runOnQtGuiThread([&task, &failure, &errorRaised] {
        try {
            task();
        } catch (const ErrorException& ex) {
            errorRaised.emplace(ex);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    if (errorRaised) {
        // Raised again from here, so that its call stack is the program's own
        // calls that asked for the drawing, not the GUI thread's event loop.
        ErrorException fresh(errorRaised->getMessage());
        fresh.setKind(errorRaised->getKind());
        throw fresh;
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void setMapDrawingEnabled(bool enabled) {
    drawingEnabled = enabled;
}

bool isMapDrawingEnabled() {
    return drawingEnabled;
}

QImage grabMapWindow() {
    return grabCanvas(visualizerWindow());
}

QImage grabCanvas(GWindow* window) {
    QImage image;
    GThread::runOnQtGuiThread(
        [window, &image] { image = window->getCanvas()->getWidget()->grab().toImage(); });
    return image;
}

bool saveCanvasPicture(GWindow* window, const std::string& path) {
    if (grabCanvas(window).save(QString::fromStdString(path), "PNG")) {
        return true;
    }
    std::cerr << "Could not save the map picture " << path << std::endl;
    return false;
}
