/*
 * Implements a drawing surface that hands its work to another surface, forwardTarget_. Drawing,
 * pixel access, repainting and setters go through target(), which calls ensureForwardTarget first,
 * so the earliest such call can bring the target into being. The style getters and isAutoRepaint
 * read the pointer as it stands and answer from the inherited fields while it is null. Arguments
 * and results pass through unchanged, so checking them is left to the target.
 */
#include "graphics/gforwarddrawingsurface.h"

#include "graphics/gobject.h"

// Does not delete forwardTarget_, a raw pointer: its lifetime has to be managed by the code that
// sets it.
GForwardDrawingSurface::~GForwardDrawingSurface() = default;

// The callers dereference the result without a test, so ensureForwardTarget must leave
// forwardTarget_ non-null. It runs before each forwarded operation, so it must cope with being
// called again once the target exists, and the pointer must be read after it, not before.
GDrawingSurface* GForwardDrawingSurface::target() {
    ensureForwardTarget();
    return forwardTarget_;
}

// Clearing a surface that has not been used yet still calls for a target.
void GForwardDrawingSurface::clear() {
    target()->clear();
}

// The pointer is passed on untested, so a null shape is the target's to handle.
void GForwardDrawingSurface::draw(GObject* gobj) {
    target()->draw(gobj);
}

void GForwardDrawingSurface::draw(GObject& gobj) {
    target()->draw(gobj);
}

// The location travels with the call instead of being set on the shape here, so moving and
// painting both happen in the target.
void GForwardDrawingSurface::draw(GObject* gobj, double x, double y) {
    target()->draw(gobj, x, y);
}

void GForwardDrawingSurface::draw(GObject& gobj, double x, double y) {
    target()->draw(gobj, x, y);
}

void GForwardDrawingSurface::drawArc(double x, double y, double width, double height, double start,
                                     double sweep) {
    target()->drawArc(x, y, width, height, start, sweep);
}

// The defaults for x and y belong to the declaration and are filled in at the call, so both values
// are explicit by the time they arrive here.
void GForwardDrawingSurface::drawImage(const std::string& filename, double x, double y) {
    target()->drawImage(filename, x, y);
}

// Each overload forwards to the same overload of the target. If one were left out, the base
// version would run on this object, whose own color and line fields the setters below do not
// update.
void GForwardDrawingSurface::drawLine(const GPoint& p0, const GPoint& p1) {
    target()->drawLine(p0, p1);
}

void GForwardDrawingSurface::drawLine(double x0, double y0, double x1, double y1) {
    target()->drawLine(x0, y0, x1, y1);
}

void GForwardDrawingSurface::drawOval(const GRectangle& bounds) {
    target()->drawOval(bounds);
}

void GForwardDrawingSurface::drawOval(double x, double y, double width, double height) {
    target()->drawOval(x, y, width, height);
}

// The end point is the one the target computes: from (5, 5) with r = 10 and theta = 0 it is (15,
// 5).
GPoint GForwardDrawingSurface::drawPolarLine(const GPoint& p0, double r, double theta) {
    return target()->drawPolarLine(p0, r, theta);
}

GPoint GForwardDrawingSurface::drawPolarLine(double x0, double y0, double r, double theta) {
    return target()->drawPolarLine(x0, y0, r, theta);
}

void GForwardDrawingSurface::drawPixel(double x, double y) {
    target()->drawPixel(x, y);
}

// The color goes along as an argument, with no setColor call here, so this class does not disturb
// the target's current color.
void GForwardDrawingSurface::drawPixel(double x, double y, int color) {
    target()->drawPixel(x, y, color);
}

void GForwardDrawingSurface::drawPixel(double x, double y, const std::string& color) {
    target()->drawPixel(x, y, color);
}

void GForwardDrawingSurface::drawPolygon(const Vector<GPoint>& vertices) {
    target()->drawPolygon(vertices);
}

// An initializer_list refers to the caller's elements without owning them. They last for the
// duration of this call, so passing the list on is fine, but storing it would not be.
void GForwardDrawingSurface::drawPolygon(std::initializer_list<GPoint> vertices) {
    target()->drawPolygon(vertices);
}

void GForwardDrawingSurface::drawRect(const GRectangle& bounds) {
    target()->drawRect(bounds);
}

