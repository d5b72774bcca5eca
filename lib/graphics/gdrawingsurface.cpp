/*
 * Turns drawing calls into short-lived shapes that carry the surface's current color, fill, font
 * and line settings. Each draw or fill method builds a shape on the stack, has initializeGObject
 * apply the settings, and passes it to the draw overload that takes only a pointer. Pixel calls
 * skip the shapes and go to setPixel or setPixelARGB. Colors are held as a text and an integer
 * that the setters update together, and setting the main color resets the fill color as well.
 */
#include "graphics/gdrawingsurface.h"

#include <cmath>

#include "graphics/garc.h"
#include "graphics/gcolor.h"
#include "graphics/gfont.h"
#include "graphics/gimage.h"
#include "graphics/gline.h"
#include "graphics/gobject.h"
#include "graphics/goval.h"
#include "graphics/gpolygon.h"
#include "graphics/grect.h"
#include "graphics/gtext.h"
#include "system/argcheck.h"

namespace {

const double kPi = 3.14159265358979323846;

// Vertices are added in the order given, which is the order the polygon's outline follows.
void addVertices(GPolygon& polygon, const Vector<GPoint>& vertices) {
    for (const GPoint& vertex : vertices) {
        polygon.addVertex(vertex);
    }
}

}  // namespace

GDrawingSurface::~GDrawingSurface() = default;

// Settings are read at the moment of the call, so later changes to the surface affect only shapes
// drawn afterwards.
void GDrawingSurface::initializeGObject(GObject& gobj, bool filled) const {
    // A surface whose colors were never set draws in the shapes' own default,
    // opaque black, rather than in the "no color" of an empty text.
    const std::string color = getColor();
    if (!color.empty()) {
        gobj.setColor(color);
    }
    if (filled) {
        // An explicit fill color wins and the main color stands in when the fill text is empty:
        // after setColor("red") and setFillColor(""), filled shapes are red. With both empty the
        // shape keeps its own fill color but is still marked as filled.
        const std::string fill = getFillColor().empty() ? color : getFillColor();
        if (!fill.empty()) {
            gobj.setFillColor(fill);
        }
        gobj.setFilled(true);
    }
    // An empty font text means none was chosen, so the shape's own font is left alone.
    const std::string font = getFont();
    if (!font.empty()) {
        gobj.setFont(font);
    }
    gobj.setLineStyle(getLineStyle());
    gobj.setLineWidth(getLineWidth());
}

void GDrawingSurface::draw(GObject& gobj) {
    draw(&gobj);
}

// The shape is moved for good, not just for this drawing, and keeps its own colors and pen because
// initializeGObject is not applied to it. The null check has to come before the first use of the
// pointer.
void GDrawingSurface::draw(GObject* gobj, double x, double y) {
    checkNonNull("GDrawingSurface::draw", gobj);
    gobj->setLocation(x, y);
    draw(gobj);
}

void GDrawingSurface::draw(GObject& gobj, double x, double y) {
    gobj.setLocation(x, y);
    draw(&gobj);
}

// The arc is destroyed when this method returns, so draw must finish with the pointer during the
// call and must not keep it. The same holds for the other shapes built here.
void GDrawingSurface::drawArc(double x, double y, double width, double height, double start,
                              double sweep) {
    GArc arc(x, y, width, height, start, sweep);
    initializeGObject(arc);
    draw(&arc);
}

void GDrawingSurface::drawImage(const std::string& filename, double x, double y) {
    GImage image(filename, x, y);
    initializeGObject(image);
    draw(&image);
}

void GDrawingSurface::drawLine(const GPoint& p0, const GPoint& p1) {
    drawLine(p0.getX(), p0.getY(), p1.getX(), p1.getY());
}

void GDrawingSurface::drawLine(double x0, double y0, double x1, double y1) {
    GLine line(x0, y0, x1, y1);
    initializeGObject(line);
    draw(&line);
}

