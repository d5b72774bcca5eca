/*
 * Runs a canvas made of a persistent ARGB image with a list of shapes painted over it. Public
 * calls check what they can on the calling thread, then pass the work to the GUI thread through
 * runOnGui, which brings any exception back. There the image is created on first need, changed
 * under the write lock, and a repaint is requested once the lock is released. The widget is held
 * through a QPointer, since a parent widget may delete it first; liveWidget turns that case into
 * an error. Finally paintOn combines both layers under the read lock.
 */
#include "graphics/gcanvas.h"

#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QReadLocker>
#include <QWriteLocker>
#include <cmath>
#include <exception>
#include <functional>
#include <sstream>

#include "graphics/gcolor.h"
#include "graphics/gfont.h"
#include "graphics/gobject.h"
#include "graphics/gwindow.h"
#include "graphics/internalqcanvas.h"
#include "system/argcheck.h"
#include "system/error.h"
#include "system/gthread.h"

namespace {

// Runs work on the GUI thread and raises what it raised on the calling thread:
// the toolkit's event loop never sees the exception.
void runOnGui(const std::function<void()>& work) {
    // The lambda captures this local by reference, which holds only because runOnQtGuiThread
    // returns after the work is done; a queued call would write to a dead stack frame.
    std::exception_ptr failure;
    GThread::runOnQtGuiThread([&work, &failure] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    if (failure) {
        std::rethrow_exception(failure);
    }
}

std::string formatNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// "caller:  name must be between 0 and LIMIT (inclusive) but was VALUE".
void checkCoordinate(const std::string& caller, const std::string& name, double value, int extent) {
    // Written as a negated test so that NaN fails too. Fractions below the extent pass and are
    // truncated later: with extent 400, 399.5 is accepted and becomes pixel 399.
    if (!(value >= 0 && value < extent)) {
        error(caller + ":  " + name + " must be between 0 and " + std::to_string(extent - 1) +
              " (inclusive) but was " + formatNumber(value));
    }
}

const char* const kWrongSize = "GCanvas::setPixels: wrong size";

}  // namespace

GCanvas::GCanvas(QWidget* parent) {
    // Negative extents tell init to leave the widget's size alone. The background comes after init
    // because applying it needs the widget.
    init(-1, -1, parent);
    setBackground(0xFFFFFF);
}

GCanvas::GCanvas(double width, double height, int background, QWidget* parent) {
    init(width, height, parent);
    setBackground(background);
}

GCanvas::GCanvas(double width, double height, const std::string& background, QWidget* parent) {
    // A bad color fails here, on the calling thread, before any widget exists.
    GColor::convertColorToRGB(background);
    init(width, height, parent);
    setBackground(background);
}

GCanvas::~GCanvas() {
    // The shapes belong to the program: only their parent links are cleared.
    shapes_.removeAll();
    // If the parent has already deleted the widget, or no GUI thread is left to run the deletion,
    // nothing remains to be done.
    if (widget_ == nullptr || !GThread::guiThreadExists()) {
        return;
    }
    QPointer<_Internal_QCanvas> widget = widget_;
    GThread::runOnQtGuiThread([widget] {
        if (widget == nullptr) {
            return;
        }
        // The widget was built with a pointer to this canvas, so it is detached even when its
        // parent keeps it alive.
        widget->detach();
        // A canvas without a parent widget owns its widget; otherwise the parent does.
        if (widget->parentWidget() == nullptr) {
            delete widget;
        }
    });
}

void GCanvas::init(double width, double height, QWidget* parent) {
    // Widgets may be created only on the GUI thread. The call is waited for, so widget_ is set by
    // the time the shape list receives it below.
    GThread::runOnQtGuiThread([this, width, height, parent] {
        // Without a parent the canvas joins the most recently created window.
        QWidget* owner = parent != nullptr ? parent : GWindow::getLastWindow();
        widget_ = new _Internal_QCanvas(this, owner);
        widget_->setObjectName(
            QString::fromStdString("_Internal_QCanvas_" + std::to_string(getID())));
        if (width > 0 && height > 0) {
            widget_->resize(static_cast<int>(width), static_cast<int>(height));
        }
    });
    shapes_.setWidget(widget_);
}

// Operations that need the widget go through this check instead of using widget_ directly. The
// reference is meant for immediate use on the GUI thread, where the widget is also deleted.
_Internal_QCanvas& GCanvas::liveWidget() const {
    if (widget_ == nullptr) {
        error("GCanvas: the canvas's widget has been destroyed");
    }
    return *widget_;
}

std::string GCanvas::getType() const {
    return "GCanvas";
}

// Gives null once the widget has been destroyed, unlike liveWidget, which raises.
QWidget* GCanvas::getWidget() const {
    return widget_;
}

_Internal_QWidget* GCanvas::getInternalWidget() const {
    return widget_;
}

// ---- shape list ----------------------------------------------------------------

void GCanvas::add(GObject* gobj) {
    // Checked before the hand-over, so a null pointer raises without involving the GUI thread.
    checkNonNull("GCompound::add", gobj);
    // No repaint is requested here: the shape list, which got the widget in init, takes care of
    // it.
    runOnGui([this, gobj] {
        QWriteLocker locker(&getLock());
        shapes_.add(gobj);
    });
}

void GCanvas::add(GObject& gobj) {
    add(&gobj);
}

void GCanvas::add(GObject* gobj, double x, double y) {
    checkNonNull("GCompound::add", gobj);
    // Moved before it is added, so the shape enters the list already at its final place.
    gobj->setLocation(x, y);
    add(gobj);
}

void GCanvas::add(GObject& gobj, double x, double y) {
    add(&gobj, x, y);
}

void GCanvas::remove(GObject* gobj) {
    checkNonNull("GCompound::remove", gobj);
    runOnGui([this, gobj] {
        QWriteLocker locker(&getLock());
        shapes_.remove(gobj);
    });
}

void GCanvas::remove(GObject& gobj) {
    remove(&gobj);
}

void GCanvas::removeAll() {
    runOnGui([this] {
        QWriteLocker locker(&getLock());
        shapes_.removeAll();
    });
}

void GCanvas::clearObjects() {
    removeAll();
}

void GCanvas::clearPixels() {
    runOnGui([this] {
        {
            // The inner block ends the write lock before the repaint is requested. Without an
            // image there is nothing to wipe, and none is created just for that.
            QWriteLocker locker(&getLock());
            if (backgroundImage_) {
                backgroundImage_->fill(backgroundPixel());
            }
        }
        conditionalRepaint();
    });
}

void GCanvas::clear() {
    clearObjects();
    clearPixels();
}

bool GCanvas::contains(double x, double y) const {
    // The right and bottom edges are outside: on a canvas 400 wide, x = 399.9 is contained and x =
    // 400 is not.
    return x >= 0 && y >= 0 && x < getWidth() && y < getHeight();
}

GObject* GCanvas::getElementAt(double x, double y) const {
    // The lock covers the search only. The returned shape belongs to the program, which must keep
    // it alive while using the pointer.
    QReadLocker locker(&getLock());
    return shapes_.getElementAt(x, y);
}

GObject* GCanvas::getElement(int index) const {
    QReadLocker locker(&getLock());
    return shapes_.getElement(index);
}

int GCanvas::getElementCount() const {
    QReadLocker locker(&getLock());
    return shapes_.getElementCount();
}

// ---- background image ------------------------------------------------------------

unsigned GCanvas::backgroundPixel() const {
    const std::string background = getBackground();
    if (background.empty()) {
        return 0;  // transparent: the widget's own background shows through
    }
    const auto value = static_cast<unsigned>(getBackgroundInt());
    return GColor::hasAlpha(background) ? value : (value | 0xFF000000u);
}

QImage& GCanvas::ensureBackgroundImage() {
    // The widget's current size decides, so callers get an image that matches the coordinates they
    // have checked. For a widget with a zero extent the image is null, which draw and save test
    // for.
    const QSize size = liveWidget().size();
    if (!backgroundImage_) {
        backgroundImage_ = std::make_unique<QImage>(size, QImage::Format_ARGB32);
        backgroundImage_->fill(backgroundPixel());
    } else if (backgroundImage_->size() != size) {
        // The caller already holds the write lock and notifyOfResize takes it again, so the lock
        // has to be recursive.
        notifyOfResize(size.width(), size.height());
    }
    return *backgroundImage_;
}

void GCanvas::notifyOfResize(double width, double height) {
    QWriteLocker locker(&getLock());
    // No image is created for a mere resize; the first operation that needs one will make it at
    // the size current then.
    if (!backgroundImage_) {
        return;
    }
    const QSize size(static_cast<int>(width), static_cast<int>(height));
    // Equal sizes return early, so repeated notices for one resize do not copy the image again.
    if (backgroundImage_->size() == size) {
        return;
    }
    auto resized = std::make_unique<QImage>(size, QImage::Format_ARGB32);
    resized->fill(backgroundPixel());
    // A null image, as a zero extent gives, cannot be painted on. Shrinking cuts off what lies
    // outside, and growing again shows the background color there, not the lost pixels.
    if (!resized->isNull()) {
        QPainter painter(resized.get());
        painter.drawImage(0, 0, *backgroundImage_);
    }
    backgroundImage_ = std::move(resized);
}

void GCanvas::draw(GObject* gobj) {
    checkNonNull("GCanvas::draw", gobj);
    runOnGui([this, gobj] {
        {
            // The painter is declared inside this block, so it finishes with the image before the
            // lock is released and the repaint is requested.
            QWriteLocker locker(&getLock());
            QImage& image = ensureBackgroundImage();
            // An invisible shape paints nothing, though the image is still created.
            if (gobj->isVisible() && !image.isNull()) {
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing, isAntiAliasing());
                painter.setRenderHint(QPainter::TextAntialiasing, isAntiAliasing());
                gobj->draw(&painter);
            }
        }
        conditionalRepaintObject(gobj);
    });
}

