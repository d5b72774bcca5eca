// GObject: the base of every drawable shape. A shape has a location, a size, a pen
// (color, width, style), an optional fill color, an opacity, a font text, a
// visibility flag and a 2-D transform; it is drawn when it is added to a canvas or
// window, or to a GCompound that is.
//
//     GOval dot(10, 20, 30, 40);
//     dot.setFilled(true);
//     dot.setFillColor("red");
//     window.add(&dot);     // the window only points to it
//     dot.move(5, 0);       // repaints the window
//
// Threads: setters run on the calling thread and end with a repaint request that is
// carried to the GUI thread; draw runs on the GUI thread. Each shape guards its
// fields with its own lock, so painting never sees a half-written text or vertex
// list. A compound always takes its own lock before a member's, never the reverse.
//
// Ownership: the program owns its shapes. A compound or canvas only points to them
// and never deletes them; a shape destroyed while still a member leaves its compound
// first.
#pragma once

#include <QBrush>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QTransform>
#include <mutex>
#include <optional>
#include <string>

#include "graphics/gdimension.h"
#include "graphics/gpoint.h"
#include "graphics/grectangle.h"

class GCompound;
class QPainter;

class GObject {
  public:
    // Pen styles; any other value paints solid.
    enum LineStyle {
        LINE_NONE = 0,
        LINE_SOLID = 1,
        LINE_DASH = 2,
        LINE_DOT = 3,
        LINE_DASH_DOT = 4,
        LINE_DASH_DOT_DOT = 5,
    };

    // A shape destroyed while still in a compound leaves it first, so the compound
    // never points to a destroyed shape. Each concrete kind leaves in its own
    // destructor, while it is still whole: a compound being painted on the GUI
    // thread finishes painting it before it goes.
    virtual ~GObject();
    GObject(const GObject&) = delete;
    GObject& operator=(const GObject&) = delete;

    // Whether (x, y) lies inside the shape; the base test is the bounds rectangle.
    virtual bool contains(double x, double y) const;
    virtual bool contains(const GPoint& point) const;

    // Paints the shape with painter (on the GUI thread), pen, brush, font, opacity
    // and transform first set from the shape's own fields.
    virtual void draw(QPainter* painter) = 0;

    virtual GPoint getBottomRightLocation() const;
    virtual double getBottomY() const;
    // (x, y, width, height) from the getters; the transform is not applied.
    virtual GRectangle getBounds() const;
    virtual GPoint getCenterLocation() const;
    virtual double getCenterX() const;
    virtual double getCenterY() const;
    // The color as text: a color name, or "#" with six upper-case digits, or the
    // eight-digit "#" form with alpha exactly as it was set.
    virtual std::string getColor() const;
    virtual std::string getFillColor() const;
    virtual double getHeight() const;
    virtual int getLineStyle() const;
    virtual double getLineWidth() const;
    virtual GPoint getLocation() const;
    virtual double getOpacity() const;
    virtual GCompound* getParent() const;
    virtual double getRightX() const;
    virtual GDimension getSize() const;
    virtual std::string getType() const = 0;
    virtual double getWidth() const;
    virtual double getX() const;
    virtual double getY() const;
    virtual bool isFilled() const;
    virtual bool isTransformed() const;
    virtual bool isVisible() const;
    virtual void move(double dx, double dy);
    // Asks the top-most compound above this shape to repaint if its auto-repaint is
    // on; does nothing for a shape without a parent.
    virtual void repaint();
    virtual void resetTransform();
    // Rotates by theta degrees about the canvas origin (the transform is applied to
    // the painter as it stands). After rotate or scale, setSize raises until
    // resetTransform.
    virtual void rotate(double theta);
    virtual void scale(double sf);
    virtual void scale(double sx, double sy);
    virtual void setBounds(double x, double y, double width, double height);
    virtual void setBounds(const GRectangle& bounds);
    virtual void setBottomY(double y);
    virtual void setRightX(double x);
    virtual void setBottomRightLocation(double x, double y);
    virtual void setBottomRightLocation(const GPoint& point);
    virtual void setCenterX(double x);
    virtual void setCenterY(double y);
    virtual void setCenterLocation(double x, double y);
    virtual void setCenterLocation(const GPoint& point);
    // Components are checked 0-255 by GColor.
    virtual void setColor(int r, int g, int b);
    virtual void setColor(int rgb);
    // A name, "#RRGGBB" or "#AARRGGBB"; raises for an unknown name or a bad "#" form.
    virtual void setColor(const std::string& color);
    // The fill color leaves the filled flag alone, except the text form: an empty
    // text turns filling off and any other text turns it on.
    virtual void setFillColor(int r, int g, int b);
    virtual void setFillColor(int rgb);
    virtual void setFillColor(const std::string& color);
    virtual void setFilled(bool filled);
    virtual void setFont(const QFont& font);
    virtual void setFont(const std::string& font);
    virtual void setForeground(int r, int g, int b);
    virtual void setForeground(int rgb);
    virtual void setForeground(const std::string& color);
    virtual void setHeight(double height);
    virtual void setLineStyle(int lineStyle);
    virtual void setLineWidth(double lineWidth);
    virtual void setLocation(double x, double y);
    virtual void setLocation(const GPoint& point);
    // Raises unless 0 <= opacity <= 1.
    virtual void setOpacity(double opacity);
    // Raises "GObject::setSize: Object has been transformed" after rotate or scale.
    virtual void setSize(double width, double height);
    virtual void setSize(const GDimension& size);
    virtual void setVisible(bool visible);
    virtual void setWidth(double width);
    virtual void setX(double x);
    virtual void setY(double y);
    // "GOval(x=10.000000,y=20.000000,w=30.000000,h=40.000000,color=red)" and so on.
    virtual std::string toString() const;

