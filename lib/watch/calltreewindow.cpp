/*
 * Puts a call tree in a window next to the replay it belongs to and keeps the two in step. A step
 * from the replay goes into the view and is then drawn on the GUI thread. A key or mouse event
 * goes the other way: the listeners pass it to the tree through a shared Listening record, which
 * redraws if asked and hands on a resulting jump. The record outlives the CallTreeWindow as long
 * as a listener holds it, so its owner pointer must be set before the listeners are installed and
 * cleared before the view goes.
 */
#include "watch/calltreewindow.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <mutex>
#include <utility>

#include "graphics/gcanvas.h"
#include "graphics/gevent.h"
#include "graphics/gwindow.h"
#include "system/gthread.h"
#include "watch/calltreepointer.h"
#include "watch/calltreeshape.h"
#include "watch/windowplacement.h"

namespace corvanecpplib {

namespace {

const std::string kTitle = "Call Tree";

GWindow* makeCallTreeWindow() {
    auto* window = new GWindow(kCallTreeWindowWidth, kCallTreeWindowHeight, false);
    // With automatic repainting off, draw() can clear and redraw the pane and show the result with
    // one repaint.
    window->setAutoRepaint(false);
    window->setTitle(kTitle);
    // The view and draw() both use the fixed pane size, so the window must keep it.
    window->setResizable(false);
    return window;
}

}  // namespace

GWindow* callTreeWindow() {
    // Lives until the process ends, like the program's other windows.
    static GWindow* const window = makeCallTreeWindow();
    return window;
}

// What the window's listeners reach, shared with them: they may hold it after the
// view went, by an event already queued, and then find no owner.
struct CallTreeWindow::Listening {
    // Guards owner, and is held while the tree handles an event, so the destructor cannot clear
    // owner halfway through that handling.
    std::mutex lock;
    CallTreeWindow* owner = nullptr;
    CallTreePointer pointer{0, 0};
    Jump jump;
    Key key;

    // GUI thread: the tree's answer to an event, a jump handed on, a change drawn.
    template <typename Handle>
    void onTree(Handle handle) {
        CallTreeInput done;
        CallTreeWindow* shown = nullptr;
        {
            std::lock_guard<std::mutex> guard(lock);
            if (owner == nullptr) {
                return;
            }
            shown = owner;
            done = handle(*shown->view_, pointer);
        }
        // Drawing and jumping come after the lock is released: the mutex is not recursive, and a
        // jump that ended this CallTreeWindow would lock it again in the destructor.
        if (done.redraw) {
            shown->draw();
        }
        // Step 0 means the event leads to no call, so nothing is handed on.
        if (done.jump > 0 && jump) {
            jump(done.jump);
        }
    }
};

CallTreeWindow::CallTreeWindow(GWindow* window, CallTree tree, Jump jump, Key key,
                               ServedWindow beside)
    : window_(window),
      view_(std::make_unique<CallTreeView>(std::move(tree), kCallTreeWindowWidth,
                                           kCallTreeWindowHeight)),
      listening_(std::make_shared<Listening>()) {
    listening_->owner = this;
    listening_->jump = std::move(jump);
    listening_->key = std::move(key);
    // The listeners capture this shared pointer and not the window object, which may be gone when
    // an event arrives.
    const std::shared_ptr<Listening> listening = listening_;
    GThread::runOnQtGuiThread([this, listening, beside] {
        window_->setTitle(kTitle);
        window_->setKeyListener([listening](GEvent event) {
            if (event.getEventType() != KEY_PRESSED) {
                return;
            }
            // Set by the tree through the reference; a key it leaves unhandled goes on to the
            // replay's key callback.
            bool handled = false;
            listening->onTree([&event, &handled](CallTreeView& tree, CallTreePointer&) {
                return CallTreePointer::key(tree, event.getKeyCode(), handled);
            });
            if (!handled && listening->key) {
                listening->key(event.getKeyCode());
            }
        });
        window_->setMouseListener([listening](GEvent event) {
            listening->onTree([&event](CallTreeView& tree, CallTreePointer& pointer) {
                return pointer.mouse(tree, event);
            });
        });
        if (!window_->isVisible()) {
            window_->setVisible(true);
        }
        // Shown first: only a shown window knows the size of its frame.
        placeBeside(beside);
        draw();
    });
}

CallTreeWindow::~CallTreeWindow() {
    {
        std::lock_guard<std::mutex> guard(listening_->lock);
        listening_->owner = nullptr;
    }
    // Copied out so that the task below captures only the window, which is not owned here, and
    // nothing of the object being destroyed.
    GWindow* const window = window_;
    GThread::runOnQtGuiThread([window] {
        window->removeKeyListener();
        window->removeMouseListener();
    });
}

void CallTreeWindow::placeBeside(const ServedWindow& beside) {
    if (beside.window == nullptr) {
        return;
    }
    const QWidget* const served = beside.window->getWidget();
    const QScreen* screen = served->screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    const QRect frame = served->frameGeometry();
    // Each strip is limited to the frame, so neither can start outside it. For a frame at (100,
    // 50) of 800 by 600, a panel width of 200 and a status height of 30, the panel starts at x =
    // 700 and the status strip at y = 620.
    const int panelWidth = std::min(beside.panelWidth, frame.width());
    const int statusHeight = std::min(beside.statusHeight, frame.height());
    const QRect panel(frame.x() + frame.width() - panelWidth, frame.y(), panelWidth,
                      frame.height());
    const QRect status(frame.x(), frame.y() + frame.height() - statusHeight, frame.width(),
                       statusHeight);
    // The title and the menu bar, where the replay's Search menu is.
    const auto* main = qobject_cast<const QMainWindow*>(served);
    const QWidget* const menu = main == nullptr ? nullptr : main->menuWidget();
    // A missing or hidden menu bar adds no height to the top strip.
    const int menuHeight = menu == nullptr || !menu->isVisible() ? 0 : menu->height();
    const QRect top(frame.x(), frame.y(), frame.width(),
                    served->geometry().y() - frame.y() + menuHeight);
    // The frame is placed; the window's own geometry lies inside its frame.
    QWidget* const own = window_->getWidget();
    const QRect ownFrame = own->frameGeometry();
    const QPoint at = corvanecpplib::placeBeside(screen->availableGeometry(), frame,
                                                 {panel, status, top}, ownFrame.size());
    // setGeometry takes the area inside the frame, so the frame's offset is added: with a 28 pixel
    // title bar and no side border, a frame meant for (910, 50) gives a geometry at (910, 78).
    own->setGeometry(
        QRect(at + (own->geometry().topLeft() - ownFrame.topLeft()), own->geometry().size()));
}

void CallTreeWindow::show(std::size_t step) {
    // The step is set before the draw is requested, so that draw finds the new call marked.
    view_->setStep(step);
    GThread::runOnQtGuiThread([this] { draw(); });
}

void CallTreeWindow::draw() {
    window_->clear();
    CallTreeShape pane(*view_, 0, 0, kCallTreeWindowWidth, kCallTreeWindowHeight);
    window_->draw(pane);
    window_->repaint();
}

QImage CallTreeWindow::grab() const {
    QImage image;
    // Widgets may only be grabbed on the GUI thread; the image is the canvas alone, without title
    // bar or frame.
    GThread::runOnQtGuiThread(
        [this, &image] { image = window_->getCanvas()->getWidget()->grab().toImage(); });
    return image;
}

}  // namespace corvanecpplib