void GCanvas::conditionalRepaintObject(const GObject* gobj) {
    if (!isAutoRepaint()) {
        return;
    }
    // The plain bounds are not relied on for a transformed shape, so the whole widget is
    // repainted.
    if (gobj->isTransformed()) {
        repaint();
        return;
    }
    const GRectangle bounds = gobj->getBounds();
    // An outline is centered on the bounds and spills over them. Bounds (10, 10, 20, 20) with line
    // width 1 grow by 1 to (9, 9, 22, 22).
    const double grow = (gobj->getLineWidth() + 1) / 2;
    repaintRegion(bounds.getX() - grow, bounds.getY() - grow, bounds.getWidth() + 2 * grow,
                  bounds.getHeight() + 2 * grow);
}

// ---- pixels ----------------------------------------------------------------------

void GCanvas::checkPoint(const std::string& caller, double x, double y) const {
    checkCoordinate(caller, "x", x, liveWidget().width());
    checkCoordinate(caller, "y", y, liveWidget().height());
}

int GCanvas::getPixel(double x, double y) const {
    // The mask drops the alpha byte: a stored 0xFFFF0000 is returned as 0xFF0000.
    return readPixel("GCanvas::getPixel", x, y) & 0xFFFFFF;
}

int GCanvas::getPixelARGB(double x, double y) const {
    // An opaque pixel has its top bit set and therefore comes back as a negative int.
    return readPixel("GCanvas::getPixelARGB", x, y);
}

