/*
 * Window events run through Qt's own handler and are then handed to the GWindow, as long as
 * window_ is set; closing is the exception, since the GWindow hears of it first and its close
 * operation decides whether Qt goes on. Timers started here are kept by id in timerIds_, which
 * starting, stopping and dispatching all consult.
 */
#include "graphics/internalqmainwindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimerEvent>
#include <QWindowStateChangeEvent>

#include "graphics/gevent.h"
#include "graphics/gwindow.h"
#include "system/argcheck.h"
#include "system/qtgui.h"

_Internal_QMainWindow::_Internal_QMainWindow(GWindow* window, QWidget* parent)
    : QMainWindow(parent), window_(window) {
    setObjectName(QStringLiteral("_Internal_QMainWindow"));
}

void _Internal_QMainWindow::detach() {
    window_ = nullptr;
}

int _Internal_QMainWindow::timerStart(double ms) {
    checkNonNegative("_Internal_QMainWindow::timerStart", "delay (ms)", ms);
    const int id = startTimer(static_cast<int>(ms), Qt::CoarseTimer);
    // Qt returns 0 when it could not start a timer, so 0 is never recorded. A delay of 16.7 asks
    // for 16 ms.
    if (id != 0) {
        timerIds_.put(id, true);
    }
    return id;
}

void _Internal_QMainWindow::timerStop(int id) {
    if (id < 0) {
        if (timerIds_.isEmpty()) {
            return;
        }
        id = timerIds_.front();
    }
    // An id that timerStart did not record, or that was already stopped, is ignored.
    if (timerIds_.containsKey(id)) {
        killTimer(id);
        timerIds_.remove(id);
    }
}

bool _Internal_QMainWindow::timerExists(int id) const {
    return id < 0 ? !timerIds_.isEmpty() : timerIds_.containsKey(id);
}

void _Internal_QMainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (window_ != nullptr && event != nullptr && event->type() == QEvent::WindowStateChange) {
        auto* stateEvent = static_cast<QWindowStateChangeEvent*>(event);
        // The event carries only the old state; the new one is already in windowState().
        window_->handleStateChange(stateEvent->oldState(), windowState());
    }
}

void _Internal_QMainWindow::closeEvent(QCloseEvent* event) {
    checkNonNull("_Internal_QMainWindow::closeEvent", event, "event");
    if (window_ == nullptr) {
        QMainWindow::closeEvent(event);
        return;
    }
    window_->fireWindowEvent(WINDOW_CLOSING, "closing");
    if (window_ == nullptr) {  // a listener destroyed the window
        return;
    }
    // Read after the "closing" listener has run, so a setCloseOperation call made there decides
    // this very close.
    const GWindow::CloseOperation op = window_->getCloseOperation();
    if (op == GWindow::CLOSE_IGNORE) {
        event->ignore();
        return;
    }
    event->accept();
    QMainWindow::closeEvent(event);
    window_->fireWindowEvent(WINDOW_CLOSED, "close");
    // Exiting comes last, so the "close" listener has run before the graphics shut down.
    if (op == GWindow::CLOSE_EXIT) {
        QtGui::instance()->exitGraphics(0);
    }
}

void _Internal_QMainWindow::keyPressEvent(QKeyEvent* event) {
    QMainWindow::keyPressEvent(event);
    if (window_ != nullptr) {
        window_->processKeyPressEventInternal(event);
    }
}

void _Internal_QMainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (window_ != nullptr) {
        window_->handleResize();
    }
}

void _Internal_QMainWindow::timerEvent(QTimerEvent* event) {
    QMainWindow::timerEvent(event);
    // Qt's base classes can run timers on this same object, so only recorded ids count as ticks
    // for the GWindow.
    if (window_ != nullptr && event != nullptr && timerIds_.containsKey(event->timerId())) {
        window_->handleTimer();
    }
}
