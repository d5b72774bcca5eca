/*
 * Qt's paint, resize, mouse and key callbacks on this widget are passed on to the GCanvas it was
 * built with. The input handlers run the QWidget handler first, then ask isAcceptingEvent before
 * they call fireGEvent. They share gcanvas_, which detach sets to null; from then on the handlers
 * stop after the base class call. A listener can bring about that detach while a handler is still
 * running, so handlers that fire two events test the pointer again before the second.
 */
#include "graphics/internalqcanvas.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>
#include <exception>

#include "graphics/gcanvas.h"

_Internal_QCanvas::_Internal_QCanvas(GCanvas* gcanvas, QWidget* parent)
    : QWidget(parent), gcanvas_(gcanvas) {
    setMouseTracking(true);
    // A plain QWidget takes no keyboard focus, and key events go to the widget that has it. This
    // policy lets a click or the Tab key give the focus to the canvas.
    setFocusPolicy(Qt::StrongFocus);
}

void _Internal_QCanvas::detach() {
    gcanvas_ = nullptr;
}

QSize _Internal_QCanvas::sizeHint() const {
    return preferredSizeHint(QWidget::sizeHint());
}

void _Internal_QCanvas::enterEvent(QEvent* event) {
    QWidget::enterEvent(event);
    if (gcanvas_ != nullptr && gcanvas_->isAcceptingEvent("mouseenter")) {
        gcanvas_->fireGEvent(event, MOUSE_ENTERED, "mouseenter");
    }
}

void _Internal_QCanvas::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (gcanvas_ != nullptr && gcanvas_->isAcceptingEvent("mouseexit")) {
        gcanvas_->fireGEvent(event, MOUSE_EXITED, "mouseexit");
    }
}

void _Internal_QCanvas::keyPressEvent(QKeyEvent* event) {
    QWidget::keyPressEvent(event);
    if (gcanvas_ != nullptr && gcanvas_->isAcceptingEvent("keypress")) {
        gcanvas_->fireGEvent(event, KEY_PRESSED, "keypress");
    }
}

void _Internal_QCanvas::keyReleaseEvent(QKeyEvent* event) {
    QWidget::keyReleaseEvent(event);
    if (gcanvas_ != nullptr && gcanvas_->isAcceptingEvent("keyrelease")) {
        gcanvas_->fireGEvent(event, KEY_RELEASED, "keyrelease");
    }
    // A typed key is reported on release, so one keystroke gives keypress, keyrelease and then
    // keytype.
    if (gcanvas_ != nullptr && gcanvas_->isAcceptingEvent("keytype")) {
        gcanvas_->fireGEvent(event, KEY_TYPED, "keytype");
    }
}

// QWidget's default double-click handler calls mousePressEvent, which is overridden here, so
// mousepress is fired before doubleclick. With all these events accepted, a double click arrives
// as mousepress, mouserelease, click, mousepress, doubleclick, mouserelease, click.
void _Internal_QCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    QWidget::mouseDoubleClickEvent(event);
    if (gcanvas_ != nullptr && gcanvas_->isAcceptingEvent("doubleclick")) {
        gcanvas_->fireGEvent(event, MOUSE_DOUBLE_CLICKED, "doubleclick");
    }
}

void _Internal_QCanvas::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    // Interest in either name lets the move through. With a button held, one move gives mousemove
    // and then mousedrag.
    if (gcanvas_ == nullptr ||
        !(gcanvas_->isAcceptingEvent("mousemove") || gcanvas_->isAcceptingEvent("mousedrag"))) {
        return;
    }
    gcanvas_->fireGEvent(event, MOUSE_MOVED, "mousemove");
    if (event->buttons() != Qt::NoButton && gcanvas_ != nullptr) {
        gcanvas_->fireGEvent(event, MOUSE_DRAGGED, "mousedrag");
    }
}

void _Internal_QCanvas::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    if (gcanvas_ != nullptr && gcanvas_->isAcceptingEvent("mousepress")) {
        gcanvas_->fireGEvent(event, MOUSE_PRESSED, "mousepress");
    }
}

void _Internal_QCanvas::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (gcanvas_ != nullptr && gcanvas_->isAcceptingEvent("mouserelease")) {
        gcanvas_->fireGEvent(event, MOUSE_RELEASED, "mouserelease");
    }
    if (gcanvas_ != nullptr && gcanvas_->isAcceptingEvent("click")) {
        gcanvas_->fireGEvent(event, MOUSE_CLICKED, "click");
    }
}

void _Internal_QCanvas::wheelEvent(QWheelEvent* event) {
    QWidget::wheelEvent(event);
    if (gcanvas_ == nullptr) {
        return;
    }
    if (event->angleDelta().y() < 0) {
        if (gcanvas_->isAcceptingEvent("mousewheeldown")) {
            gcanvas_->fireGEvent(event, MOUSE_WHEEL_DOWN, "mousewheeldown");
        }
    } else if (gcanvas_->isAcceptingEvent("mousewheelup")) {
        gcanvas_->fireGEvent(event, MOUSE_WHEEL_UP, "mousewheelup");
    }
}

void _Internal_QCanvas::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (gcanvas_ == nullptr) {
        return;
    }
    QPainter painter(this);
    // Painting runs inside the toolkit's event loop, which must never see an
    // exception: one that escapes ends the program through the library's report.
    try {
        gcanvas_->paintOn(painter);
    } catch (...) {
        // Terminating inside the handler keeps the exception current, so a terminate handler can
        // still read it through std::current_exception.
        std::terminate();
    }
}

void _Internal_QCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (gcanvas_ != nullptr) {
        gcanvas_->notifyOfResize(event->size().width(), event->size().height());
    }
}