int GCanvas::readPixel(const std::string& caller, double x, double y) const {
    int pixel = 0;
    // Creating the image on first need is the one change a read may make.
    auto* self = const_cast<GCanvas*>(this);
    // The reference captures are valid because the call waits. The point is checked first, so the
    // image access stays inside the widget's area.
    runOnGui([self, &caller, x, y, &pixel] {
        self->checkPoint(caller, x, y);
        QWriteLocker locker(&self->getLock());
        const QImage& image = self->ensureBackgroundImage();
        pixel = static_cast<int>(image.pixel(static_cast<int>(x), static_cast<int>(y)));
    });
    return pixel;
}

Grid<int> GCanvas::getPixels() const {
    // Works on its own copy of the pixels, so the masking needs neither the lock nor the GUI
    // thread.
    Grid<int> pixels = getPixelsARGB();
    for (int row = 0; row < pixels.numRows(); ++row) {
        for (int col = 0; col < pixels.numCols(); ++col) {
            pixels[row][col] = pixels[row][col] & 0xFFFFFF;
        }
    }
    return pixels;
}

Grid<int> GCanvas::getPixelsARGB() const {
    Grid<int> pixels;
    auto* self = const_cast<GCanvas*>(this);
    runOnGui([self, &pixels] {
        QWriteLocker locker(&self->getLock());
        const QImage& image = self->ensureBackgroundImage();
        // The grid is sized rows first, so height comes before width.
        pixels.resize(image.height(), image.width());
        for (int row = 0; row < image.height(); ++row) {
            // Reading a row as QRgb values works because the image is kept in Format_ARGB32, with
            // 32 bits for each pixel. constScanLine avoids the detaching copy that scanLine might
            // make.
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
            for (int col = 0; col < image.width(); ++col) {
                pixels[row][col] = static_cast<int>(line[col]);
            }
        }
    });
    return pixels;
}

