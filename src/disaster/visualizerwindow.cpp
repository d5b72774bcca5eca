#include "disaster/visualizerwindow.h"

#include <QDir>
#include <atomic>
#include <exception>
#include <iostream>
#include <mutex>
#include <optional>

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
    if (!grabMapWindow().save(path, "PNG")) {
        std::cerr << "Could not save the map picture " << path.toStdString() << std::endl;
        std::lock_guard<std::mutex> guard(state.lock);
        state.anyFailed = true;
    }
}

void clearWindow(GWindow* window) {
    window->clear();
    window->setColor(kBackground);
    window->fillRect(0, 0, window->getWidth(), window->getHeight());
    window->repaint();
}

GWindow* makeWindow() {
    auto* window = new GWindow(kMapWindowWidth, kMapWindowHeight, true);
    window->setAutoRepaint(false);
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

void clearVisualizerWindow() {
    clearWindow(visualizerWindow());
}

void repaintMapWindow(const std::string& mapName) {
    visualizerWindow()->repaint();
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
    QImage image;
    GThread::runOnQtGuiThread(
        [&image] { image = visualizerWindow()->getCanvas()->getWidget()->grab().toImage(); });
    return image;
}
