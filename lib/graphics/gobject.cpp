/*
 * Holds the position, size, transform and style shared by graphical objects, and hands them to a
 * QPainter when the object is painted. The geometry and style setters change fields under lock_,
 * release it, and then call repaint, which climbs the parent chain and asks the outermost compound
 * to repaint. Colors are stored as a text and a number that belong together, fonts as text that
 * becomes a QFont only at painting time. Some methods call locking getters while holding lock_, so
 * the lock has to be re-entrant.
 */
#include "graphics/gobject.h"

#include <QPainter>
#include <atomic>
#include <cstdio>

#include "graphics/gcolor.h"
#include "graphics/gcompound.h"
#include "graphics/gfont.h"
#include "system/argcheck.h"
#include "system/error.h"

namespace {

// Shared by all objects and covered by no object's lock, hence atomic.
std::atomic<bool> antiAliasing{true};

// Six decimals, so 2.5 becomes "2.500000". snprintf cuts a huge value off at 63 characters rather
// than overrun the buffer.
std::string fixed6(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

Qt::PenStyle penStyleOf(int lineStyle) {
    switch (lineStyle) {
        case GObject::LINE_NONE:
            return Qt::NoPen;
        case GObject::LINE_DASH:
            return Qt::DashLine;
        case GObject::LINE_DOT:
            return Qt::DotLine;
        case GObject::LINE_DASH_DOT:
            return Qt::DashDotLine;
        case GObject::LINE_DASH_DOT_DOT:
            return Qt::DashDotDotLine;
        // LINE_SOLID and unknown style numbers both end up here.
        default:
            return Qt::SolidLine;
    }
}

// The painting color of a stored color: ARGB for the "#AARRGGBB" text, else opaque.
QColor qcolorOf(const std::string& text, int value) {
    // The number alone cannot tell whether its top byte is a real alpha, so the stored text
    // decides.
    if (GColor::hasAlpha(text)) {
        return GColor::toQColorARGB(value);
    }
    // Blue stored as 0x0000FF becomes 0xFF0000FF, fully opaque.
    return QColor(static_cast<QRgb>(value) | 0xFF000000u);
}

}  // namespace

GObject::GObject(double x, double y, double width, double height)
    : x_(x), y_(y), width_(width), height_(height) {
    // Mitered joins with a high limit keep even sharp corners pointed, and flat caps end a stroke
    // exactly at its end point.
    pen_.setJoinStyle(Qt::MiterJoin);
    pen_.setMiterLimit(99);
    pen_.setCapStyle(Qt::FlatCap);
    brush_.setStyle(Qt::SolidPattern);
    // NoBrush leaves the interior of an unfilled shape unpainted, whatever the brush color.
    defaultBrush_ = QBrush(Qt::white, Qt::NoBrush);
}

GObject::~GObject() {
    detachFromParent();
}

// Does nothing without a parent. A derived class can call it from its own destructor, as GLine
// does, so that remove still sees the full object; by the time the base destructor runs, virtual
// calls no longer reach the derived class.
void GObject::detachFromParent() {
    // The parent's lock is taken with none of ours held (compound before member).
    if (GCompound* parent = getParent()) {
        parent->remove(this);
    }
}

void GObject::setAntiAliasing(bool value) {
    antiAliasing.store(value);
}

bool GObject::isAntiAliasing() {
    return antiAliasing.load();
}

// ---- geometry ------------------------------------------------------------------

bool GObject::contains(double x, double y) const {
    return getBounds().contains(x, y);
}

bool GObject::contains(const GPoint& point) const {
    return contains(point.getX(), point.getY());
}

GPoint GObject::getBottomRightLocation() const {
    return GPoint(getRightX(), getBottomY());
}

double GObject::getBottomY() const {
    return getY() + getHeight();
}

// Holds the lock over all four reads so that another thread cannot change the rectangle halfway.
// The getters lock again and are virtual, so an override of getWidth or getHeight shapes the
// result.
GRectangle GObject::getBounds() const {
    Guard guard(lock_);
    return GRectangle(getX(), getY(), getWidth(), getHeight());
}

GPoint GObject::getCenterLocation() const {
    return GPoint(getCenterX(), getCenterY());
}

double GObject::getCenterX() const {
    return getX() + getWidth() / 2;
}

double GObject::getCenterY() const {
    return getY() + getHeight() / 2;
}

double GObject::getHeight() const {
    Guard guard(lock_);
    return height_;
}

GPoint GObject::getLocation() const {
    return GPoint(getX(), getY());
}

double GObject::getRightX() const {
    return getX() + getWidth();
}

GDimension GObject::getSize() const {
    return GDimension(getWidth(), getHeight());
}

double GObject::getWidth() const {
    Guard guard(lock_);
    return width_;
}

double GObject::getX() const {
    Guard guard(lock_);
    return x_;
}

double GObject::getY() const {
    Guard guard(lock_);
    return y_;
}

// Reads the stored size even where getWidth is overridden; for a GLine this is 0 while getWidth
// gives the segment's extent.
double GObject::widthField() const {
    Guard guard(lock_);
    return width_;
}

double GObject::heightField() const {
    Guard guard(lock_);
    return height_;
}

void GObject::move(double dx, double dy) {
    // No lock is held across setLocation: its repaint takes the parent's lock, and
    // locks are only ever taken from compound to member.
    const GPoint from = getLocation();
    setLocation(from.getX() + dx, from.getY() + dy);
}

void GObject::setLocation(double x, double y) {
    {
        Guard guard(lock_);
        x_ = x;
        y_ = y;
    }
    // Runs after the block has released lock_, since repaint goes on to the compounds above.
    repaint();
}

void GObject::setLocation(const GPoint& point) {
    setLocation(point.getX(), point.getY());
}

void GObject::setX(double x) {
    setLocation(x, getY());
}

void GObject::setY(double y) {
    setLocation(getX(), y);
}

void GObject::setCenterLocation(double x, double y) {
    setLocation(x - getWidth() / 2, y - getHeight() / 2);
}

void GObject::setCenterLocation(const GPoint& point) {
    setCenterLocation(point.getX(), point.getY());
}

// Passing the current center y back leaves y unchanged: with y 10 and height 40 the center is 30,
// and 30 - 40 / 2 is 10 again.
void GObject::setCenterX(double x) {
    setCenterLocation(x, getCenterY());
}

void GObject::setCenterY(double y) {
    setCenterLocation(getCenterX(), y);
}

void GObject::setBottomRightLocation(double x, double y) {
    setLocation(x - getWidth(), y - getHeight());
}

void GObject::setBottomRightLocation(const GPoint& point) {
    setBottomRightLocation(point.getX(), point.getY());
}

// Moves the object without resizing it: with width 50, a right edge of 200 puts x at 150.
void GObject::setRightX(double x) {
    setBottomRightLocation(x, getBottomY());
}

void GObject::setBottomY(double y) {
    setBottomRightLocation(getRightX(), y);
}

void GObject::setSize(double width, double height) {
    {
        Guard guard(lock_);
        // Tested before either field is written, so a refused call leaves the old size. setWidth
        // and setHeight come through here and are refused as well.
        if (transformed_) {
            error("GObject::setSize: Object has been transformed");
        }
        width_ = width;
        height_ = height;
    }
    repaint();
}

void GObject::setSize(const GDimension& size) {
    setSize(size.getWidth(), size.getHeight());
}

void GObject::setWidth(double width) {
    setSize(width, getHeight());
}

void GObject::setHeight(double height) {
    setSize(getWidth(), height);
}

// Sets location and size in one locked step with a single repaint, so no painter sees the new
// place with the old size.
void GObject::setBounds(double x, double y, double width, double height) {
    {
        Guard guard(lock_);
        x_ = x;
        y_ = y;
        width_ = width;
        height_ = height;
    }
    repaint();
}

void GObject::setBounds(const GRectangle& bounds) {
    setBounds(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
}

// ---- transform -----------------------------------------------------------------

bool GObject::isTransformed() const {
    Guard guard(lock_);
    return transformed_;
}

void GObject::rotate(double theta) {
    {
        Guard guard(lock_);
        transformed_ = true;
        // Adds to the transform already present, so two turns of 45 degrees make 90. The order of
        // mixed calls matters: rotating and then scaling unevenly differs from the reverse.
        transform_.rotate(theta);
    }
    repaint();
}

void GObject::scale(double sf) {
    scale(sf, sf);
}

void GObject::scale(double sx, double sy) {
    {
        Guard guard(lock_);
        transformed_ = true;
        transform_.scale(sx, sy);
    }
    repaint();
}

void GObject::resetTransform() {
    {
        Guard guard(lock_);
        transform_.reset();
        // Lets setSize work again and makes preparePainter skip the transform.
        transformed_ = false;
    }
    repaint();
}

// ---- style ---------------------------------------------------------------------

std::string GObject::getColor() const {
    Guard guard(lock_);
    return colorText_;
}

int GObject::getColorInt() const {
    Guard guard(lock_);
    return colorInt_;
}

std::string GObject::getFillColor() const {
    Guard guard(lock_);
    return fillColorText_;
}

int GObject::getFillColorInt() const {
    Guard guard(lock_);
    return fillColorInt_;
}

std::string GObject::getFont() const {
    Guard guard(lock_);
    return fontText_;
}

int GObject::getLineStyle() const {
    Guard guard(lock_);
    return lineStyle_;
}

double GObject::getLineWidth() const {
    Guard guard(lock_);
    return lineWidth_;
}

double GObject::getOpacity() const {
    Guard guard(lock_);
    return opacity_;
}

bool GObject::isFilled() const {
    Guard guard(lock_);
    return filled_;
}

bool GObject::isVisible() const {
    Guard guard(lock_);
    return visible_;
}

void GObject::setColor(int r, int g, int b) {
    GColor::convertRGBToColor(r, g, b);  // checks the components
    // Packs the components into one number: 255, 128, 0 gives 16711680 + 32768 + 0 = 16744448.
    setColor(r * 65536 + g * 256 + b);
}

void GObject::setColor(int rgb) {
    // Built before locking; number and text are then replaced together, because painting reads
    // both and a mixed pair would give a wrong color.
    const std::string text = GColor::convertRGBToColor(rgb);
    {
        Guard guard(lock_);
        colorInt_ = rgb;
        colorText_ = text;
    }
    repaint();
}

void GObject::setColor(const std::string& color) {
    const int value = GColor::convertColorToRGB(color);
    // A color without alpha goes through the number version, so its text is stored in the form
    // convertRGBToColor produces. One with alpha keeps its own text, which qcolorOf needs to
    // recognize the alpha.
    if (!GColor::hasAlpha(color)) {
        setColor(value);
        return;
    }
    {
        Guard guard(lock_);
        colorInt_ = value;
        colorText_ = color;
    }
    repaint();
}

void GObject::setFillColor(int r, int g, int b) {
    GColor::convertRGBToColor(r, g, b);  // checks the components
    setFillColor(r * 65536 + g * 256 + b);
}

void GObject::setFillColor(int rgb) {
    const std::string text = GColor::convertRGBToColor(rgb);
    {
        Guard guard(lock_);
        fillColorInt_ = rgb;
        fillColorText_ = text;
    }
    repaint();
}

void GObject::setFillColor(const std::string& color) {
    const int value = GColor::convertColorToRGB(color);
    std::string text = color;
    // An empty text is kept as it is, because toString leaves out an empty fill color.
    if (!color.empty() && !GColor::hasAlpha(color)) {
        text = GColor::convertRGBToColor(value);
    }
    {
        Guard guard(lock_);
        fillColorInt_ = value;
        fillColorText_ = text;
        // The text also switches filling: an empty one turns it off, any other turns it on.
        filled_ = !color.empty();
    }
    repaint();
}

void GObject::setForeground(int r, int g, int b) {
    setColor(r, g, b);
}

void GObject::setForeground(int rgb) {
    setColor(rgb);
}

void GObject::setForeground(const std::string& color) {
    setColor(color);
}

void GObject::setFilled(bool filled) {
    {
        Guard guard(lock_);
        filled_ = filled;
    }
    repaint();
}

void GObject::setVisible(bool visible) {
    {
        Guard guard(lock_);
        visible_ = visible;
    }
    repaint();
}

void GObject::setLineWidth(double lineWidth) {
    {
        Guard guard(lock_);
        lineWidth_ = lineWidth;
    }
    repaint();
}

void GObject::setLineStyle(int lineStyle) {
    {
        Guard guard(lock_);
        lineStyle_ = lineStyle;
    }
    repaint();
}

// Only the text form is kept; preparePainter makes a QFont from it again.
void GObject::setFont(const QFont& font) {
    setFont(GFont::toFontString(font));
}

void GObject::setFont(const std::string& font) {
    {
        Guard guard(lock_);
        fontText_ = font;
    }
    repaint();
}

void GObject::setOpacity(double opacity) {
    // Checked before locking, so a value outside 0 to 1 leaves the old opacity in place.
    checkRange("GObject::setOpacity", "value", opacity, 0, 1);
    {
        Guard guard(lock_);
        opacity_ = opacity;
    }
    repaint();
}

// ---- parent and repaint ----------------------------------------------------------

GCompound* GObject::getParent() const {
    Guard guard(lock_);
    return parent_;
}

void GObject::setParent(GCompound* parent) {
    Guard guard(lock_);
    parent_ = parent;
}

// Must be called with lock_ released, because it takes the locks of the compounds above, one at a
// time. An object without a parent has nothing to repaint it, so the call ends at once; adding it
// to a compound later does not replay the request.
void GObject::repaint() {
    GCompound* top = getParent();
    if (top == nullptr) {
        return;
    }
    // Climbs to the outermost compound, the one without a parent. For an object in a group inside
    // a window's compound, the group is passed over and the window's compound gets the request.
    for (GCompound* up = top->getParent(); up != nullptr; up = up->getParent()) {
        top = up;
    }
    top->conditionalRepaint();
}

// ---- painting and string form ------------------------------------------------------

void GObject::preparePainter(QPainter* painter) {
    Guard guard(lock_);
    pen_.setColor(qcolorOf(colorText_, colorInt_));
    // The fraction is dropped: 2.9 paints as 2, and 0.5 becomes 0, which Qt draws as a one-pixel
    // cosmetic pen.
    pen_.setWidth(static_cast<int>(lineWidth_));
    pen_.setStyle(penStyleOf(lineStyle_));
    painter->setPen(pen_);

    // Remembers the painter's font from the first painting, so an object whose font text is empty
    // keeps using that one.
    if (!defaultFont_) {
        defaultFont_ = painter->font();
    }
    if (fontText_.empty()) {
        painter->setFont(*defaultFont_);
    } else {
        // The QFont is rebuilt only when the text has changed since the last painting, which saves
        // converting it on every repaint.
        if (paintFontText_ != fontText_) {
            paintFont_ = GFont::toQFont(fontText_);
            paintFontText_ = fontText_;
        }
        painter->setFont(paintFont_);
    }

    if (filled_) {
        brush_.setColor(qcolorOf(fillColorText_, fillColorInt_));
        painter->setBrush(brush_);
    } else {
        painter->setBrush(defaultBrush_);
    }

    painter->setOpacity(opacity_);
    if (transformed_) {
        // The true combines the transform with the painter's current one instead of replacing it,
        // so a transform set up by a container still applies.
        painter->setTransform(transform_, true);
    }
}

std::string GObject::toStringDetails() const {
    return "";
}

// Prints the base fields, then only those style values that are set or differ from the plain case,
// then the subclass's details. The size comes from the fields, not from getWidth and getHeight, so
// a GLine shows w and h as 0 and adds its end point through toStringDetails.
std::string GObject::toString() const {
    Guard guard(lock_);
    std::string text = getType() + "(x=" + fixed6(x_) + ",y=" + fixed6(y_) +
                       ",w=" + fixed6(width_) + ",h=" + fixed6(height_);
    if (lineWidth_ > 1) {
        text += ",lineWidth=" + fixed6(lineWidth_);
    }
    if (!colorText_.empty()) {
        text += ",color=" + colorText_;
    }
    if (!fillColorText_.empty()) {
        text += ",fillColor=" + fillColorText_;
    }
    if (!fontText_.empty()) {
        text += ",font=" + fontText_;
    }
    if (!visible_) {
        text += ",visible=false";
    }
    // Called with lock_ held; overrides such as GLine's take the same lock again on this thread.
    const std::string details = toStringDetails();
    if (!details.empty()) {
        text += "," + details;
    }
    return text + ")";
}
