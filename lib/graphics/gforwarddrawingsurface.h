// GForwardDrawingSurface: a drawing surface that forwards every operation to a
// target surface, which its owner creates on demand in ensureForwardTarget. The
// window is one, with its canvas as the target, so drawing on a window draws on its
// canvas. Getters answer from the target once it exists, from the surface's own
// fields before.
//
//     class MyWindow : public virtual GForwardDrawingSurface {
//         void ensureForwardTarget() override { if (!canvas) setForwardTarget(makeCanvas()); }
//     };
#pragma once

#include "graphics/gdrawingsurface.h"

class GForwardDrawingSurface : public virtual GDrawingSurface {
  public:
    ~GForwardDrawingSurface() override;

    void clear() override;
    void draw(GObject* gobj) override;
    void draw(GObject& gobj) override;
    void draw(GObject* gobj, double x, double y) override;
    void draw(GObject& gobj, double x, double y) override;

    void drawArc(double x, double y, double width, double height, double start,
                 double sweep) override;
    void drawImage(const std::string& filename, double x = 0, double y = 0) override;
    void drawLine(const GPoint& p0, const GPoint& p1) override;
    void drawLine(double x0, double y0, double x1, double y1) override;
    void drawOval(const GRectangle& bounds) override;
    void drawOval(double x, double y, double width, double height) override;
    GPoint drawPolarLine(const GPoint& p0, double r, double theta) override;
    GPoint drawPolarLine(double x0, double y0, double r, double theta) override;
    void drawPixel(double x, double y) override;
    void drawPixel(double x, double y, int color) override;
    void drawPixel(double x, double y, const std::string& color) override;
    void drawPolygon(const Vector<GPoint>& vertices) override;
    void drawPolygon(std::initializer_list<GPoint> vertices) override;
    void drawRect(const GRectangle& bounds) override;
    void drawRect(double x, double y, double width, double height) override;
    void drawString(const std::string& text, double x, double y) override;

    void fillArc(double x, double y, double width, double height, double start,
                 double sweep) override;
    void fillOval(const GRectangle& bounds) override;
    void fillOval(double x, double y, double width, double height) override;
    void fillPolygon(const Vector<GPoint>& vertices) override;
    void fillPolygon(std::initializer_list<GPoint> vertices) override;
    void fillRect(const GRectangle& bounds) override;
    void fillRect(double x, double y, double width, double height) override;

    std::string getBackground() const override;
    int getBackgroundInt() const override;
    std::string getColor() const override;
    int getColorInt() const override;
    std::string getFillColor() const override;
    int getFillColorInt() const override;
    std::string getFont() const override;
    std::string getForeground() const override;
    int getForegroundInt() const override;
    int getLineStyle() const override;
    double getLineWidth() const override;

    int getPixel(double x, double y) const override;
    int getPixelARGB(double x, double y) const override;
    Grid<int> getPixels() const override;
    Grid<int> getPixelsARGB() const override;

    bool isAutoRepaint() const override;
    void setAutoRepaint(bool autoRepaint) override;
    void repaint() override;
    void repaintRegion(double x, double y, double width, double height) override;
    void repaintRegion(const GRectangle& bounds) override;
    void conditionalRepaint() override;
    void conditionalRepaintRegion(double x, double y, double width, double height) override;
    void conditionalRepaintRegion(const GRectangle& bounds) override;

    void setBackground(int color) override;
    void setBackground(const std::string& color) override;
    // Sets both the target's drawing color and its fill color.
    void setColor(int color) override;
    void setColor(const std::string& color) override;
    void setFillColor(int color) override;
    void setFillColor(const std::string& color) override;
    void setFont(const QFont& font) override;
    void setFont(const std::string& font) override;
    void setForeground(int color) override;
    void setForeground(const std::string& color) override;
    void setLineStyle(int lineStyle) override;
    void setLineWidth(double lineWidth) override;

    void setPixel(double x, double y, int rgb) override;
    void setPixel(double x, double y, int r, int g, int b) override;
    void setPixelARGB(double x, double y, int argb) override;
    void setPixelARGB(double x, double y, int a, int r, int g, int b) override;
    void setPixels(const Grid<int>& pixels) override;
    void setPixelsARGB(const Grid<int>& pixelsARGB) override;

  protected:
    GForwardDrawingSurface() = default;

    // Creates the target when it does not exist yet (the owner's job).
    virtual void ensureForwardTarget() = 0;
    // ensureForwardTarget, then the target.
    GDrawingSurface* target();
    // The target when it exists, else null; never creates it.
    GDrawingSurface* existingTarget() const { return forwardTarget_; }
    void setForwardTarget(GDrawingSurface* target) { forwardTarget_ = target; }
};
