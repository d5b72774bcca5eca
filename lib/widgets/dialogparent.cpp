/*
 * Picks a dialog's parent, using the last window for null.
 */
#include "widgets/dialogparent.h"

#include <QMainWindow>

#include "graphics/gwindow.h"

QWidget* dialogParent(QWidget* parent) {
    return parent != nullptr ? parent : GWindow::getLastWindow();
}
