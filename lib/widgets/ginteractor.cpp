/*
 * Forwards geometry, visibility, font and tooltip calls to the Qt widget that a subclass supplies
 * through getWidget. Most calls go through onWidget, which switches to the GUI thread and skips
 * the work if there is no widget; getters then return the default they started with. Results come
 * back through locals captured by reference, so the GUI call must finish before the method
 * returns. Sizes are checked on the calling thread first, so a negative one is rejected before the
 * widget is touched.
 */
#include "widgets/ginteractor.h"

#include <QWidget>
#include <atomic>

#include "graphics/gfont.h"
#include "system/argcheck.h"
#include "system/gthread.h"

namespace {

// The atomic increment gives interactors built on different threads distinct ids; the first call
// returns 1.
int nextInteractorId() {
    static std::atomic<int> lastId{0};
    return ++lastId;
}

// Runs fn with the interactor's widget on the GUI thread; nothing when there is none.
template <typename Fn>
void onWidget(const GInteractor* interactor, Fn&& fn) {
    // Holding fn by reference is enough because the call is waited for. The widget is looked up
    // inside the lambda, so the null test and the use happen in one GUI-thread step.
    GThread::runOnQtGuiThread([interactor, &fn]() {
        if (QWidget* widget = interactor->getWidget()) {
            fn(widget);
        }
    });
}

}  // namespace

// Falls back unless both extents are set; 0 by 0 counts as set. Fractions are dropped, so 400.9 by
// 300.5 gives a hint of 400 by 300.
QSize _Internal_QWidget::preferredSizeHint(const QSize& fallback) const {
    if (!hasPreferredSize()) {
        return fallback;
    }
    return QSize(static_cast<int>(preferredWidth_), static_cast<int>(preferredHeight_));
}

void _Internal_QWidget::setPreferredSize(double width, double height) {
    preferredWidth_ = width;
    preferredHeight_ = height;
}

// getWidget is still pure virtual while this runs, so a subclass has to create its widget in its
// own constructor and release it in its own destructor.
GInteractor::GInteractor() : id_(nextInteractorId()) {}

GInteractor::~GInteractor() = default;

double GInteractor::getX() const {
    return getBounds().getX();
}
double GInteractor::getY() const {
    return getBounds().getY();
}
double GInteractor::getWidth() const {
    return getBounds().getWidth();
}
double GInteractor::getHeight() const {
    return getBounds().getHeight();
}

GPoint GInteractor::getLocation() const {
    // One read serves both values, so x and y belong to the same moment; getX followed by getY
    // makes two trips and can straddle a move.
    const GRectangle bounds = getBounds();
    return GPoint(bounds.getX(), bounds.getY());
}

GDimension GInteractor::getSize() const {
    const GRectangle bounds = getBounds();
    return GDimension(bounds.getWidth(), bounds.getHeight());
}

GRectangle GInteractor::getBounds() const {
    GRectangle bounds;
    onWidget(this, [&bounds](QWidget* widget) {
        const QRect g = widget->geometry();
        bounds = GRectangle(g.x(), g.y(), g.width(), g.height());
    });
    return bounds;
}

void GInteractor::setLocation(double x, double y) {
    onWidget(this,
             [x, y](QWidget* widget) { widget->move(static_cast<int>(x), static_cast<int>(y)); });
}

void GInteractor::setSize(double width, double height) {
    checkNonNegative("GInteractor::setSize", "width", width);
    checkNonNegative("GInteractor::setSize", "height", height);
    onWidget(this, [width, height](QWidget* widget) {
        widget->resize(static_cast<int>(width), static_cast<int>(height));
    });
}

void GInteractor::setBounds(double x, double y, double width, double height) {
    checkNonNegative("GInteractor::setBounds", "width", width);
    checkNonNegative("GInteractor::setBounds", "height", height);
    onWidget(this, [=](QWidget* widget) {
        widget->setGeometry(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
                            static_cast<int>(height));
    });
}

GDimension GInteractor::getPreferredSize() const {
    GDimension size;
    GThread::runOnQtGuiThread([this, &size]() {
        _Internal_QWidget* internal = getInternalWidget();
        QWidget* widget = getWidget();
        // An explicit preferred size wins and keeps its fractions; otherwise the widget's own size
        // hint is used.
        if (internal != nullptr && internal->hasPreferredSize()) {
            size = internal->getPreferredSize();
        } else if (widget != nullptr) {
            const QSize hint = widget->sizeHint();
            size = GDimension(hint.width(), hint.height());
        }
    });
    return size;
}

void GInteractor::setPreferredSize(double width, double height) {
    checkNonNegative("GInteractor::setPreferredSize", "width", width);
    checkNonNegative("GInteractor::setPreferredSize", "height", height);
    GThread::runOnQtGuiThread([this, width, height]() {
        if (_Internal_QWidget* internal = getInternalWidget()) {
            internal->setPreferredSize(width, height);
        }
        // Layouts cache size hints, so the new size is stored first and then announced; without
        // updateGeometry the old hint could stay in use.
        if (QWidget* widget = getWidget()) {
            widget->updateGeometry();
        }
    });
}

void GInteractor::setMinimumSize(double width, double height) {
    checkNonNegative("GInteractor::setMinimumSize", "width", width);
    checkNonNegative("GInteractor::setMinimumSize", "height", height);
    onWidget(this, [width, height](QWidget* widget) {
        widget->setMinimumSize(static_cast<int>(width), static_cast<int>(height));
    });
}

GDimension GInteractor::getMinimumSize() const {
    GDimension size;
    onWidget(this, [&size](QWidget* widget) {
        size = GDimension(widget->minimumWidth(), widget->minimumHeight());
    });
    return size;
}

bool GInteractor::isVisible() const {
    bool visible = false;
    // Qt answers false while an ancestor is hidden, so this can be false right after
    // setVisible(true).
    onWidget(this, [&visible](QWidget* widget) { visible = widget->isVisible(); });
    return visible;
}

void GInteractor::setVisible(bool visible) {
    onWidget(this, [visible](QWidget* widget) { widget->setVisible(visible); });
}

bool GInteractor::isEnabled() const {
    bool enabled = false;
    onWidget(this, [&enabled](QWidget* widget) { enabled = widget->isEnabled(); });
    return enabled;
}

void GInteractor::setEnabled(bool enabled) {
    onWidget(this, [enabled](QWidget* widget) { widget->setEnabled(enabled); });
}

void GInteractor::requestFocus() {
    onWidget(this, [](QWidget* widget) { widget->setFocus(); });
}

std::string GInteractor::getFont() const {
    std::string font;
    onWidget(this, [&font](QWidget* widget) { font = GFont::toFontString(widget->font()); });
    return font;
}

void GInteractor::setFont(const std::string& font) {
    onWidget(this, [&font](QWidget* widget) { widget->setFont(GFont::toQFont(font)); });
}

// Answers from the stored field, not the widget, so it stays empty until setName is called even if
// the widget already has an object name.
std::string GInteractor::getName() const {
    return name_;
}

void GInteractor::setName(const std::string& name) {
    name_ = name;
    onWidget(this,
             [&name](QWidget* widget) { widget->setObjectName(QString::fromStdString(name)); });
}

std::string GInteractor::getTooltip() const {
    std::string tip;
    onWidget(this, [&tip](QWidget* widget) { tip = widget->toolTip().toStdString(); });
    return tip;
}

void GInteractor::setTooltip(const std::string& tooltip) {
    onWidget(this,
             [&tooltip](QWidget* widget) { widget->setToolTip(QString::fromStdString(tooltip)); });
}
