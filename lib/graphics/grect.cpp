/*
 * Paints an axis-aligned rectangle from the position and size held by GObject, keeping the shape's
 * lock for the whole paint; values are cut to whole pixels, so an x of 10.9 draws at 10.
 */
#include "graphics/grect.h"

#include <QPainter>

GRect::GRect(double width, double height) : GObject(0, 0, width, height) {}

GRect::GRect(double x, double y, double width, double height) : GObject(x, y, width, height) {}

void GRect::draw(QPainter* painter) {
    Guard guard(lock_);
    painter->save();
    preparePainter(painter);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->drawRect(static_cast<int>(x_), static_cast<int>(y_), static_cast<int>(width_),
                      static_cast<int>(height_));
    painter->setRenderHint(QPainter::Antialiasing, isAntiAliasing());
    painter->restore();
}

std::string GRect::getType() const {
    return "GRect";
}