void GCanvas::setPixel(double x, double y, int rgb) {
    runOnGui([this, x, y, rgb] {
        // A bad point raises here, before the image is created or touched.
        checkPoint("GCanvas::setPixel", x, y);
        {
            QWriteLocker locker(&getLock());
            ensureBackgroundImage().setPixel(static_cast<int>(x), static_cast<int>(y),
                                             static_cast<unsigned>(rgb) | 0xFF000000u);
        }
        // Only the one changed pixel is repainted, using the same truncated coordinates as the
        // write.
        conditionalRepaintRegion(static_cast<int>(x), static_cast<int>(y), 1, 1);
    });
}

void GCanvas::setPixelARGB(double x, double y, int argb) {
    runOnGui([this, x, y, argb] {
        checkPoint("GCanvas::setPixelARGB", x, y);
        {
            QWriteLocker locker(&getLock());
            // Stores the value with its alpha as given, where setPixel forces the pixel opaque.
            ensureBackgroundImage().setPixel(static_cast<int>(x), static_cast<int>(y),
                                             static_cast<unsigned>(argb));
        }
        conditionalRepaintRegion(static_cast<int>(x), static_cast<int>(y), 1, 1);
    });
}

void GCanvas::setPixels(const Grid<int>& pixels) {
    runOnGui([this, &pixels] {
        {
            QWriteLocker locker(&getLock());
            QImage& image = ensureBackgroundImage();
            // The comparison is made after ensureBackgroundImage has matched the image to the
            // widget. On a mismatch the error unwinds through the locker, leaving the pixels
            // unchanged, and runOnGui raises it for the caller.
            if (pixels.numRows() != image.height() || pixels.numCols() != image.width()) {
                error(kWrongSize);
            }
            for (int row = 0; row < image.height(); ++row) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
                for (int col = 0; col < image.width(); ++col) {
                    line[col] = static_cast<unsigned>(pixels[row][col]) | 0xFF000000u;
                }
            }
        }
        conditionalRepaint();
    });
}

void GCanvas::setPixelsARGB(const Grid<int>& pixelsARGB) {
    runOnGui([this, &pixelsARGB] {
        {
            QWriteLocker locker(&getLock());
            QImage& image = ensureBackgroundImage();
            if (pixelsARGB.numRows() != image.height() || pixelsARGB.numCols() != image.width()) {
                error(kWrongSize);
            }
            for (int row = 0; row < image.height(); ++row) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
                for (int col = 0; col < image.width(); ++col) {
                    // Alpha is kept here, so translucent pixels let the widget's background show
                    // when painted.
                    line[col] = static_cast<unsigned>(pixelsARGB[row][col]);
                }
            }
        }
        conditionalRepaint();
    });
}

void GCanvas::fromGrid(const Grid<int>& grid) {
    setPixels(grid);
}

