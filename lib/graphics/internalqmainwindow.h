// _Internal_QMainWindow: the on-screen side of a GWindow, a Qt main window that
// reports its close, state, resize, timer and key events back to its GWindow, which
// does all the library's work. Named "_Internal_QMainWindow"; lives on the GUI thread.
#pragma once

#include <QMainWindow>

#include "collections/map.h"

class GWindow;

// The on-screen side of a GWindow: a Qt main window that reports its events back.
class _Internal_QMainWindow : public QMainWindow {
    Q_OBJECT

  public:
    _Internal_QMainWindow(GWindow* window, QWidget* parent = nullptr);

    // Starts a coarse repeating timer of ms (truncated) milliseconds and returns its id.
    // Raises "_Internal_QMainWindow::timerStart:  delay (ms) must be non-negative ...".
    int timerStart(double ms);
    // Stops a timer started here; a negative id stops the first one, if any.
    void timerStop(int id = -1);
    bool timerExists(int id = -1) const;

    // Forgets the GWindow (its destructor calls this); events are no longer reported.
    void detach();

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    GWindow* window_;
    Map<int, bool> timerIds_;
};