void GDrawingSurface::drawOval(const GRectangle& bounds) {
    drawOval(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
}

void GDrawingSurface::drawOval(double x, double y, double width, double height) {
    GOval oval(x, y, width, height);
    initializeGObject(oval);
    draw(&oval);
}

GPoint GDrawingSurface::drawPolarLine(const GPoint& p0, double r, double theta) {
    return drawPolarLine(p0.getX(), p0.getY(), r, theta);
}

// The angle is in degrees, counterclockwise from the positive x axis. Because y grows downward,
// the sine is subtracted: from (100, 100) with r 50 and theta 90 the line ends at about (100, 50).
// Returning the end point lets a caller start the next line there.
GPoint GDrawingSurface::drawPolarLine(double x0, double y0, double r, double theta) {
    const double radians = theta * kPi / 180;
    const double x1 = x0 + r * std::cos(radians);
    const double y1 = y0 - r * std::sin(radians);
    drawLine(x0, y0, x1, y1);
    return GPoint(x1, y1);
}

void GDrawingSurface::drawPixel(double x, double y) {
    setPixel(x, y, getColorInt());
}

void GDrawingSurface::drawPixel(double x, double y, int color) {
    setPixel(x, y, color);
}

void GDrawingSurface::drawPixel(double x, double y, const std::string& color) {
    // The text is converted first, so a bad color raises before any pixel is touched. "#80FF0000"
    // then goes to setPixelARGB with its alpha, while "red" goes to setPixel as 0xFF0000.
    const int value = GColor::convertColorToRGB(color);
    if (GColor::hasAlpha(color)) {
        setPixelARGB(x, y, value);
    } else {
        setPixel(x, y, value);
    }
}

void GDrawingSurface::drawPolygon(const Vector<GPoint>& vertices) {
    GPolygon polygon;
    addVertices(polygon, vertices);
    initializeGObject(polygon);
    draw(&polygon);
}

void GDrawingSurface::drawPolygon(std::initializer_list<GPoint> vertices) {
    drawPolygon(Vector<GPoint>(vertices));
}

void GDrawingSurface::drawRect(const GRectangle& bounds) {
    drawRect(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
}

void GDrawingSurface::drawRect(double x, double y, double width, double height) {
    GRect rect(x, y, width, height);
    initializeGObject(rect);
    draw(&rect);
}

void GDrawingSurface::drawString(const std::string& text, double x, double y) {
    GText label(text, x, y);
    initializeGObject(label);
    draw(&label);
}

void GDrawingSurface::fillArc(double x, double y, double width, double height, double start,
                              double sweep) {
    // The fill methods differ from their draw counterparts only in the true passed to
    // initializeGObject, which adds the fill color and the filled flag.
    GArc arc(x, y, width, height, start, sweep);
    initializeGObject(arc, true);
    draw(&arc);
}

void GDrawingSurface::fillOval(const GRectangle& bounds) {
    fillOval(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
}

void GDrawingSurface::fillOval(double x, double y, double width, double height) {
    GOval oval(x, y, width, height);
    initializeGObject(oval, true);
    draw(&oval);
}

void GDrawingSurface::fillPolygon(const Vector<GPoint>& vertices) {
    GPolygon polygon;
    addVertices(polygon, vertices);
    initializeGObject(polygon, true);
    draw(&polygon);
}

void GDrawingSurface::fillPolygon(std::initializer_list<GPoint> vertices) {
    fillPolygon(Vector<GPoint>(vertices));
}

void GDrawingSurface::fillRect(const GRectangle& bounds) {
    fillRect(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
}

void GDrawingSurface::fillRect(double x, double y, double width, double height) {
    GRect rect(x, y, width, height);
    initializeGObject(rect, true);
    draw(&rect);
}

// The text comes back as it was given to the string setter; after the integer setter it is a color
// name or "#" with six upper-case digits.
std::string GDrawingSurface::getBackground() const {
    return backgroundColor_;
}

int GDrawingSurface::getBackgroundInt() const {
    return backgroundColorInt_;
}

std::string GDrawingSurface::getColor() const {
    return color_;
}

int GDrawingSurface::getColorInt() const {
    return colorInt_;
}

std::string GDrawingSurface::getFillColor() const {
    return fillColor_;
}

int GDrawingSurface::getFillColorInt() const {
    return fillColorInt_;
}

std::string GDrawingSurface::getFont() const {
    return font_;
}

// Foreground is another name for the main color and has no storage of its own.
std::string GDrawingSurface::getForeground() const {
    return getColor();
}

int GDrawingSurface::getForegroundInt() const {
    return getColorInt();
}

int GDrawingSurface::getLineStyle() const {
    return lineStyle_;
}

double GDrawingSurface::getLineWidth() const {
    return lineWidth_;
}

bool GDrawingSurface::isAutoRepaint() const {
    return autoRepaint_;
}

void GDrawingSurface::setAutoRepaint(bool autoRepaint) {
    autoRepaint_ = autoRepaint;
}

void GDrawingSurface::repaintRegion(const GRectangle& bounds) {
    repaintRegion(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
}

// The conditional forms are the ones that respect auto-repaint; repaint and repaintRegion are
// called from here only when it is on.
void GDrawingSurface::conditionalRepaint() {
    if (isAutoRepaint()) {
        repaint();
    }
}

void GDrawingSurface::conditionalRepaintRegion(double x, double y, double width, double height) {
    if (isAutoRepaint()) {
        repaintRegion(x, y, width, height);
    }
}

void GDrawingSurface::conditionalRepaintRegion(const GRectangle& bounds) {
    conditionalRepaintRegion(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
}

void GDrawingSurface::setBackground(int color) {
    // The text form drops alpha bits while the integer is stored unchanged: 0x80FF0000 is kept as
    // it is, but its text is "red".
    backgroundColor_ = GColor::convertRGBToColor(color);
    backgroundColorInt_ = color;
}

void GDrawingSurface::setBackground(const std::string& color) {
    // Converting before storing the text means a bad color raises with both background fields
    // still unchanged.
    backgroundColorInt_ = GColor::convertColorToRGB(color);
    backgroundColor_ = color;
}

// The fill color follows the main color, so a separate fill must be set afterwards:
// setFillColor("red") and then setColor("blue") leaves both blue.
void GDrawingSurface::setColor(int color) {
    color_ = GColor::convertRGBToColor(color);
    colorInt_ = color;
    fillColor_ = color_;
    fillColorInt_ = color;
}

void GDrawingSurface::setColor(const std::string& color) {
    // Parsed once into a local so that an illegal text raises before any of the four fields
    // changes, keeping texts and integers in step.
    const int value = GColor::convertColorToRGB(color);
    color_ = color;
    colorInt_ = value;
    fillColor_ = color;
    fillColorInt_ = value;
}

// Leaves the main color alone, so outlines and fills can differ until the next setColor.
void GDrawingSurface::setFillColor(int color) {
    fillColor_ = GColor::convertRGBToColor(color);
    fillColorInt_ = color;
}

void GDrawingSurface::setFillColor(const std::string& color) {
    // An empty text is accepted and stored with -1; initializeGObject then falls back to the main
    // color.
    fillColorInt_ = GColor::convertColorToRGB(color);
    fillColor_ = color;
}

void GDrawingSurface::setFont(const QFont& font) {
    // Fonts are held only as text, so a QFont is reduced to that form and takes the same path.
    setFont(GFont::toFontString(font));
}

void GDrawingSurface::setFont(const std::string& font) {
    font_ = font;
}

void GDrawingSurface::setForeground(int color) {
    // Going through setColor also resets the fill color.
    setColor(color);
}

void GDrawingSurface::setForeground(const std::string& color) {
    setColor(color);
}

void GDrawingSurface::setLineStyle(int lineStyle) {
    lineStyle_ = lineStyle;
}

void GDrawingSurface::setLineWidth(double lineWidth) {
    lineWidth_ = lineWidth;
}

void GDrawingSurface::setPixel(double x, double y, int r, int g, int b) {
    // packRGB raises for a component outside 0-255, so an out-of-range value cannot spill into a
    // neighboring one.
    setPixel(x, y, GColor::packRGB(r, g, b));
}

void GDrawingSurface::setPixelARGB(double x, double y, int a, int r, int g, int b) {
    // The trip through text supplies the range check and packs alpha on top: 128, 255, 0, 0
    // becomes "#80FF0000" and then the bits 0x80FF0000. Eight digits are always written, so a zero
    // alpha keeps its place.
    setPixelARGB(x, y, GColor::convertColorToRGB(GColor::convertARGBToColor(a, r, g, b)));
}