Grid<int> GCanvas::toGrid() const {
    return getPixels();
}

void GCanvas::fill(int rgb) {
    // The size is read on the GUI thread, in the same piece of work that fills, so no resize can
    // come between the two.
    runOnGui([this, rgb] { fillRegion(0, 0, liveWidget().width(), liveWidget().height(), rgb); });
}

void GCanvas::fill(const std::string& color) {
    // The color text is converted on the calling thread, where a bad one raises before any drawing
    // work starts.
    fill(GColor::convertColorToRGB(color));
}

void GCanvas::fillRegion(double x, double y, double width, double height, int rgb) {
    runOnGui([this, x, y, width, height, rgb] {
        const char* const caller = "GCanvas::fillRegion";
        const int canvasWidth = liveWidget().width();
        const int canvasHeight = liveWidget().height();
        checkCoordinate(caller, "x", x, canvasWidth);
        checkCoordinate(caller, "y", y, canvasHeight);
        // The limit uses the truncated x, as the fill does: with width 100 and x = 10.7 at most 90
        // is allowed, and 10 + 90 ends exactly at the edge.
        checkRange(caller, "width", width, 0, canvasWidth - static_cast<int>(x));
        checkRange(caller, "height", height, 0, canvasHeight - static_cast<int>(y));
        {
            QWriteLocker locker(&getLock());
            QImage& image = ensureBackgroundImage();
            const QRect region(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
                               static_cast<int>(height));
            QPainter painter(&image);
            // Source mode replaces the existing pixels instead of blending with them.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(region, QColor::fromRgba(static_cast<unsigned>(rgb) | 0xFF000000u));
        }
        conditionalRepaintRegion(x, y, width, height);
    });
}

void GCanvas::fillRegion(double x, double y, double width, double height,
                         const std::string& color) {
    fillRegion(x, y, width, height, GColor::convertColorToRGB(color));
}

// ---- files -----------------------------------------------------------------------

void GCanvas::load(const std::string& filename) {
    // Tested on the calling thread to report a missing file apart from one that exists but cannot
    // be read as an image.
    if (!QFileInfo::exists(QString::fromStdString(filename))) {
        error("GCanvas::load: file not found: " + filename);
    }
    runOnGui([this, &filename] {
        QImage loaded;
        // Read into a local image first, so a failed load leaves the current image and file name
        // as they were.
        if (!loaded.load(QString::fromStdString(filename))) {
            error("GCanvas::load: failed to load from " + filename);
        }
        {
            QWriteLocker locker(&getLock());
            // The conversion keeps the 32-bit format on which the row access in the pixel methods
            // depends.
            backgroundImage_ =
                std::make_unique<QImage>(loaded.convertToFormat(QImage::Format_ARGB32));
            filename_ = filename;
        }
        // The image is replaced before the widget is resized, so a resize notice finds matching
        // sizes and leaves the loaded picture alone.
        liveWidget().resize(loaded.size());
        conditionalRepaint();
    });
}

void GCanvas::save(const std::string& filename) {
    runOnGui([this, &filename] {
        // A write lock even for saving, because the image may have to be created or resized first.
        // Shapes in the list are not saved, only the image.
        QWriteLocker locker(&getLock());
        const QImage& image = ensureBackgroundImage();
        if (image.isNull() || !image.save(QString::fromStdString(filename))) {
            error("GCanvas::save: failed to save to " + filename);
        }
        // Reached only after a successful save, so a failure keeps the earlier name.
        filename_ = filename;
    });
}

std::string GCanvas::getFilename() const {
    QReadLocker locker(&getLock());
    return filename_;
}

// ---- style and repaint -------------------------------------------------------------

void GCanvas::setBackground(int color) {
    GDrawingSurface::setBackground(color);
    // The base class stores the color first because applyBackground reads it back through
    // getBackground.
    applyBackground();
}

void GCanvas::setBackground(const std::string& color) {
    // The color is checked on the calling thread; the text is kept as given.
    GDrawingSurface::setBackground(color);
    applyBackground();
}

