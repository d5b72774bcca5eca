// GContainer: a panel that lays out other interactors. A window's content pane is a
// container with the border layout: a center region and four side regions.
//
//     GContainer* pane = ...;                           // e.g. a window's content pane
//     pane->addToRegion(canvas, GContainer::REGION_CENTER);
//     pane->addToRegion(button, "South");
//
// Border layout: a vertical box "_overallLayout_<id>" holding a north row, a middle row
// (stretch 99) and a south row; the middle row holds a west column, the center row
// (stretch 99) and an east column. Margins are 0; the overall, middle and center boxes
// have spacing 0 and the side boxes the container's spacing. Each side box starts with
// two stretches of weight 99, and an item added to a side goes before the last one,
// so items are centered along the side. The center holds one widget at a time with
// stretch 999; adding another replaces it.
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "widgets/ginteractor.h"

class GContainer;
class QBoxLayout;

// The Qt side of a GContainer: a plain widget carrying the library's widget base.
class _Internal_QContainer : public QWidget, public _Internal_QWidget {
    Q_OBJECT

  public:
    _Internal_QContainer(GContainer* container, QWidget* parent);
    QSize sizeHint() const override;

  private:
    GContainer* container_;
};

class GContainer : public GInteractor {
  public:
    enum Layout { LAYOUT_NONE, LAYOUT_FLOW_HORIZONTAL, LAYOUT_FLOW_VERTICAL, LAYOUT_BORDER };

    // Region numbers of the border layout.
    enum Region {
        REGION_CENTER = 0,
        REGION_EAST = 1,
        REGION_NORTH = 2,
        REGION_SOUTH = 3,
        REGION_WEST = 4
    };

    // Default spacing of the side boxes, in pixels.
    static constexpr int SPACING = 5;

    // A container with the given layout; parent is the Qt parent of its widget.
    explicit GContainer(Layout layout = LAYOUT_BORDER, QWidget* parent = nullptr);
    ~GContainer() override;

    // Region by name: "Center", "East", "North", "South" or "West", in any case and
    // spacing. Raises "GContainer::regionFromString: no region named "<name>"" else.
    static Region regionFromString(const std::string& name);
    // "Center", "East", "North", "South" or "West".
    static std::string regionToString(Region region);

    // add: the center region for the border layout, the end of the row or column
    // otherwise. Each raises the non-null check with its own caller text.
    void add(GInteractor* interactor);
    void addToRegion(GInteractor* interactor, Region region);
    void addToRegion(GInteractor* interactor, const std::string& region);
    void remove(GInteractor* interactor);
    void removeFromRegion(GInteractor* interactor, Region region);
    void removeFromRegion(GInteractor* interactor, const std::string& region);
    // Removes every interactor (they are hidden and detached, not deleted).
    void clear();
    void clearRegion(Region region);

    bool contains(GInteractor* interactor) const;
    // The interactors of a region in their order; all of them for "everywhere".
    std::vector<GInteractor*> getInteractorsByRegion(Region region) const;
    int getInteractorCount() const;

    Layout getLayout() const { return layout_; }
    int getSpacing() const;
    void setSpacing(double spacing);
    void setMargin(double margin);

    // The Qt layout of a region (GUI thread only).
    QBoxLayout* getRegionLayout(Region region) const;

    // GInteractor
    QWidget* getWidget() const override;
    _Internal_QWidget* getInternalWidget() const override;
    std::string getType() const override { return "GContainer"; }

  private:
    struct Member {
        GInteractor* interactor;
        Region region;
    };

    void addToRegionOnGuiThread(GInteractor* interactor, Region region);
    void removeOnGuiThread(GInteractor* interactor);

    Layout layout_;
    QPointer<_Internal_QContainer> widget_;  // owned by its Qt parent, else by us
    std::vector<Member> members_;            // guarded by the interactor lock
};
