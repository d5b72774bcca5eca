// GDrawingSurface: the drawing interface shared by the canvas and the window. The
// drawing primitives (drawLine, fillOval, drawString ...) paint permanently into a
// background image, with the surface's current color, fill color, font, line width
// and line style; shapes added to a canvas stay in its shape list and are repainted.
//
//     window.setColor("red");
//     window.fillOval(10, 10, 40, 40);        // painted into the image, not kept
//     window.setAutoRepaint(false);            // many changes, then one repaint
//     ... window.add(shape) many times ...
//     window.repaint();
//
// Colors are texts ("red", "#FFCF60", "#80FF0000") or packed ints (0xRRGGBB);
// fonts are font strings ("Monospace-BOLD-20").
#pragma once

#include <QFont>
#include <initializer_list>
#include <string>

#include "collections/grid.h"
#include "collections/vector.h"
#include "graphics/gpoint.h"
#include "graphics/grectangle.h"

class GObject;

class GDrawingSurface {
  public:
    virtual ~GDrawingSurface();

    // Removes every shape and resets every pixel to the background.
    virtual void clear() = 0;

    // Paints the shape into the background image; the shape is not kept. The
    // forms with a location first move the shape there (it keeps the location).
    virtual void draw(GObject* gobj) = 0;
    virtual void draw(GObject& gobj);
    virtual void draw(GObject* gobj, double x, double y);
    virtual void draw(GObject& gobj, double x, double y);

    virtual void drawArc(double x, double y, double width, double height, double start,
                         double sweep);
    virtual void drawImage(const std::string& filename, double x = 0, double y = 0);
    virtual void drawLine(const GPoint& p0, const GPoint& p1);
    virtual void drawLine(double x0, double y0, double x1, double y1);
    virtual void drawOval(const GRectangle& bounds);
    virtual void drawOval(double x, double y, double width, double height);
    // The line from (x0, y0) of length r at theta degrees counter-clockwise from
    // the 3 o'clock direction; returns its end point.
    virtual GPoint drawPolarLine(const GPoint& p0, double r, double theta);
    virtual GPoint drawPolarLine(double x0, double y0, double r, double theta);
    // Sets one pixel, in the current color or the given one.
    virtual void drawPixel(double x, double y);
    virtual void drawPixel(double x, double y, int color);
    virtual void drawPixel(double x, double y, const std::string& color);
    virtual void drawPolygon(const Vector<GPoint>& vertices);
    virtual void drawPolygon(std::initializer_list<GPoint> vertices);
    virtual void drawRect(const GRectangle& bounds);
    virtual void drawRect(double x, double y, double width, double height);
    // The text with its baseline starting at (x, y).
    virtual void drawString(const std::string& text, double x, double y);

    virtual void fillArc(double x, double y, double width, double height, double start,
                         double sweep);
    virtual void fillOval(const GRectangle& bounds);
    virtual void fillOval(double x, double y, double width, double height);
    virtual void fillPolygon(const Vector<GPoint>& vertices);
    virtual void fillPolygon(std::initializer_list<GPoint> vertices);
    virtual void fillRect(const GRectangle& bounds);
    virtual void fillRect(double x, double y, double width, double height);

    virtual std::string getBackground() const;
    virtual int getBackgroundInt() const;
    virtual std::string getColor() const;
    virtual int getColorInt() const;
    virtual std::string getFillColor() const;
    virtual int getFillColorInt() const;
    virtual std::string getFont() const;
    virtual std::string getForeground() const;
    virtual int getForegroundInt() const;
    virtual int getLineStyle() const;
    virtual double getLineWidth() const;

    // The pixel's RGB value (alpha removed), or its ARGB value. Raise for a point
    // outside the surface.
    virtual int getPixel(double x, double y) const = 0;
    virtual int getPixelARGB(double x, double y) const = 0;
    // Every pixel, indexed by row then column.
    virtual Grid<int> getPixels() const = 0;
    virtual Grid<int> getPixelsARGB() const = 0;

    virtual bool isAutoRepaint() const;
    virtual void setAutoRepaint(bool autoRepaint);

    virtual void repaint() = 0;
    virtual void repaintRegion(double x, double y, double width, double height) = 0;
    virtual void repaintRegion(const GRectangle& bounds);
    // repaint / repaintRegion, only while auto-repaint is on.
    virtual void conditionalRepaint();
    virtual void conditionalRepaintRegion(double x, double y, double width, double height);
    virtual void conditionalRepaintRegion(const GRectangle& bounds);

    virtual void setBackground(int color);
    virtual void setBackground(const std::string& color);
    // Sets the drawing color and the fill color together.
    virtual void setColor(int color);
    virtual void setColor(const std::string& color);
    virtual void setFillColor(int color);
    virtual void setFillColor(const std::string& color);
    virtual void setFont(const QFont& font);
    virtual void setFont(const std::string& font);
    virtual void setForeground(int color);
    virtual void setForeground(const std::string& color);
    virtual void setLineStyle(int lineStyle);
    virtual void setLineWidth(double lineWidth);

    // Sets one pixel; raise for a point outside the surface.
    virtual void setPixel(double x, double y, int rgb) = 0;
    virtual void setPixel(double x, double y, int r, int g, int b);
    virtual void setPixelARGB(double x, double y, int argb) = 0;
    virtual void setPixelARGB(double x, double y, int a, int r, int g, int b);
    // Every pixel from a grid of the surface's size, indexed by row then column.
    virtual void setPixels(const Grid<int>& pixels) = 0;
    virtual void setPixelsARGB(const Grid<int>& pixelsARGB) = 0;

  protected:
    GDrawingSurface() = default;

    // Gives a temporary shape of a drawing primitive the surface's current style.
    virtual void initializeGObject(GObject& gobj, bool filled = false) const;

    GDrawingSurface* forwardTarget_ = nullptr;
    std::string backgroundColor_;
    std::string color_;
    std::string fillColor_;
    std::string font_;
    int backgroundColorInt_ = -1;
    int colorInt_ = 0;
    int fillColorInt_ = 0;
    int lineStyle_ = 1;
    double lineWidth_ = 1.0;
    bool autoRepaint_ = true;
};
