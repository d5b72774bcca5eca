/*
 * Places interactors in a Qt widget, in one box or in five border regions, and records in members_
 * who sits in which region. Public calls that touch widgets hop to the GUI thread; adding and
 * removing change members_ under the write lock, so the lookups can take the read lock on any
 * thread. Border boxes are not stored but found again by a name made of region and container id. A
 * border center holds either one widget or a stretch that keeps its place.
 */
#include "widgets/gcontainer.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>

#include "system/argcheck.h"
#include "system/error.h"
#include "system/gthread.h"

namespace {

// Indexed by the value of Region in both directions, so the order must match the enum, and the
// bounds of 5 below must match the length.
const char* const kRegionNames[] = {"Center", "East", "North", "South", "West"};

// Stretch factors only weigh against others in the same box: two equal ones share the free room
// evenly.
constexpr int kSideStretch = 99;
constexpr int kCenterStretch = 999;

// The box starts without an owner; the caller must install it on a widget or add it to another
// layout, which then owns it.
QBoxLayout* makeBox(QBoxLayout::Direction direction, const QString& name, int spacing) {
    auto* box = new QBoxLayout(direction);
    box->setObjectName(name);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(spacing);
    return box;
}

// Drops blanks and case, so " South" and "SOUTH" both give "south".
std::string canonicalRegion(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // The cast matters: a negative char passed to isspace or tolower is undefined.
        if (!std::isspace(static_cast<unsigned char>(c))) {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

}  // namespace

// The border layout's boxes, found again by name on the container's widget.
namespace {

// The id keeps names apart, as findChild also searches containers nested in this one: id 7 gives
// "_eastLayout_7".
QString layoutName(const char* prefix, int id) {
    return QString::fromLatin1(prefix) + QString::number(id);
}

// These prefixes must equal the names given in buildBorderLayout, or the region's box is not
// found. An unknown value counts as the center.
const char* regionLayoutPrefix(GContainer::Region region) {
    switch (region) {
        case GContainer::REGION_EAST:
            return "_eastLayout_";
        case GContainer::REGION_NORTH:
            return "_northLayout_";
        case GContainer::REGION_SOUTH:
            return "_southLayout_";
        case GContainer::REGION_WEST:
            return "_westLayout_";
        case GContainer::REGION_CENTER:
        default:
            return "_centerLayout_";
    }
}

// Stacks north, middle and south, with west, center and east side by side in the middle. Just the
// middle row and the center get a stretch factor, so spare room goes to them and the edges keep
// the size of their contents.
void buildBorderLayout(QWidget* widget, int id, int spacing) {
    QBoxLayout* overall = makeBox(QBoxLayout::TopToBottom, layoutName("_overallLayout_", id), 0);
    QBoxLayout* north = makeBox(QBoxLayout::LeftToRight, layoutName("_northLayout_", id), spacing);
    QBoxLayout* south = makeBox(QBoxLayout::LeftToRight, layoutName("_southLayout_", id), spacing);
    QBoxLayout* west = makeBox(QBoxLayout::TopToBottom, layoutName("_westLayout_", id), spacing);
    QBoxLayout* east = makeBox(QBoxLayout::TopToBottom, layoutName("_eastLayout_", id), spacing);
    QBoxLayout* center = makeBox(QBoxLayout::LeftToRight, layoutName("_centerLayout_", id), 0);
    QBoxLayout* middle = makeBox(QBoxLayout::LeftToRight, layoutName("_middleLayout_", id), 0);

    // Widgets are later inserted between these two stretches, which push from both ends and center
    // them.
    for (QBoxLayout* side : {north, south, west, east}) {
        side->addStretch(kSideStretch);
        side->addStretch(kSideStretch);
    }
    // Holds the center open while it has no widget; addToRegionOnGuiThread takes it out.
    center->addStretch(kCenterStretch);

    middle->addLayout(west);
    middle->addLayout(center, kSideStretch);
    middle->addLayout(east);
    overall->addLayout(north);
    overall->addLayout(middle, kSideStretch);
    overall->addLayout(south);
    // Makes the widget the parent of the outer box, with the nested boxes below it; findChild
    // reaches them through this tree.
    widget->setLayout(overall);
}

}  // namespace

GContainer::GContainer(Layout layout, QWidget* parent) : layout_(layout) {
    GThread::runOnQtGuiThread([this, parent]() {
        widget_ = new _Internal_QContainer(this, parent);
        widget_->setObjectName(QString::fromLatin1("_Internal_QContainer_") +
                               QString::number(getID()));
        switch (layout_) {
            case LAYOUT_BORDER:
                buildBorderLayout(widget_, getID(), SPACING);
                break;
            case LAYOUT_FLOW_VERTICAL:
                widget_->setLayout(makeBox(QBoxLayout::TopToBottom, QString(), SPACING));
                break;
            case LAYOUT_FLOW_HORIZONTAL:
            // Without a layout of its own choice the container still gets a horizontal box, so
            // getRegionLayout has one to return.
            case LAYOUT_NONE:
            default:
                widget_->setLayout(makeBox(QBoxLayout::LeftToRight, QString(), SPACING));
                break;
        }
    });
}

GContainer::~GContainer() {
    GThread::runOnQtGuiThread([this]() {
        // A parentless widget is ours; a parented one goes with its Qt parent. Members
        // are detached first so that deleting the widget cannot delete their widgets.
        for (const Member& member : members_) {
            if (QWidget* child = member.interactor->getWidget()) {
                // A member whose widget has since moved to another parent is left alone.
                if (child->parentWidget() == widget_) {
                    child->hide();
                    child->setParent(nullptr);
                }
            }
        }
        members_.clear();
        // widget_ is null when Qt has already deleted it along with its parent, and then nothing
        // is left to free.
        if (widget_ != nullptr && widget_->parentWidget() == nullptr) {
            delete widget_.data();
        }
    });
}

// Compares both sides in canonical form: " east" becomes "east", matches index 1 and returns the
// Region of value 1.
GContainer::Region GContainer::regionFromString(const std::string& name) {
    const std::string key = canonicalRegion(name);
    for (int i = 0; i < 5; ++i) {
        if (canonicalRegion(kRegionNames[i]) == key) {
            return static_cast<Region>(i);
        }
    }
    // No value is returned after this, so error must not come back.
    error("GContainer::regionFromString: no region named \"" + name + "\"");
}

std::string GContainer::regionToString(Region region) {
    const int i = static_cast<int>(region);
    // A value outside 0 .. 4 gives an empty string instead of reading past the table.
    return (i >= 0 && i < 5) ? kRegionNames[i] : "";
}

// In a flow layout every region means the same single box. Null comes back when the widget is gone
// or no box has the name, so callers test for it.
QBoxLayout* GContainer::getRegionLayout(Region region) const {
    if (widget_ == nullptr) {
        return nullptr;
    }
    if (layout_ != LAYOUT_BORDER) {
        return qobject_cast<QBoxLayout*>(widget_->layout());
    }
    return widget_->findChild<QBoxLayout*>(layoutName(regionLayoutPrefix(region), getID()));
}

void GContainer::add(GInteractor* interactor) {
    // Checked before the hop to the GUI thread, so a null is reported on the caller's own thread.
    checkNonNull("GContainer::add", interactor);
    GThread::runOnQtGuiThread(
        [this, interactor]() { addToRegionOnGuiThread(interactor, REGION_CENTER); });
}

void GContainer::addToRegion(GInteractor* interactor, Region region) {
    checkNonNull("GContainer::addToRegion", interactor);
    GThread::runOnQtGuiThread([=]() { addToRegionOnGuiThread(interactor, region); });
}

void GContainer::addToRegion(GInteractor* interactor, const std::string& region) {
    addToRegion(interactor, regionFromString(region));
}

void GContainer::addToRegionOnGuiThread(GInteractor* interactor, Region region) {
    QWidget* child = interactor->getWidget();
    if (widget_ == nullptr || child == nullptr) {
        return;
    }
    // Adding a member again moves it: it leaves its old region first, so it is never listed twice.
    if (contains(interactor)) {
        removeOnGuiThread(interactor);
    }
    QBoxLayout* box = getRegionLayout(region);
    if (box == nullptr) {
        return;
    }
    if (layout_ != LAYOUT_BORDER) {
        box->addWidget(child);
    } else if (region == REGION_CENTER) {
        // The center holds one widget: the new one replaces the old.
        for (GInteractor* old : getInteractorsByRegion(REGION_CENTER)) {
            removeOnGuiThread(old);
        }
        // Removing the old widget puts the stretch back, and an empty center has one from the
        // start. It goes here so that the new widget has the center to itself; takeAt hands over
        // the item, hence the delete.
        while (box->count() > 0) {
            delete box->takeAt(0);
        }
        box->addWidget(child, kCenterStretch);
    } else {
        // Before the side's last stretch, so the side's items stay centered.
        box->insertWidget(box->count() - 1, child);
    }
    // Removal hides a widget, so one that is moved or added again must be shown.
    child->show();
    {
        // Locked only now, because contains and removeOnGuiThread above take the same lock
        // themselves.
        QWriteLocker locker(&getLock());
        members_.push_back(Member{interactor, region});
    }
    widget_->updateGeometry();
}

void GContainer::remove(GInteractor* interactor) {
    checkNonNull("GContainer::remove", interactor);
    GThread::runOnQtGuiThread([this, interactor]() { removeOnGuiThread(interactor); });
}

// The region is not consulted: an interactor is listed once, and its Member tells where it sits.
void GContainer::removeFromRegion(GInteractor* interactor, Region /*region*/) {
    checkNonNull("GContainer::removeFromRegion", interactor);
    GThread::runOnQtGuiThread([this, interactor]() { removeOnGuiThread(interactor); });
}

void GContainer::removeFromRegion(GInteractor* interactor, const std::string& region) {
    removeFromRegion(interactor, regionFromString(region));
}

// Erases the record first, keeping its region to find the box, and does nothing for an interactor
// that is not a member. The lock ends before the layout work, since it guards only the list.
void GContainer::removeOnGuiThread(GInteractor* interactor) {
    Region region = REGION_CENTER;
    {
        QWriteLocker locker(&getLock());
        auto it = std::find_if(members_.begin(), members_.end(), [interactor](const Member& m) {
            return m.interactor == interactor;
        });
        if (it == members_.end()) {
            return;
        }
        region = it->region;
        members_.erase(it);
    }
    QWidget* child = interactor->getWidget();
    QBoxLayout* box = getRegionLayout(region);
    if (child == nullptr || box == nullptr) {
        return;
    }
    box->removeWidget(child);
    // Taking a widget out of a layout leaves it a child of the container's widget, where it would
    // still be visible.
    child->hide();
    // Gives an emptied center its stretch again, so it goes on filling the space between the
    // sides.
    if (layout_ == LAYOUT_BORDER && region == REGION_CENTER && box->count() == 0) {
        box->addStretch(kCenterStretch);
    }
}

void GContainer::clear() {
    GThread::runOnQtGuiThread([this]() {
        // Loops over a copy because each removal erases from members_.
        for (const Member& member : std::vector<Member>(members_)) {
            removeOnGuiThread(member.interactor);
        }
    });
}

void GContainer::clearRegion(Region region) {
    GThread::runOnQtGuiThread([this, region]() {
        for (GInteractor* interactor : getInteractorsByRegion(region)) {
            removeOnGuiThread(interactor);
        }
    });
}

// Takes the read lock itself, so it must not be called while the write lock is held.
bool GContainer::contains(GInteractor* interactor) const {
    QReadLocker locker(&getLock());
    return std::any_of(members_.begin(), members_.end(),
                       [interactor](const Member& m) { return m.interactor == interactor; });
}

// Lists the region's members in the order they were added, as a copy that later changes do not
// touch.
std::vector<GInteractor*> GContainer::getInteractorsByRegion(Region region) const {
    QReadLocker locker(&getLock());
    std::vector<GInteractor*> result;
    for (const Member& member : members_) {
        if (member.region == region) {
            result.push_back(member.interactor);
        }
    }
    return result;
}

int GContainer::getInteractorCount() const {
    QReadLocker locker(&getLock());
    return static_cast<int>(members_.size());
}

int GContainer::getSpacing() const {
    // The default stands when no box is found.
    int spacing = SPACING;
    GThread::runOnQtGuiThread([this, &spacing]() {
        // North can speak for the border layout, as setSpacing gives the four sides one value; in
        // a flow layout it names the single box.
        if (QBoxLayout* box = getRegionLayout(REGION_NORTH)) {
            spacing = box->spacing();
        }
    });
    return spacing;
}

void GContainer::setSpacing(double spacing) {
    checkNonNegative("GContainer::setSpacing", "spacing", spacing);
    GThread::runOnQtGuiThread([this, spacing]() {
        if (layout_ != LAYOUT_BORDER) {
            if (QBoxLayout* box = getRegionLayout(REGION_CENTER)) {
                // The fraction is cut off: 7.9 sets 7.
                box->setSpacing(static_cast<int>(spacing));
            }
            return;
        }
        // The center is left out: it holds one widget, so there is nothing to space, and its box
        // keeps 0.
        for (Region side : {REGION_EAST, REGION_NORTH, REGION_SOUTH, REGION_WEST}) {
            if (QBoxLayout* box = getRegionLayout(side)) {
                box->setSpacing(static_cast<int>(spacing));
            }
        }
    });
}

void GContainer::setMargin(double margin) {
    checkNonNegative("GContainer::setMargin", "margin", margin);
    GThread::runOnQtGuiThread([this, margin]() {
        if (widget_ != nullptr && widget_->layout() != nullptr) {
            const int m = static_cast<int>(margin);
            // Set on the outermost layout only, so the margin runs round the whole container and
            // the region boxes keep 0.
            widget_->layout()->setContentsMargins(m, m, m, m);
        }
    });
}

QWidget* GContainer::getWidget() const {
    return widget_;
}

_Internal_QWidget* GContainer::getInternalWidget() const {
    return widget_;
}

_Internal_QContainer::_Internal_QContainer(GContainer* container, QWidget* parent)
    : QWidget(parent), container_(container) {}

// Starts from the size Qt works out from the layout and lets preferredSizeHint decide what is
// reported.
QSize _Internal_QContainer::sizeHint() const {
    return preferredSizeHint(QWidget::sizeHint());
}
