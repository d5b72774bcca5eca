/*
 * Gives a program a window built on a Qt main window. Shapes go to a canvas in the center,
 * interactors to regions of a content pane, and menus and their items into maps keyed by
 * normalized text. Qt widget calls are run on the GUI thread, mainly through withMainWindow, and
 * hand their results back through variables captured by reference. Window, timer and default menu
 * events are fired by the window itself, while key, mouse and click listeners are registered on
 * the canvas. The constructors share _init, which must build the Qt window and the pane before the
 * canvas.
 */
#include "graphics/gwindow.h"

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <cctype>
#include <exception>

#include "graphics/gcanvas.h"
#include "graphics/gobject.h"
#include "graphics/gtext.h"
#include "system/argcheck.h"
#include "system/error.h"
#include "system/gthread.h"
#include "system/qtgui.h"
#include "system/resourcefolders.h"
#include "widgets/glabel.h"

const char* const GWindow::DEFAULT_ICON_FILENAME = "cvlicon-large.png";

namespace {

// The most recently created on-screen window; GUI thread only. A QPointer, so a
// window that Qt deleted reads as null.
QPointer<QMainWindow>& lastWindow() {
    static QPointer<QMainWindow> window;
    return window;
}

int truncated(double value) {
    // Cuts toward zero: 99.9 becomes 99 and -0.5 becomes 0.
    return static_cast<int>(value);
}

// Normalizes menu texts into map keys: drops the characters in drop and lower-cases the rest, so
// "&File" and "file" both give "file" when "&" is dropped. The cast to unsigned char is needed
// because tolower is undefined for negative char values, which bytes above 127 can be.
std::string withoutChars(const std::string& text, const std::string& drop) {
    std::string out;
    for (const char c : text) {
        if (drop.find(c) == std::string::npos) {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

// The image file for an icon: as given, else among the program's resources (beside
// the executable, or installed); empty when none.
QString findIconFile(const std::string& file) {
    if (file.empty()) {
        return QString();
    }
    const QString given = QString::fromStdString(file);
    if (QFileInfo(given).isFile()) {
        return given;
    }
    // Only a relative name is searched for among the resources; an absolute path that is not a
    // file gives the empty result.
    if (QFileInfo(given).isRelative()) {
        return QString::fromStdString(corvanecpplib::findResourceFile(file));
    }
    return QString();
}

// Recomputes a layout and all layouts nested in it now instead of at the next
// event-loop pass.
void relayout(QWidget* widget) {
    if (widget != nullptr && widget->layout() != nullptr) {
        // activate redoes only a layout that is marked stale, so invalidate has to come first.
        widget->layout()->invalidate();
        widget->layout()->activate();
    }
}

// Resizes the window to its layout's preferred size. Unlike QWidget::adjustSize this
// keeps small sizes (adjustSize makes a window at least 200 x 100).
void pack(QMainWindow* window) {
    // Inner layout first, because the window's own size hint is built from that of its central
    // widget.
    relayout(window->centralWidget());
    relayout(window);
    window->resize(window->sizeHint());
}

// Marked as not returning, so callers can use the found key right after their check; this relies
// on error raising.
[[noreturn]] void missingMenu(const std::string& caller, const std::string& menu) {
    error(caller + ": menu \"" + menu + "\" does not exist");
}

// Runs a program's menu listener inside Qt's signal delivery, which must not see an
// exception: one that escapes ends the program through the failure report.
void runMenuListener(const GEventListenerVoid& func) {
    try {
        if (!func) {
            throw std::bad_function_call();
        }
        func();
    } catch (...) {
        // Called while the exception is still being handled, so a terminate handler can fetch it
        // with std::current_exception.
        std::terminate();
    }
}

}  // namespace

// ---------------------------------------------------------------- construction

GWindow::GWindow(bool visible) {
    _init(DEFAULT_WIDTH, DEFAULT_HEIGHT, visible);
}

GWindow::GWindow(double width, double height, bool visible) {
    _init(width, height, visible);
}

GWindow::GWindow(double x, double y, double width, double height, bool visible) {
    _init(width, height, visible);
    // Comes after _init because there is no Qt window to move before it. With visible true the
    // window is therefore shown first and then moved.
    setLocation(x, y);
}

// Shared body of the constructors. The sizes are checked before anything is built; then come the
// Qt window and pane, the canvas, the size, the icon and last the visibility, so that the window
// first appears at its packed size. A side of 0 selects the default for that side alone: (0, 300)
// gives DEFAULT_WIDTH by 300.
void GWindow::_init(double width, double height, bool visible) {
    checkNonNegative("GWindow::constructor", "width", width);
    checkNonNegative("GWindow::constructor", "height", height);
    GThread::runOnQtGuiThread([this]() {
        QtGui::checkGuiThread("GWindow internal initialization");
        QtGui::instance()->initializeQt();
        mainWindow_ = new _Internal_QMainWindow(this);
        // Off until setCloseOperation(CLOSE_EXIT) turns it on, so closing this window does not
        // count toward Qt's quitting when the last window closes.
        mainWindow_->setAttribute(Qt::WA_QuitOnClose, false);
        lastWindow() = mainWindow_.data();
        contentPane_ = std::make_unique<GContainer>(GContainer::LAYOUT_BORDER, mainWindow_);
        contentPane_->setMargin(0);
        // The main window takes Qt ownership of the pane's widget, while contentPane_ owns the
        // GContainer. The destructor therefore resets the pane before it lets the window go.
        mainWindow_->setCentralWidget(contentPane_->getWidget());
    });
    ensureForwardTarget();
    setCanvasSize(width == 0 ? DEFAULT_WIDTH : width, height == 0 ? DEFAULT_HEIGHT : height);
    setWindowIcon(DEFAULT_ICON_FILENAME);
    setVisible(visible);
}

// Takes the window apart on the GUI thread, from the inside out: canvas, then pane, then the Qt
// window. Each use of mainWindow_ is guarded because Qt may already have deleted it.
GWindow::~GWindow() {
    GThread::runOnQtGuiThread([this]() {
        // Only this window's own entry is cleared; if a newer window is recorded, it stays.
        if (lastWindow() == mainWindow_.data()) {
            lastWindow() = nullptr;
        }
        if (mainWindow_ != nullptr) {
            // Done before the timers stop and the window hides, since hiding can itself cause Qt
            // events while this object is being destroyed.
            mainWindow_->detach();
            while (mainWindow_->timerExists()) {
                mainWindow_->timerStop();
            }
            mainWindow_->hide();
        }
        canvas_.reset();
        contentPane_.reset();
        if (mainWindow_ != nullptr) {
            // Later, so that a listener of this very window may destroy it.
            mainWindow_->deleteLater();
        }
    });
    // Drops raw pointers only: the menus and actions belong to the Qt window's menu bar and are
    // deleted along with it.
    menuMap_.clear();
    menuActionMap_.clear();
}

// Makes the canvas on the first call and returns at once afterwards, so a method that needs the
// canvas can simply call this first. It needs mainWindow_ and contentPane_, which is why _init
// creates those beforehand.
void GWindow::ensureForwardTarget() {
    if (canvas_ != nullptr) {
        return;
    }
    GThread::runOnQtGuiThread([this]() {
        canvas_ = std::make_unique<GCanvas>(mainWindow_.data());
        canvas_->setBackground(0xFFFFFF);
    });
    setForwardTarget(canvas_.get());
    contentPane_->addToRegion(canvas_.get(), GContainer::REGION_CENTER);
}

// Common route to the Qt window. The pointer is read on the GUI thread, and fn is skipped when Qt
// has deleted the window, so getters then return what they started with: an empty title, false or
// zero bounds. Because fn and the callers' results are captured by reference, the GUI call has to
// finish before this returns.
void GWindow::withMainWindow(const std::function<void(_Internal_QMainWindow*)>& fn) const {
    GThread::runOnQtGuiThread([this, &fn]() {
        if (_Internal_QMainWindow* window = mainWindow_.data()) {
            fn(window);
        }
    });
}

GCanvas* GWindow::getCanvas() const {
    return canvas_.get();
}

QMainWindow* GWindow::getWidget() const {
    // Null once Qt has deleted the window, so the pointer should be fetched again rather than
    // kept.
    return mainWindow_.data();
}

QMainWindow* GWindow::getLastWindow() {
    QMainWindow* window = nullptr;
    GThread::runOnQtGuiThread([&window]() { window = lastWindow().data(); });
    return window;
}

// ---------------------------------------------------------------- contents

void GWindow::add(GObject* obj) {
    checkNonNull("GWindow::add", obj);
    ensureForwardTarget();
    canvas_->add(obj);
}

void GWindow::add(GObject* obj, double x, double y) {
    checkNonNull("GWindow::add", obj);
    // Moved before it joins the canvas, so that it is not painted first at its old place.
    obj->setLocation(x, y);
    add(obj);
}

void GWindow::add(GObject& obj) {
    add(&obj);
}

void GWindow::add(GObject& obj, double x, double y) {
    add(&obj, x, y);
}

void GWindow::add(GInteractor* interactor) {
    checkNonNull("GWindow::add", interactor);
    addToRegion(interactor, REGION_CENTER);
}

void GWindow::add(GInteractor* interactor, double x, double y) {
    checkNonNull("GWindow::add", interactor);
    interactor->setLocation(x, y);
    addToRegion(interactor, REGION_CENTER);
}

void GWindow::addToRegion(GInteractor* interactor, Region region) {
    checkNonNull("GWindow::addToRegion", interactor);
    // A label standing for a text shape goes on the canvas, which stays in the center.
    if (region == REGION_CENTER) {
        auto* label = dynamic_cast<GLabel*>(interactor);
        if (label != nullptr && label->hasGText()) {
            // Only the shape is handed over; by this route the label itself does not join the
            // content pane.
            add(label->getGText());
            return;
        }
    }
    contentPane_->addToRegion(interactor, region);
}

void GWindow::addToRegion(GInteractor* interactor, const std::string& region) {
    checkNonNull("GWindow::addToRegion", interactor);
    addToRegion(interactor, GContainer::regionFromString(region));
}

void GWindow::remove(GObject* obj) {
    checkNonNull("GWindow::remove", obj);
    if (canvas_ != nullptr) {
        canvas_->remove(obj);
    }
}

void GWindow::remove(GObject& obj) {
    remove(&obj);
}

void GWindow::remove(GInteractor* interactor) {
    checkNonNull("GWindow::remove", interactor);
    contentPane_->remove(interactor);
}

void GWindow::removeFromRegion(GInteractor* interactor, Region region) {
    checkNonNull("GWindow::removeFromRegion", interactor);
    contentPane_->removeFromRegion(interactor, region);
}

void GWindow::removeFromRegion(GInteractor* interactor, const std::string& region) {
    checkNonNull("GWindow::removeFromRegion", interactor);
    removeFromRegion(interactor, GContainer::regionFromString(region));
}

void GWindow::clear() {
    if (canvas_ != nullptr) {
        canvas_->clear();
    }
}

GObject* GWindow::getGObjectAt(double x, double y) const {
    return canvas_ != nullptr ? canvas_->getElementAt(x, y) : nullptr;
}

// ---------------------------------------------------------------- the window

void GWindow::setTitle(const std::string& title) {
    withMainWindow([&title](_Internal_QMainWindow* w) {
        // The text is taken as UTF-8 up to the first zero byte; getTitle converts back the same
        // way.
        w->setWindowTitle(QString::fromUtf8(title.c_str()));
    });
}

std::string GWindow::getTitle() const {
    std::string title;
    withMainWindow(
        [&title](_Internal_QMainWindow* w) { title = w->windowTitle().toUtf8().toStdString(); });
    return title;
}

void GWindow::setVisible(bool visible) {
    withMainWindow([visible](_Internal_QMainWindow* w) { w->setVisible(visible); });
}

bool GWindow::isVisible() const {
    bool visible = false;
    withMainWindow([&visible](_Internal_QMainWindow* w) { visible = w->isVisible(); });
    return visible;
}

void GWindow::setSize(double width, double height) {
    checkNonNegative("GWindow::setSize", "width", width);
    checkNonNegative("GWindow::setSize", "height", height);
    withMainWindow([this, width, height](_Internal_QMainWindow* w) {
        // A window that is not resizable has its minimum and maximum pinned to one size, and a
        // plain resize would be clamped to it. setFixedSize moves both limits along with the size.
        if (resizable_) {
            w->resize(truncated(width), truncated(height));
        } else {
            w->setFixedSize(truncated(width), truncated(height));
        }
    });
}

void GWindow::setWidth(double width) {
    // The other side is read back from the window and passed on, so only one of them changes;
    // setHeight does the same.
    setSize(width, getHeight());
}

void GWindow::setHeight(double height) {
    setSize(getWidth(), height);
}

// Sizes the canvas and then fits the window around it, so the window comes out larger than asked
// when a menu bar or other regions take up room. Sizes are cut to whole pixels: 300.7 gives a 300
// pixel canvas.
void GWindow::setCanvasSize(double width, double height) {
    checkNonNegative("GWindow::setCanvasSize", "width", width);
    checkNonNegative("GWindow::setCanvasSize", "height", height);
    ensureForwardTarget();
    withMainWindow([this, width, height](_Internal_QMainWindow* w) {
        QWidget* canvasWidget = canvas_->getWidget();
        if (canvasWidget == nullptr) {
            return;
        }
        const QSize size(truncated(width), truncated(height));
        // Keeps the layout from squeezing the canvas below the requested size.
        canvasWidget->setMinimumSize(size);
        if (_Internal_QWidget* internal = canvas_->getInternalWidget()) {
            internal->setPreferredSize(width, height);
        }
        // Tells the enclosing layout that the canvas's size limits and hint have changed, so that
        // pack works from the new ones.
        canvasWidget->updateGeometry();
        // The layout of a hidden window runs only when it is shown; giving the canvas
        // its size now lets the program read it back at once. Packing the window
        // gives the center exactly this size once the layout runs.
        canvasWidget->resize(size);
        pack(w);
    });
}

void GWindow::setCanvasWidth(double width) {
    setCanvasSize(width, getCanvasHeight());
}

void GWindow::setCanvasHeight(double height) {
    setCanvasSize(getCanvasWidth(), height);
}

void GWindow::setLocation(double x, double y) {
    withMainWindow([x, y](_Internal_QMainWindow* w) {
        const QRect g = w->geometry();
        // geometry and setGeometry both leave out the window frame, so x and y place the corner of
        // the contents, not of the frame. Passing the current width and height back changes the
        // position alone.
        w->setGeometry(truncated(x), truncated(y), g.width(), g.height());
    });
}

void GWindow::setLocation(const GPoint& p) {
    setLocation(p.getX(), p.getY());
}

void GWindow::center() {
    const GDimension screen = getScreenSize();
    const GDimension size = getSize();
    // Half of the leftover space goes on each side: a 1920 wide screen and an 800 wide window give
    // x = 560. An odd remainder is cut by setLocation, so 559.5 becomes 559.
    setLocation((screen.getWidth() - size.getWidth()) / 2,
                (screen.getHeight() - size.getHeight()) / 2);
}

GRectangle GWindow::getBounds() const {
    GRectangle bounds;
    withMainWindow([&bounds](_Internal_QMainWindow* w) {
        const QRect g = w->geometry();
        // QRect's right and bottom name the last pixel inside, hence the + 1: a window 800 wide at
        // x 100 has right 899, and 899 - 100 + 1 is 800.
        bounds = GRectangle(g.x(), g.y(), g.right() - g.left() + 1, g.bottom() - g.top() + 1);
    });
    return bounds;
}

// The single-value getters each take a fresh getBounds, which is a trip to the GUI thread. Code
// that needs several values at once should call getBounds, so that they all describe the same
// moment.
double GWindow::getX() const {
    return getBounds().getX();
}
double GWindow::getY() const {
    return getBounds().getY();
}
double GWindow::getWidth() const {
    return getBounds().getWidth();
}
double GWindow::getHeight() const {
    return getBounds().getHeight();
}

GPoint GWindow::getLocation() const {
    const GRectangle b = getBounds();
    return GPoint(b.getX(), b.getY());
}

GDimension GWindow::getSize() const {
    const GRectangle b = getBounds();
    return GDimension(b.getWidth(), b.getHeight());
}

GDimension GWindow::getCanvasSize() const {
    // The cast lets this const getter create the canvas if there is none yet, so canvas_ can be
    // used below without a null check.
    const_cast<GWindow*>(this)->ensureForwardTarget();
    GDimension size;
    GThread::runOnQtGuiThread([this, &size]() {
        if (QWidget* widget = canvas_->getWidget()) {
            size = GDimension(widget->width(), widget->height());
        }
    });
    return size;
}

double GWindow::getCanvasWidth() const {
    return getCanvasSize().getWidth();
}

double GWindow::getCanvasHeight() const {
    return getCanvasSize().getHeight();
}

void GWindow::setResizable(bool resizable) {
    if (resizable == resizable_) {
        return;
    }
    // setSize reads this flag to choose between resize and setFixedSize, so it has to match the
    // limits set on the Qt window below.
    resizable_ = resizable;
    withMainWindow([resizable](_Internal_QMainWindow* w) {
        if (resizable) {
            w->resize(w->size());
            // setFixedSize pinned the minimum and the maximum to one size, so both must be lifted
            // again. The maximum becomes the whole primary screen, or Qt's own upper limit when no
            // screen is reported.
            w->setMinimumSize(w->minimumSizeHint());
            if (QScreen* screen = QGuiApplication::primaryScreen()) {
                w->setMaximumSize(screen->size());
            } else {
                w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            }
            w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        } else {
            // Freezes the window at the size it has now, which also keeps the user from dragging
            // its edges.
            w->setFixedSize(w->geometry().size());
            w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        }
    });
}

bool GWindow::isResizable() const {
    return resizable_;
}

void GWindow::setCloseOperation(CloseOperation op) {
    // Kept for getCloseOperation. On the Qt side only CLOSE_EXIT makes a difference here, by
    // turning quit-on-close on; any other value turns it off.
    closeOperation_ = op;
    withMainWindow(
        [op](_Internal_QMainWindow* w) { w->setAttribute(Qt::WA_QuitOnClose, op == CLOSE_EXIT); });
}

GWindow::CloseOperation GWindow::getCloseOperation() const {
    return closeOperation_;
}

void GWindow::close() {
    withMainWindow([](_Internal_QMainWindow* w) { w->close(); });
}

void GWindow::minimize() {
    withMainWindow([](_Internal_QMainWindow* w) { w->setWindowState(Qt::WindowMinimized); });
}

void GWindow::maximize() {
    withMainWindow([](_Internal_QMainWindow* w) { w->setWindowState(Qt::WindowMaximized); });
}

void GWindow::restore() {
    // setWindowState replaces the whole set of state flags, so this clears minimized and maximized
    // alike.
    withMainWindow([](_Internal_QMainWindow* w) { w->setWindowState(Qt::WindowActive); });
}

bool GWindow::isMaximized() const {
    bool result = false;
    withMainWindow([&result](_Internal_QMainWindow* w) { result = w->isMaximized(); });
    return result;
}

bool GWindow::isMinimized() const {
    bool result = false;
    withMainWindow([&result](_Internal_QMainWindow* w) { result = w->isMinimized(); });
    return result;
}

// The window's keys go to its canvas, where its key listeners are registered.
void GWindow::toFront() {
    withMainWindow([this](_Internal_QMainWindow* w) {
        // raise changes the stacking order and activateWindow asks for the keyboard, but neither
        // picks a widget inside the window; focusCanvas does that.
        w->raise();
        w->activateWindow();
        focusCanvas(w);
    });
}

void GWindow::toBack() {
    withMainWindow([](_Internal_QMainWindow* w) { w->lower(); });
}

void GWindow::requestFocus() {
    withMainWindow([this](_Internal_QMainWindow* w) { focusCanvas(w); });
}

// Has to run on the GUI thread, which both callers ensure through withMainWindow. Without a canvas
// widget the window itself takes the focus.
void GWindow::focusCanvas(_Internal_QMainWindow* w) const {
    QWidget* canvasWidget = canvas_ != nullptr ? canvas_->getWidget() : nullptr;
    if (canvasWidget != nullptr) {
        canvasWidget->setFocus();
    } else {
        w->setFocus();
    }
}

void GWindow::setWindowIcon(const std::string& iconFile) {
    withMainWindow([&iconFile](_Internal_QMainWindow* w) {
        const QString path = findIconFile(iconFile);
        // An icon that cannot be found is passed over silently and the window keeps the one it
        // has.
        if (!path.isEmpty()) {
            w->setWindowIcon(QIcon(path));
        }
    });
}

void GWindow::setBackground(int rgb) {
    ensureForwardTarget();
    canvas_->setBackground(rgb);
}

void GWindow::setBackground(const std::string& color) {
    ensureForwardTarget();
    canvas_->setBackground(color);
}

GDimension GWindow::getScreenSize() {
    GDimension size;
    GThread::runOnQtGuiThread([&size]() {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            // The available area leaves out space reserved by the desktop, such as a task bar.
            // Without a primary screen the default GDimension is returned.
            const QRect area = screen->availableGeometry();
            size = GDimension(area.width(), area.height());
        }
    });
    return size;
}

double GWindow::getScreenWidth() {
    return getScreenSize().getWidth();
}

double GWindow::getScreenHeight() {
    return getScreenSize().getHeight();
}

void GWindow::pause(double ms) {
    checkNonNegative("GWindow::pause", "milliseconds", ms);
    // The inner cast drops the fraction, so 16.9 waits 16 ms and 0.9 waits 0; the outer one only
    // restores the type passed to GThread::sleep.
    GThread::sleep(static_cast<double>(static_cast<long long>(ms)));
}

void GWindow::sleep(double ms) {
    checkNonNegative("GWindow::sleep", "delay (ms)", ms);
    GThread::sleep(static_cast<double>(static_cast<long long>(ms)));
}

// ---------------------------------------------------------------- menus

std::string GWindow::menuKey(const std::string& menu) {
    // Slashes are kept, so a path can name a submenu: "&File/Recent" becomes "file/recent".
    return withoutChars(menu, "&");
}

std::string GWindow::itemKey(const std::string& menu, const std::string& item) {
    // Callers pass a menu key that is already normalized; running it through menuKey again changes
    // nothing. Menu "file" with item "Save &As" gives "file/save as".
    return menuKey(menu) + "/" + withoutChars(item, "&");
}

// Turns the menu text given by a caller into the key under which the menu is stored, or nothing
// when there is no such menu. An exact match wins; otherwise the text is compared with the last
// part of each submenu key, so with "file" and "file/recent" stored, "Recent" finds "file/recent".
std::optional<std::string> GWindow::findMenuKey(const std::string& caller,
                                                const std::string& menu) const {
    const std::string key = menuKey(menu);
    if (menuMap_.containsKey(key)) {
        return key;
    }
    std::optional<std::string> found;
    for (const std::string& stored : menuMap_) {
        const std::size_t slash = stored.rfind('/');
        if (slash != std::string::npos && stored.compare(slash + 1, std::string::npos, key) == 0) {
            // The loop goes on after a first match in order to notice a second: with "file/recent"
            // and "edit/recent" stored, plain "Recent" raises, while "Edit/Recent" is found by the
            // exact match above.
            if (found) {
                error(caller + ": menu \"" + menu +
                      "\" is ambiguous: more than one menu has a submenu of that name");
            }
            found = stored;
        }
    }
    return found;
}

QMenu* GWindow::addMenu(const std::string& menu) {
    const std::string key = withoutChars(menu, "&/");
    // Adding a menu again returns the existing one; texts that differ only in case or in "&" count
    // as the same menu.
    if (menuMap_.containsKey(key)) {
        return menuMap_.get(key);
    }
    QMenu* result = nullptr;
    withMainWindow([&result, &menu](_Internal_QMainWindow* w) {
        result = w->menuBar()->addMenu(QString::fromStdString(menu));
    });
    // result stays null when the Qt window is gone, and nothing is stored then, so later lookups
    // do not meet a null menu from here.
    if (result != nullptr) {
        menuMap_.put(key, result);
    }
    return result;
}

// Raises when the parent menu does not exist. The parent may itself be a submenu, so menus can
// nest: parent "file/recent" with "Old" is stored as "file/recent/old", and "Old" alone finds it
// as long as no other submenu has that name.
QMenu* GWindow::addSubMenu(const std::string& menu, const std::string& submenu) {
    const std::optional<std::string> found = findMenuKey("GWindow::addMenuItem", menu);
    if (!found) {
        missingMenu("GWindow::addMenuItem", menu);
    }
    const std::string parentKey = *found;
    // Stored as "<menu>/<submenu>"; its items are added with that menu text or with
    // the submenu's own name.
    const std::string key = parentKey + "/" + menuKey(submenu);
    if (menuMap_.containsKey(key)) {
        return menuMap_.get(key);
    }
    QMenu* parent = menuMap_.get(parentKey);
    QMenu* result = nullptr;
    GThread::runOnQtGuiThread([&result, parent, &submenu]() {
        result = parent->addMenu(QString::fromStdString(submenu));
    });
    menuMap_.put(key, result);
    return result;
}

QAction* GWindow::addMenuItem(const std::string& menu, const std::string& item,
                              const std::string& icon) {
    // Without a listener of its own, the item fires the event that setMenuListener listens for.
    // menu and item are captured by copy because the lambda runs long after this call. The action
    // command keeps the caller's spelling, not the key: "File" and "&Save" give "File/&Save".
    return addMenuItem(menu, item, icon, [this, menu, item]() {
        GEvent event(ACTION_EVENT, ACTION_MENU, "actionMenu", this);
        event.setActionCommand(menu + "/" + item);
        fireEvent(event);
    });
}

QAction* GWindow::addMenuItem(const std::string& menu, const std::string& item,
                              const std::string& icon, GEventListenerVoid func) {
    return addMenuItemImpl("GWindow::addMenuItem", menu, item, icon, false, false, std::move(func));
}

QAction* GWindow::addMenuItemCheckBox(const std::string& menu, const std::string& item,
                                      bool checked, const std::string& icon) {
    // Nothing here puts the checked state into the event, so a listener has to ask the QAction for
    // it, for example through getMenuItem.
    return addMenuItemCheckBox(menu, item, checked, icon, [this, menu, item]() {
        GEvent event(ACTION_EVENT, ACTION_MENU, "actionMenu", this);
        event.setActionCommand(menu + "/" + item);
        fireEvent(event);
    });
}

QAction* GWindow::addMenuItemCheckBox(const std::string& menu, const std::string& item,
                                      bool checked, const std::string& icon,
                                      GEventListenerVoid func) {
    return addMenuItemImpl("GWindow::addMenuItem", menu, item, icon, true, checked,
                           std::move(func));
}

// Shared body for plain and checkable items. It resolves the menu, returns an existing item if
// there is one, and otherwise builds the action on the GUI thread and records it for
// setMenuItemEnabled and getMenuItem.
QAction* GWindow::addMenuItemImpl(const std::string& caller, const std::string& menu,
                                  const std::string& item, const std::string& icon, bool checkable,
                                  bool checked, GEventListenerVoid func) {
    const std::optional<std::string> found = findMenuKey(caller, menu);
    if (!found) {
        missingMenu(caller, menu);
    }
    const std::string mKey = *found;
    const std::string iKey = itemKey(mKey, item);
    // A repeated item returns the first action untouched: the new icon, checked state and listener
    // are all ignored.
    if (menuActionMap_.containsKey(iKey)) {
        return menuActionMap_.get(iKey);
    }
    QMenu* qmenu = menuMap_.get(mKey);
    QAction* action = nullptr;
    GThread::runOnQtGuiThread([&]() {
        action = qmenu->addAction(QString::fromStdString(item));
        const QString iconPath = findIconFile(icon);
        if (!iconPath.isEmpty()) {
            action->setIcon(QIcon(iconPath));
        }
        if (checkable) {
            action->setCheckable(true);
            action->setChecked(checked);
        }
        // triggered reports activation by the user and is not sent by setChecked, so setting the
        // initial state runs no listener. The action is also the context object, so the connection
        // ends when the action is deleted.
        QObject::connect(action, &QAction::triggered, action,
                         [listener = std::move(func)]() { runMenuListener(listener); });
    });
    menuActionMap_.put(iKey, action);
    return action;
}

QAction* GWindow::addMenuSeparator(const std::string& menu) {
    const std::optional<std::string> key = findMenuKey("GWindow::addMenuItem", menu);
    if (!key) {
        missingMenu("GWindow::addMenuItem", menu);
    }
    QMenu* qmenu = menuMap_.get(*key);
    QAction* separator = nullptr;
    GThread::runOnQtGuiThread([&separator, qmenu]() { separator = qmenu->addSeparator(); });
    // The separator is not entered in menuActionMap_, so a caller that needs it later must keep
    // this pointer.
    return separator;
}

void GWindow::setMenuItemEnabled(const std::string& menu, const std::string& item, bool enabled) {
    const std::optional<std::string> mKey = findMenuKey("GWindow::setMenuItemEnabled", menu);
    if (!mKey) {
        missingMenu("GWindow::setMenuItemEnabled", menu);
    }
    const std::string key = itemKey(*mKey, item);
    // An unknown item raises here, whereas getMenuItem answers an unknown menu or item with null.
    if (!menuActionMap_.containsKey(key)) {
        error("GWindow::setMenuItemEnabled: menu item \"" + item + "\" does not exist");
    }
    QAction* action = menuActionMap_.get(key);
    GThread::runOnQtGuiThread([action, enabled]() { action->setEnabled(enabled); });
}

QAction* GWindow::getMenuItem(const std::string& menu, const std::string& item) const {
    // The lookup can still raise, namely when the menu's name fits more than one submenu.
    const std::optional<std::string> mKey = findMenuKey("GWindow::getMenuItem", menu);
    if (!mKey) {
        return nullptr;
    }
    const std::string key = itemKey(*mKey, item);
    return menuActionMap_.containsKey(key) ? menuActionMap_.get(key) : nullptr;
}

void GWindow::setMenuListener(GEventListener func) {
    // The name must match the one used by the default listeners in addMenuItem and
    // addMenuItemCheckBox. Items added with their own function do not fire it.
    setEventListener("actionMenu", std::move(func));
}

void GWindow::setMenuListener(GEventListenerVoid func) {
    setEventListener("actionMenu", std::move(func));
}

void GWindow::removeMenuListener() {
    removeEventListener("actionMenu");
}

// ---------------------------------------------------------------- listeners

namespace {
// One listener is registered under all of these names, and removal uses the same list, so the two
// stay in step. Being at namespace scope, the list and the array behind it last for the whole run
// of the program.
const std::initializer_list<std::string> kWindowEventNames = {
    "close", "closing", "maximize", "minimize", "open", "resize", "restore"};
}

void GWindow::setWindowListener(GEventListener func) {
    setEventListeners(kWindowEventNames, std::move(func));
}

void GWindow::setWindowListener(GEventListenerVoid func) {
    setEventListeners(kWindowEventNames, std::move(func));
}

void GWindow::removeWindowListener() {
    removeEventListeners(kWindowEventNames);
}

void GWindow::setTimerListener(double ms, GEventListener func) {
    checkNonNegative("GWindow::setTimerListener", "delay (ms)", ms);
    // Registered before the timer starts, so that the first tick already finds its listener.
    setEventListener("timer", std::move(func));
    withMainWindow([ms](_Internal_QMainWindow* w) {
        // Old timers are stopped first, so a second call replaces the delay instead of adding
        // another series of ticks.
        while (w->timerExists()) {
            w->timerStop();
        }
        w->timerStart(ms);
    });
}

void GWindow::setTimerListener(double ms, GEventListenerVoid func) {
    checkNonNegative("GWindow::setTimerListener", "delay (ms)", ms);
    setEventListener("timer", std::move(func));
    withMainWindow([ms](_Internal_QMainWindow* w) {
        while (w->timerExists()) {
            w->timerStop();
        }
        w->timerStart(ms);
    });
}

void GWindow::removeTimerListener() {
    // The listener goes before the timers are stopped, so a tick in between finds none.
    removeEventListener("timer");
    withMainWindow([](_Internal_QMainWindow* w) {
        while (w->timerExists()) {
            w->timerStop();
        }
    });
}

namespace {
// These names are registered on the canvas, not on the window.
const std::initializer_list<std::string> kKeyEventNames = {"keypress", "keyrelease", "keytype"};
const std::initializer_list<std::string> kMouseEventNames = {
    "doubleclick", "mousedrag",    "mouseenter",     "mouseexit",   "mousemove",
    "mousepress",  "mouserelease", "mousewheeldown", "mousewheelup"};
}  // namespace

void GWindow::setKeyListener(GEventListener func) {
    ensureForwardTarget();
    canvas_->setEventListeners(kKeyEventNames, std::move(func));
}

void GWindow::setKeyListener(GEventListenerVoid func) {
    ensureForwardTarget();
    canvas_->setEventListeners(kKeyEventNames, std::move(func));
}

void GWindow::removeKeyListener() {
    // Removal does not create a canvas just to clear it: without one, no such listener can have
    // been registered.
    if (canvas_ != nullptr) {
        canvas_->removeEventListeners(kKeyEventNames);
    }
}

void GWindow::setMouseListener(GEventListener func) {
    ensureForwardTarget();
    canvas_->setEventListeners(kMouseEventNames, std::move(func));
}

void GWindow::setMouseListener(GEventListenerVoid func) {
    ensureForwardTarget();
    canvas_->setEventListeners(kMouseEventNames, std::move(func));
}

void GWindow::removeMouseListener() {
    if (canvas_ != nullptr) {
        canvas_->removeEventListeners(kMouseEventNames);
    }
}

void GWindow::setClickListener(GEventListener func) {
    ensureForwardTarget();
    // "click" is not among kMouseEventNames, so the click listener and the mouse listener can be
    // set and removed independently.
    canvas_->setEventListener("click", std::move(func));
}

void GWindow::setClickListener(GEventListenerVoid func) {
    ensureForwardTarget();
    canvas_->setEventListener("click", std::move(func));
}

void GWindow::removeClickListener() {
    if (canvas_ != nullptr) {
        canvas_->removeEventListener("click");
    }
}

// Adds a condition to the base class's own switch: the Qt window must exist and be visible. The
// result is false while the window is hidden or after Qt has deleted it.
bool GWindow::eventsEnabled() const {
    bool shown = false;
    GThread::runOnQtGuiThread(
        [this, &shown]() { shown = mainWindow_ != nullptr && mainWindow_->isVisible(); });
    return shown && GObservable::eventsEnabled();
}

void GWindow::processKeyPressEventInternal(QKeyEvent* /*event*/) {}

// ---------------------------------------------------------------- Qt events

void GWindow::handleStateChange(Qt::WindowStates oldState, Qt::WindowStates newState) {
    if (newState & Qt::WindowMaximized) {
        fireWindowEvent(WINDOW_MAXIMIZED, "maximize");
    } else if (newState & Qt::WindowMinimized) {
        fireWindowEvent(WINDOW_MINIMIZED, "minimize");
    } else if (oldState & (Qt::WindowMinimized | Qt::WindowMaximized)) {
        fireWindowEvent(WINDOW_RESTORED, "restore");
    }
}

void GWindow::handleResize() {
    fireWindowEvent(WINDOW_RESIZED, "resize");
}

void GWindow::handleTimer() {
    // Carries the same name under which setTimerListener registers.
    GEvent event(TIMER_EVENT, TIMER_TICKED, "timer", this);
    fireEvent(event);
}

void GWindow::fireWindowEvent(int type, const std::string& name) {
    GEvent event(WINDOW_EVENT, type, name, this);
    fireEvent(event);
}