    // The color values that drive painting: RGB, or ARGB for the "#AARRGGBB" form.
    int getColorInt() const;
    int getFillColorInt() const;
    // The font text as set (empty until set).
    std::string getFont() const;

    // The process-wide antialiasing flag used by all painting (default true).
    static void setAntiAliasing(bool value);
    static bool isAntiAliasing();

  protected:
    GObject(double x = 0, double y = 0, double width = 0, double height = 0);

    // Removes this shape from its parent compound, if any; every destructor calls it.
    void detachFromParent();

    // Sets pen, brush, font, opacity and transform of painter from the fields.
    // Every draw calls it first; the transform is combined with the painter's own,
    // so a compound can place its members.
    virtual void preparePainter(QPainter* painter);
    // Draws with the painter prepared: an untransformed shape leaves pen, brush,
    // font and opacity set behind it (every draw sets all four before painting,
    // and a compound restores the painter after its members), which spares a
    // save and restore of the whole painter per shape; a transformed one restores.
    template <typename Paint>
    void paintPrepared(QPainter* painter, Paint&& paint) {
        if (transformed_) {
            painter->save();
            preparePainter(painter);
            paint();
            painter->restore();
        } else {
            preparePainter(painter);
            paint();
        }
    }
    // The kind's extra text for toString (empty: none).
    virtual std::string toStringDetails() const;

    // The size fields, without the getters' overrides.
    double widthField() const;
    double heightField() const;

    using Guard = std::lock_guard<std::recursive_mutex>;
    mutable std::recursive_mutex lock_;

    double x_;
    double y_;
    double width_;
    double height_;
    double lineWidth_ = 1.0;
    double opacity_ = 1.0;
    int lineStyle_ = LINE_SOLID;
    std::string colorText_;
    int colorInt_ = 0;
    std::string fillColorText_;
    int fillColorInt_ = 0;
    std::string fontText_;
    bool filled_ = false;
    bool visible_ = true;
    bool transformed_ = false;
    GCompound* parent_ = nullptr;
    QPen pen_;
    QBrush brush_;
    QTransform transform_;

  private:
    friend class GCompound;
    void setParent(GCompound* parent);

    // Painting state remembered from the first painter this shape was drawn with.
    std::optional<QFont> defaultFont_;
    // The font last made from fontText_ for painting, and the text it was made from.
    std::string paintFontText_;
    QFont paintFont_;
    QBrush defaultBrush_;
};