void GCanvas::applyBackground() {
    runOnGui([this] {
        const std::string background = getBackground();
        // An empty background leaves the widget's palette untouched, and the image below is then
        // filled with transparent pixels.
        if (!background.empty()) {
            QPalette palette = liveWidget().palette();
            palette.setColor(QPalette::Window, GColor::toQColor(background));
            liveWidget().setPalette(palette);
            liveWidget().setAutoFillBackground(true);
        }
        {
            QWriteLocker locker(&getLock());
            if (backgroundImage_) {
                // Refilling erases everything painted into the image so far, so a background
                // should be set before drawing. Shapes in the list are unaffected.
                backgroundImage_->fill(backgroundPixel());
            }
        }
        conditionalRepaint();
    });
}

bool GCanvas::isAutoRepaint() const {
    return shapes_.isAutoRepaint();
}

void GCanvas::setAutoRepaint(bool autoRepaint) {
    shapes_.setAutoRepaint(autoRepaint);
}

void GCanvas::repaint() {
    // The queued work captures a copy of the guarded pointer and not this canvas, so it stays
    // harmless if canvas or widget is gone when it runs.
    QPointer<_Internal_QCanvas> widget = widget_;
    GThread::runOnQtGuiThreadAsync([widget] {
        if (widget) {
            widget->update();
        }
    });
}

void GCanvas::repaintRegion(double x, double y, double width, double height) {
    // toAlignedRect rounds outward so partly covered pixels are included: x = 9.5 with width 21
    // becomes 9 to 31, a width of 22.
    const QRect region = QRectF(x, y, width, height).toAlignedRect();
    QPointer<_Internal_QCanvas> widget = widget_;
    GThread::runOnQtGuiThreadAsync([widget, region] {
        if (widget) {
            widget->update(region);
        }
    });
}

std::string GCanvas::getFont() const {
    return GDrawingSurface::getFont();
}

void GCanvas::setFont(const QFont& font) {
    setFont(GFont::toFontString(font));
}

void GCanvas::setFont(const std::string& font) {
    GDrawingSurface::setFont(font);
    // An empty font is stored for the surface but not passed on, so the widget keeps the font it
    // has.
    if (!font.empty()) {
        GInteractor::setFont(font);
    }
}

void GCanvas::resize(double width, double height) {
    checkNonNegative("GCanvas::resize", "width", width);
    checkNonNegative("GCanvas::resize", "height", height);
    // Negative extents have already raised on the calling thread; here fractions are truncated to
    // whole pixels.
    runOnGui([this, width, height] {
        liveWidget().resize(static_cast<int>(width), static_cast<int>(height));
        // A hidden widget hears of the new size only when shown: follow it now.
        notifyOfResize(liveWidget().width(), liveWidget().height());
        conditionalRepaint();
    });
}

void GCanvas::setSize(double width, double height) {
    resize(width, height);
}

void GCanvas::setAntiAliasing(bool antiAlias) {
    GObject::setAntiAliasing(antiAlias);
}

bool GCanvas::isAntiAliasing() {
    return GObject::isAntiAliasing();
}

void GCanvas::setShapesAntiAliased(bool antiAlias) {
    // An atomic store without lock or repaint: the new setting shows at the next painting.
    shapesAntiAliased_.store(antiAlias);
}

bool GCanvas::areShapesAntiAliased() const {
    return shapesAntiAliased_.load();
}

void GCanvas::paintOn(QPainter& painter) {
    // The read lock keeps the image from being replaced or written while it is drawn.
    QReadLocker locker(&getLock());
    // Both flags must be on; switching either off gives hard edges.
    const bool smooth = isAntiAliasing() && areShapesAntiAliased();
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    painter.setRenderHint(QPainter::TextAntialiasing, smooth);
    if (backgroundImage_) {
        // The image goes first, so the shapes appear on top of whatever was painted into it.
        painter.drawImage(0, 0, *backgroundImage_);
    }
    // The shape list draws its visible members bottom first, holding its own lock
    // throughout, so a shape removed meanwhile on another thread is never touched.
    shapes_.draw(&painter);
}
