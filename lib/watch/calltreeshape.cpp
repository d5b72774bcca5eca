/*
 * Draws the view at the shape's position, clipped to its size, then restores the painter's state.
 */
#include "watch/calltreeshape.h"

#include <QPainter>

namespace corvanecpplib {

void CallTreeShape::draw(QPainter* painter) {
    painter->save();
    painter->translate(getX(), getY());
    painter->setClipRect(QRectF(0, 0, getWidth(), getHeight()));
    view_.paint(*painter);
    painter->restore();
}

}  // namespace corvanecpplib