void GForwardDrawingSurface::drawRect(double x, double y, double width, double height) {
    target()->drawRect(x, y, width, height);
}

void GForwardDrawingSurface::drawString(const std::string& text, double x, double y) {
    target()->drawString(text, x, y);
}

void GForwardDrawingSurface::fillArc(double x, double y, double width, double height, double start,
                                     double sweep) {
    target()->fillArc(x, y, width, height, start, sweep);
}

void GForwardDrawingSurface::fillOval(const GRectangle& bounds) {
    target()->fillOval(bounds);
}

void GForwardDrawingSurface::fillOval(double x, double y, double width, double height) {
    target()->fillOval(x, y, width, height);
}

// The fill color used is the one held by the target, since setFillColor and setColor below store
// it there.
void GForwardDrawingSurface::fillPolygon(const Vector<GPoint>& vertices) {
    target()->fillPolygon(vertices);
}

void GForwardDrawingSurface::fillPolygon(std::initializer_list<GPoint> vertices) {
    target()->fillPolygon(vertices);
}

void GForwardDrawingSurface::fillRect(const GRectangle& bounds) {
    target()->fillRect(bounds);
}

void GForwardDrawingSurface::fillRect(double x, double y, double width, double height) {
    target()->fillRect(x, y, width, height);
}

// Asking for a style does not create the target. Until there is one, the answer is the inherited
// field, which starts at -1 for the background.
int GForwardDrawingSurface::getBackgroundInt() const {
    return forwardTarget_ != nullptr ? forwardTarget_->getBackgroundInt() : backgroundColorInt_;
}

int GForwardDrawingSurface::getColorInt() const {
    return forwardTarget_ != nullptr ? forwardTarget_->getColorInt() : colorInt_;
}

int GForwardDrawingSurface::getFillColorInt() const {
    return forwardTarget_ != nullptr ? forwardTarget_->getFillColorInt() : fillColorInt_;
}

// There is no separate foreground field, so the fallback is the drawing color, the same one
// getColorInt uses.
int GForwardDrawingSurface::getForegroundInt() const {
    return forwardTarget_ != nullptr ? forwardTarget_->getForegroundInt() : colorInt_;
}

// Before a target exists this gives the initial style 1, and getLineWidth gives 1.0, unless other
// code has changed the fields.
int GForwardDrawingSurface::getLineStyle() const {
    return forwardTarget_ != nullptr ? forwardTarget_->getLineStyle() : lineStyle_;
}

double GForwardDrawingSurface::getLineWidth() const {
    return forwardTarget_ != nullptr ? forwardTarget_->getLineWidth() : lineWidth_;
}

// Although const, this can set forwardTarget_ through target(), so unlike the style getters it may
// have a lasting effect on this object.
int GForwardDrawingSurface::getPixel(double x, double y) const {
    // Reading pixels needs the target: create it as any other operation would.
    return const_cast<GForwardDrawingSurface*>(this)->target()->getPixel(x, y);
}

int GForwardDrawingSurface::getPixelARGB(double x, double y) const {
    // Reading pixels needs the target: create it as any other operation would.
    return const_cast<GForwardDrawingSurface*>(this)->target()->getPixelARGB(x, y);
}

Grid<int> GForwardDrawingSurface::getPixels() const {
    // Reading pixels needs the target: create it as any other operation would.
    return const_cast<GForwardDrawingSurface*>(this)->target()->getPixels();
}

Grid<int> GForwardDrawingSurface::getPixelsARGB() const {
    // Reading pixels needs the target: create it as any other operation would.
    return const_cast<GForwardDrawingSurface*>(this)->target()->getPixelsARGB();
}

bool GForwardDrawingSurface::isAutoRepaint() const {
    return forwardTarget_ != nullptr ? forwardTarget_->isAutoRepaint() : autoRepaint_;
}

// The flag is stored in the target and autoRepaint_ here stays as it was. isAutoRepaint still
// agrees, because after this call a target exists and is asked first.
void GForwardDrawingSurface::setAutoRepaint(bool autoRepaint) {
    target()->setAutoRepaint(autoRepaint);
}

void GForwardDrawingSurface::repaint() {
    target()->repaint();
}

