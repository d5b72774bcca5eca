// GCanvas: a drawing surface on a widget. It keeps a list of shapes, drawn bottom
// (first added) to top on every repaint, over a background image into which the
// drawing primitives and pixel operations paint permanently. Shapes are owned by the
// program: the canvas only points to them.
//
//     GCanvas* canvas = new GCanvas(400, 300, "white");
//     GOval* dot = new GOval(10, 10, 20, 20);
//     canvas->add(dot);                  // kept and repainted
//     canvas->drawLine(0, 0, 100, 100);  // painted into the image
//     canvas->setPixel(5, 5, 0xFF0000);
//
// Every operation that changes the canvas runs on the GUI thread and is waited for;
// repaint and repaintRegion are only queued there. The shape list and the image
// change only on the GUI thread, under the interactor's write lock; painting and
// the shape queries take its read lock. An error of any operation (a bad color, a
// pixel off the canvas, an unreadable file) is raised on the calling thread, never
// inside the toolkit's event loop.
#pragma once

#include <QImage>
#include <QPointer>
#include <atomic>
#include <memory>
#include <string>

#include "graphics/gcompound.h"
#include "graphics/gdrawingsurface.h"
#include "widgets/ginteractor.h"

class QPainter;
class QWidget;
class _Internal_QCanvas;

class GCanvas : public virtual GInteractor, public virtual GDrawingSurface {
  public:
    // A canvas widget that is a child of parent (of the most recently created
    // window when parent is null; a top-level widget when there is none). With both extents
    // positive the widget gets that size. The background starts as given.
    explicit GCanvas(QWidget* parent = nullptr);
    GCanvas(double width, double height, int background, QWidget* parent = nullptr);
    GCanvas(double width, double height, const std::string& background = "white",
            QWidget* parent = nullptr);
    ~GCanvas() override;

    // Adds the shape on top of all others (no effect if already there) and repaints
    // its area when auto-repaint is on. The forms with a location move it first.
    void add(GObject* gobj);
    void add(GObject& gobj);
    void add(GObject* gobj, double x, double y);
    void add(GObject& gobj, double x, double y);
    // Removes the shape (no effect if absent) and clears its parent.
    void remove(GObject* gobj);
    void remove(GObject& gobj);
    void removeAll();
    // The same as removeAll.
    void clearObjects();
    // Fills the background image with the background color, when the image exists.
    void clearPixels();
    // clearObjects, then clearPixels.
    void clear() override;

    bool contains(double x, double y) const;
    // The first shape in list order (bottom-most) containing (x, y), or null.
    GObject* getElementAt(double x, double y) const;
    GObject* getElement(int index) const;
    int getElementCount() const;

    using GDrawingSurface::draw;
    // Paints a visible shape into the background image; the shape is not kept.
    void draw(GObject* gobj) override;

    void fill(int rgb);
    void fill(const std::string& color);
    // Sets every pixel of the region; the region must lie on the canvas.
    void fillRegion(double x, double y, double width, double height, int rgb);
    void fillRegion(double x, double y, double width, double height, const std::string& color);

    int getPixel(double x, double y) const override;
    int getPixelARGB(double x, double y) const override;
    Grid<int> getPixels() const override;
    Grid<int> getPixelsARGB() const override;
    // Raise unless 0 <= x < width and 0 <= y < height.
    void setPixel(double x, double y, int rgb) override;
    using GDrawingSurface::setPixel;
    void setPixelARGB(double x, double y, int argb) override;
    using GDrawingSurface::setPixelARGB;
    // Raise "GCanvas::setPixels: wrong size" for a grid of another size.
    void setPixels(const Grid<int>& pixels) override;
    void setPixelsARGB(const Grid<int>& pixelsARGB) override;
    // setPixels; toGrid is getPixels.
    void fromGrid(const Grid<int>& grid);
    Grid<int> toGrid() const;

    // The background image read from / written to an image file.
    void load(const std::string& filename);
    void save(const std::string& filename);
    std::string getFilename() const;

    void setBackground(int color) override;
    void setBackground(const std::string& color) override;
    // The canvas's flag is its shape list's: one flag for the whole canvas.
    bool isAutoRepaint() const override;
    void setAutoRepaint(bool autoRepaint) override;
    // Queues a repaint of the whole widget and returns at once.
    void repaint() override;
    using GDrawingSurface::repaintRegion;
    void repaintRegion(double x, double y, double width, double height) override;

    // The drawing font of the surface; also given to the widget.
    std::string getFont() const override;
    void setFont(const QFont& font) override;
    void setFont(const std::string& font) override;

    // Resizes the widget; the background image follows (see notifyOfResize).
    void resize(double width, double height);
    void setSize(double width, double height) override;
    // Replaces the background image by one of the new size filled with the
    // background color, with the old image painted at (0, 0).
    void notifyOfResize(double width, double height);

    // Whether painting antialiases; process-wide, true by default.
    static void setAntiAliasing(bool antiAlias);
    static bool isAntiAliasing();
    // Whether this canvas's shapes are painted smooth when the process-wide flag
    // is on (true by default). Off, they are painted with hard edges, several times
    // faster: for drawings of tens of thousands of overlapping shapes.
    void setShapesAntiAliased(bool antiAlias);
    bool areShapesAntiAliased() const;

    std::string getType() const override;
    QWidget* getWidget() const override;
    _Internal_QWidget* getInternalWidget() const override;

    // Paints the background image and the visible shapes (the widget's paintEvent).
    void paintOn(QPainter& painter);

  private:
    void init(double width, double height, QWidget* parent);
    // The widget; raises once a parent widget has deleted it. GUI thread.
    _Internal_QCanvas& liveWidget() const;
    // Gives the widget the background color and refills the image with it.
    void applyBackground();
    // Creates the background image of the widget's size when missing or of a stale
    // size. GUI thread, write lock held.
    QImage& ensureBackgroundImage();
    // The background value as an opaque or translucent pixel.
    unsigned backgroundPixel() const;
    void checkPoint(const std::string& caller, double x, double y) const;
    int readPixel(const std::string& caller, double x, double y) const;
    // Repaints the shape's bounds grown by half its line width, or everything for
    // a transformed shape, when auto-repaint is on.
    void conditionalRepaintObject(const GObject* gobj);

    GCompound shapes_;
    std::unique_ptr<QImage> backgroundImage_;
    std::string filename_;
    std::atomic<bool> shapesAntiAliased_{true};
    // Cleared by the toolkit should a parent widget delete the canvas widget first.
    QPointer<_Internal_QCanvas> widget_;
};
