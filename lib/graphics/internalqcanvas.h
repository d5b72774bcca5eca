// _Internal_QCanvas: the widget of a GCanvas. It paints the canvas's image and
// shapes and turns the toolkit's mouse and key events into the canvas's events;
// everything else lives in GCanvas. Mouse tracking is on, so moves without a
// button held are reported.
#pragma once

#include <QWidget>

#include "widgets/ginteractor.h"

class GCanvas;

class _Internal_QCanvas : public QWidget, public _Internal_QWidget {
    Q_OBJECT

  public:
    _Internal_QCanvas(GCanvas* gcanvas, QWidget* parent);

    // Called when the canvas object goes away first; events are then ignored.
    void detach();

    QSize sizeHint() const override;

  protected:
    void enterEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    GCanvas* gcanvas_;
};
