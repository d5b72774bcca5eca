// GInteractor: the base of every on-screen component of the library (the canvas, the
// content pane of a window, and the widgets added to a window's regions).
//
//     GCanvas* canvas = ...;                  // a GInteractor
//     canvas->setPreferredSize(400, 300);
//     window->addToRegion(canvas, GContainer::REGION_EAST);
//
// Each interactor has a process-unique id (counting from 1), a Qt widget that lives on
// the GUI thread, and a read-write lock that guards the state shared between the
// program thread and the GUI thread (for a canvas: its shape list and image). Every
// operation that touches the widget runs on the GUI thread and is waited for.
#pragma once

#include <QReadWriteLock>
#include <QSize>
#include <string>

#include "graphics/gdimension.h"
#include "graphics/gobservable.h"
#include "graphics/gpoint.h"
#include "graphics/grectangle.h"

class QWidget;

// Mixed into the library's internal Qt widgets: a preferred size that layouts use as
// the widget's size hint once set (both extents are -1 until then).
class _Internal_QWidget {
  public:
    virtual ~_Internal_QWidget() = default;

    bool hasPreferredSize() const { return preferredWidth_ >= 0 && preferredHeight_ >= 0; }
    GDimension getPreferredSize() const { return GDimension(preferredWidth_, preferredHeight_); }
    // The preferred size as a Qt size hint, or fallback when none is set.
    QSize preferredSizeHint(const QSize& fallback) const;
    virtual void setPreferredSize(double width, double height);

  private:
    double preferredWidth_ = -1;
    double preferredHeight_ = -1;
};

class GInteractor : public GObservable {
  public:
    ~GInteractor() override;

    // The id given at construction: 1 for the first interactor of the process, then 2...
    int getID() const { return id_; }

    // The Qt widget shown on screen, and the same object as the library's widget base.
    virtual QWidget* getWidget() const = 0;
    virtual _Internal_QWidget* getInternalWidget() const = 0;

    // The lock that guards state shared with the GUI thread.
    QReadWriteLock& getLock() const { return lock_; }

    // Geometry of the widget relative to its parent.
    virtual double getX() const;
    virtual double getY() const;
    virtual double getWidth() const;
    virtual double getHeight() const;
    virtual GPoint getLocation() const;
    virtual GDimension getSize() const;
    virtual GRectangle getBounds() const;
    virtual void setLocation(double x, double y);
    // Raises the non-negative check (caller "GInteractor::setSize") for a negative size.
    virtual void setSize(double width, double height);
    virtual void setBounds(double x, double y, double width, double height);

    // Preferred size used by the layouts (caller "GInteractor::setPreferredSize").
    virtual GDimension getPreferredSize() const;
    virtual void setPreferredSize(double width, double height);
    virtual void setMinimumSize(double width, double height);
    virtual GDimension getMinimumSize() const;

    virtual bool isVisible() const;
    virtual void setVisible(bool visible);
    virtual bool isEnabled() const;
    virtual void setEnabled(bool enabled);
    virtual void requestFocus();

    // Font as a font string ("Monospace-BOLD-20"); getFont answers the widget's font
    // in the same form.
    virtual std::string getFont() const;
    virtual void setFont(const std::string& font);

    virtual std::string getName() const;
    virtual void setName(const std::string& name);
    virtual std::string getTooltip() const;
    virtual void setTooltip(const std::string& tooltip);

  protected:
    GInteractor();

  private:
    const int id_;
    mutable QReadWriteLock lock_{QReadWriteLock::Recursive};
    std::string name_;
};
