/*
 * Turns an image file or a blank area into a QImage and paints it at the object's location. The
 * file constructor takes the object's size from the picture, so a later resize is what makes draw
 * scale it. Reading the picture or file name and painting all go through lock_.
 */
#include "graphics/gimage.h"

#include <QImageReader>
#include <QPainter>
#include <QString>

#include "system/argcheck.h"
#include "system/error.h"
#include "system/gthread.h"
#include "util/fileutils.h"

namespace {

QImage readImage(const std::string& filename) {
    QImageReader reader(QString::fromStdString(filename));
    // A failed read gives a null image instead of raising, so the constructor can test for it once
    // the GUI thread call has returned.
    return reader.read();
}

}  // namespace

GImage::GImage(const std::string& filename, double x, double y)
    : GObject(x, y, 0, 0), filename_(filename) {
    if (filename.empty()) {
        return;
    }
    if (!fileExists(filename)) {
        error("GImage: file not found: \"" + filename + "\"");
    }
    // Read on the GUI thread; the failure is raised here, on the caller's thread.
    QImage image;
    if (GThread::guiThreadExists()) {
        GThread::runOnQtGuiThread([&] { image = readImage(filename); });
    } else {
        image = readImage(filename);
    }
    if (image.isNull()) {
        error("GImage: unable to load image from: \"" + filename + "\"");
    }
    image_ = image;
    width_ = image.width();
    height_ = image.height();
}

GImage::GImage(double width, double height) : GObject(0, 0, width, height) {
    checkNonNegative("GImage::constructor", "width", width);
    checkNonNegative("GImage::constructor", "height", height);
    image_ = QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
    // A new QImage has uninitialized pixels, so they are cleared before anything can paint them.
    image_.fill(Qt::transparent);
}

void GImage::draw(QPainter* painter) {
    Guard guard(lock_);
    if (image_.isNull()) {
        return;
    }
    painter->save();
    painter->setOpacity(opacity_);
    painter->setTransform(transform_, true);
    // A blank image of width 10.5 has 10 pixel columns, so it is stretched to 10.5 here; equal
    // sizes take the unscaled call.
    if (width_ != image_.width() || height_ != image_.height()) {
        painter->drawImage(QRectF(x_, y_, width_, height_), image_);
    } else {
        painter->drawImage(QPointF(x_, y_), image_);
    }
    painter->restore();
}

std::string GImage::getType() const {
    return "GImage";
}

std::string GImage::getFileName() const {
    Guard guard(lock_);
    return filename_;
}

QImage GImage::getQImage() const {
    Guard guard(lock_);
    return image_;
}

std::string GImage::toStringDetails() const {
    return "filename=\"" + getFileName() + "\"";
}