void GForwardDrawingSurface::repaintRegion(double x, double y, double width, double height) {
    target()->repaintRegion(x, y, width, height);
}

void GForwardDrawingSurface::repaintRegion(const GRectangle& bounds) {
    target()->repaintRegion(bounds);
}

// The decision whether to repaint belongs to the target, which holds the flag set by
// setAutoRepaint. Testing autoRepaint_ here would read a value that the setter does not change.
void GForwardDrawingSurface::conditionalRepaint() {
    target()->conditionalRepaint();
}

void GForwardDrawingSurface::conditionalRepaintRegion(double x, double y, double width,
                                                      double height) {
    target()->conditionalRepaintRegion(x, y, width, height);
}

void GForwardDrawingSurface::conditionalRepaintRegion(const GRectangle& bounds) {
    target()->conditionalRepaintRegion(bounds);
}

void GForwardDrawingSurface::setBackground(int color) {
    target()->setBackground(color);
}

void GForwardDrawingSurface::setBackground(const std::string& color) {
    target()->setBackground(color);
}

// The inherited color_ and colorInt_ are not updated. Code in this class or below it should use
// the getters, not these fields, once a target exists.
void GForwardDrawingSurface::setColor(int color) {
    target()->setColor(color);
}

void GForwardDrawingSurface::setColor(const std::string& color) {
    target()->setColor(color);
}

void GForwardDrawingSurface::setFillColor(int color) {
    target()->setFillColor(color);
}

void GForwardDrawingSurface::setFillColor(const std::string& color) {
    target()->setFillColor(color);
}

void GForwardDrawingSurface::setFont(const QFont& font) {
    target()->setFont(font);
}

void GForwardDrawingSurface::setFont(const std::string& font) {
    target()->setFont(font);
}

void GForwardDrawingSurface::setForeground(int color) {
    target()->setForeground(color);
}

void GForwardDrawingSurface::setForeground(const std::string& color) {
    target()->setForeground(color);
}

void GForwardDrawingSurface::setLineStyle(int lineStyle) {
    target()->setLineStyle(lineStyle);
}

void GForwardDrawingSurface::setLineWidth(double lineWidth) {
    target()->setLineWidth(lineWidth);
}

void GForwardDrawingSurface::setPixel(double x, double y, int rgb) {
    target()->setPixel(x, y, rgb);
}

// The components are passed on separately, so packing them into one int is the target's work.
void GForwardDrawingSurface::setPixel(double x, double y, int r, int g, int b) {
    target()->setPixel(x, y, r, g, b);
}

void GForwardDrawingSurface::setPixelARGB(double x, double y, int argb) {
    target()->setPixelARGB(x, y, argb);
}

// Alpha comes first, then red, green and blue. All four are ints, so a mistaken order compiles
// without complaint.
void GForwardDrawingSurface::setPixelARGB(double x, double y, int a, int r, int g, int b) {
    target()->setPixelARGB(x, y, a, r, g, b);
}

// The grid's size is not compared with the surface here; the grid goes to the target as it is.
void GForwardDrawingSurface::setPixels(const Grid<int>& pixels) {
    target()->setPixels(pixels);
}

void GForwardDrawingSurface::setPixelsARGB(const Grid<int>& pixelsARGB) {
    target()->setPixelsARGB(pixelsARGB);
}

// The text getters follow the same rule as the int ones. Their fallback strings have no initial
// value in the class, so they start out empty, while the int fields start with numbers.
std::string GForwardDrawingSurface::getBackground() const {
    return forwardTarget_ != nullptr ? forwardTarget_->getBackground() : backgroundColor_;
}

std::string GForwardDrawingSurface::getColor() const {
    return forwardTarget_ != nullptr ? forwardTarget_->getColor() : color_;
}

std::string GForwardDrawingSurface::getFillColor() const {
    return forwardTarget_ != nullptr ? forwardTarget_->getFillColor() : fillColor_;
}

std::string GForwardDrawingSurface::getFont() const {
    return forwardTarget_ != nullptr ? forwardTarget_->getFont() : font_;
}

// Falls back to color_, matching getForegroundInt, so the text and the int describe the same
// setting.
std::string GForwardDrawingSurface::getForeground() const {
    return forwardTarget_ != nullptr ? forwardTarget_->getForeground() : color_;
}
