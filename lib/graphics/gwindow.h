// GWindow: a top-level window with a menu bar, a content pane of five regions and a
// drawing canvas in the center region. Everything drawn on a window is drawn on its
// canvas.
//
//     GWindow window(400, 300);                 // a 400 x 300 white canvas, shown
//     window.setTitle("Shapes");
//     GOval oval(20, 20, 100, 60);              // shapes stay owned by the program
//     window.add(&oval);
//     window.addMenu("&File");
//     window.addMenuItem("File", "Quit", "", [&window] { window.close(); });
//     window.setClickListener([](GEvent e) { std::cout << e.getX() << std::endl; });
//
// Every call comes from the program thread and runs on the GUI thread, returning
// after the window has changed. Closing a window hides it (CLOSE_DEFAULT, CLOSE_HIDE)
// and fires "closing" then "close"; a hidden window keeps its contents, takes drawing
// calls as before and can be shown again with setVisible(true). The windows of a
// program normally live until the process ends.
//
// Argument checks raise ErrorException with the message "<caller>:  <name> <detail>",
// for example "GWindow::setSize:  width must be non-negative but was -1.000000".
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "collections/map.h"
#include "graphics/gdimension.h"
#include "graphics/gforwarddrawingsurface.h"
#include "graphics/gobservable.h"
#include "graphics/gpoint.h"
#include "graphics/grectangle.h"
#include "graphics/internalqmainwindow.h"
#include "widgets/gcontainer.h"

class GCanvas;
class GObject;
class QAction;
class QCloseEvent;
class QKeyEvent;
class QMenu;

class GWindow : public GObservable, public virtual GForwardDrawingSurface {
  public:
    // What closing the window does. CLOSE_HIDE and CLOSE_DEFAULT both hide it.
    enum CloseOperation { CLOSE_IGNORE = 0, CLOSE_HIDE = 1, CLOSE_DEFAULT = 2, CLOSE_EXIT = 3 };

    using Region = GContainer::Region;
    static constexpr Region REGION_CENTER = GContainer::REGION_CENTER;
    static constexpr Region REGION_EAST = GContainer::REGION_EAST;
    static constexpr Region REGION_NORTH = GContainer::REGION_NORTH;
    static constexpr Region REGION_SOUTH = GContainer::REGION_SOUTH;
    static constexpr Region REGION_WEST = GContainer::REGION_WEST;

    static constexpr double DEFAULT_WIDTH = 500;
    static constexpr double DEFAULT_HEIGHT = 300;
    // Icon file looked up (relative to the working directory) for every new window.
    static const char* const DEFAULT_ICON_FILENAME;

    // A 500 x 300 canvas.
    explicit GWindow(bool visible = true);
    // A canvas of width x height; 0 stands for 500 (width) or 300 (height).
    GWindow(double width, double height, bool visible = true);
    // As above, with the window's top-left corner at (x, y).
    GWindow(double x, double y, double width, double height, bool visible = true);
    ~GWindow() override;

    GWindow(const GWindow&) = delete;
    GWindow& operator=(const GWindow&) = delete;

    // ---- contents ----
    virtual void add(GObject* obj);
    virtual void add(GObject* obj, double x, double y);
    virtual void add(GObject& obj);
    virtual void add(GObject& obj, double x, double y);
    virtual void add(GInteractor* interactor);
    virtual void add(GInteractor* interactor, double x, double y);
    // A GLabel that has a text shape (GLabel::getGText), added to the center, is
    // added to the canvas as that shape; anything else goes into the region.
    virtual void addToRegion(GInteractor* interactor, Region region);
    // Region by name ("Center", "North", ...); an unknown name raises.
    virtual void addToRegion(GInteractor* interactor, const std::string& region);
    virtual void remove(GObject* obj);
    virtual void remove(GObject& obj);
    virtual void remove(GInteractor* interactor);
    virtual void removeFromRegion(GInteractor* interactor, Region region);
    virtual void removeFromRegion(GInteractor* interactor, const std::string& region);
    // Removes every shape and clears the pixels of the canvas.
    void clear() override;
    // The first shape in stacking order (bottom first) that contains (x, y), or null.
    virtual GObject* getGObjectAt(double x, double y) const;

    // The canvas in the center region (created with the window).
    GCanvas* getCanvas() const;
    // The content pane.
    GContainer* getContentPane() const { return contentPane_.get(); }

    // ---- the window itself ----
    virtual void setTitle(const std::string& title);
    virtual std::string getTitle() const;
    virtual void setVisible(bool visible);
    virtual bool isVisible() const;
    virtual void setSize(double width, double height);
    virtual void setWidth(double width);
    virtual void setHeight(double height);
    virtual void setCanvasSize(double width, double height);
    virtual void setCanvasWidth(double width);
    virtual void setCanvasHeight(double height);
    virtual void setLocation(double x, double y);
    virtual void setLocation(const GPoint& p);
    // Puts the window in the middle of the available screen area.
    virtual void center();

    virtual double getX() const;
    virtual double getY() const;
    virtual double getWidth() const;
    virtual double getHeight() const;
    virtual GPoint getLocation() const;
    virtual GDimension getSize() const;
    virtual GRectangle getBounds() const;
    virtual double getCanvasWidth() const;
    virtual double getCanvasHeight() const;
    virtual GDimension getCanvasSize() const;

    virtual void setResizable(bool resizable);
    virtual bool isResizable() const;
    virtual void setCloseOperation(CloseOperation op);
    virtual CloseOperation getCloseOperation() const;
    // Asks the window to close: fires "closing", then does what the close operation says.
    virtual void close();
    virtual void minimize();
    virtual void maximize();
    virtual void restore();
    virtual bool isMaximized() const;
    virtual bool isMinimized() const;
    virtual void toFront();
    virtual void toBack();
    virtual void requestFocus();
    // Sets the window's icon from an image file; a missing file changes nothing.
    virtual void setWindowIcon(const std::string& iconFile);

    using GForwardDrawingSurface::setBackground;
    void setBackground(int rgb) override;
    void setBackground(const std::string& color) override;

    // Width and height of the primary screen's available area.
    static GDimension getScreenSize();
    static double getScreenWidth();
    static double getScreenHeight();

    // Sleep the calling thread for ms milliseconds (truncated); the GUI keeps running.
    // A negative delay raises "GWindow::pause:  milliseconds must be non-negative but
    // was -1.000000" (pause) or the same with "GWindow::sleep" and "delay (ms)" (sleep).
    static void pause(double ms);
    static void sleep(double ms);

    // ---- menus ----
    // Menu key: the text without "&" and "/", lower-cased. Item key: menu key, "/",
    // item text without "&", lower-cased. A submenu is stored as "<menu>/<submenu>",
    // so its items are added with that menu text ("File/Recent"). A missing menu raises
    // "GWindow::addMenuItem: menu "<menu>" does not exist".
    virtual QMenu* addMenu(const std::string& menu);
    // Selecting the item fires an "actionMenu" event (type ACTION_MENU) whose action
    // command is menu + "/" + item, as passed.
    virtual QAction* addMenuItem(const std::string& menu, const std::string& item,
                                 const std::string& icon = "");
    // Selecting the item calls func on the GUI thread; an exception escaping it ends
    // the program through the library's failure report, as on the program thread.
    // An icon is set only when the file exists. An existing item is returned as is.
    virtual QAction* addMenuItem(const std::string& menu, const std::string& item,
                                 const std::string& icon, GEventListenerVoid func);
    virtual QAction* addMenuItemCheckBox(const std::string& menu, const std::string& item,
                                         bool checked = false, const std::string& icon = "");
    virtual QAction* addMenuItemCheckBox(const std::string& menu, const std::string& item,
                                         bool checked, const std::string& icon,
                                         GEventListenerVoid func);
    virtual QAction* addMenuSeparator(const std::string& menu);
    virtual QMenu* addSubMenu(const std::string& menu, const std::string& submenu);
    // Raises "GWindow::setMenuItemEnabled: menu "<menu>" does not exist" or
    // "GWindow::setMenuItemEnabled: menu item "<item>" does not exist".
    virtual void setMenuItemEnabled(const std::string& menu, const std::string& item, bool enabled);
    // The item of a menu, or null.
    QAction* getMenuItem(const std::string& menu, const std::string& item) const;
    virtual void setMenuListener(GEventListener func);
    virtual void setMenuListener(GEventListenerVoid func);
    virtual void removeMenuListener();

    // ---- listeners ----
    // One listener for "close", "closing", "maximize", "minimize", "open", "resize"
    // and "restore".
    virtual void setWindowListener(GEventListener func);
    virtual void setWindowListener(GEventListenerVoid func);
    virtual void removeWindowListener();
    // Starts a repeating timer of period ms (replacing a running one) and listens to
    // its "timer" events. removeTimerListener removes the listener and also stops the
    // timer: no "timer" events come until setTimerListener starts one again.
    virtual void setTimerListener(double ms, GEventListener func);
    virtual void setTimerListener(double ms, GEventListenerVoid func);
    virtual void removeTimerListener();
    // Key, mouse and click listeners are those of the canvas.
    virtual void setKeyListener(GEventListener func);
    virtual void setKeyListener(GEventListenerVoid func);
    virtual void removeKeyListener();
    virtual void setMouseListener(GEventListener func);
    virtual void setMouseListener(GEventListenerVoid func);
    virtual void removeMouseListener();
    virtual void setClickListener(GEventListener func);
    virtual void setClickListener(GEventListenerVoid func);
    virtual void removeClickListener();

    // ---- GObservable ----
    // True only while the on-screen window exists and is shown. A close request is
    // handled before the window hides, so "closing" and "close" both arrive.
    bool eventsEnabled() const override;
    std::string getType() const override { return "GWindow"; }

    // The on-screen window (lives on the GUI thread).
    QMainWindow* getWidget() const;

    // The most recently created on-screen window, or null when its GWindow has been
    // destroyed. Dialogs and canvases without a parent use it as theirs.
    static QMainWindow* getLastWindow();

  protected:
    // Creates the canvas on first need and makes it the drawing target.
    void ensureForwardTarget() override;

    // Called on the GUI thread for every key pressed while the window has focus,
    // after Qt's own handling. Does nothing here; the console window reads keys so.
    virtual void processKeyPressEventInternal(QKeyEvent* event);

  private:
    friend class _Internal_QMainWindow;

    void _init(double width, double height, bool visible);
    // Runs fn on the GUI thread with the on-screen window; does nothing when it is gone.
    void withMainWindow(const std::function<void(_Internal_QMainWindow*)>& fn) const;
    // Gives the keyboard focus to the canvas (to the window when it has none); GUI thread.
    void focusCanvas(_Internal_QMainWindow* w) const;
    QAction* addMenuItemImpl(const std::string& caller, const std::string& menu,
                             const std::string& item, const std::string& icon, bool checkable,
                             bool checked, GEventListenerVoid func);
    static std::string menuKey(const std::string& menu);
    static std::string itemKey(const std::string& menu, const std::string& item);
    // The key of a menu named by its path ("Edit/Recent") or, for a submenu, by its own
    // name ("Recent"); none when there is no such menu. A submenu name that more than
    // one menu holds raises, naming caller.
    std::optional<std::string> findMenuKey(const std::string& caller,
                                           const std::string& menu) const;

    // Handlers the on-screen window calls (GUI thread).
    void handleStateChange(Qt::WindowStates oldState, Qt::WindowStates newState);
    void handleResize();
    void handleTimer();
    void fireWindowEvent(int type, const std::string& name);

    QPointer<_Internal_QMainWindow> mainWindow_;
    std::unique_ptr<GContainer> contentPane_;
    std::unique_ptr<GCanvas> canvas_;
    bool resizable_ = true;
    // Set on the program thread, read by the GUI thread when the user closes the window.
    std::atomic<CloseOperation> closeOperation_{CLOSE_DEFAULT};
    Map<std::string, QMenu*> menuMap_;
    Map<std::string, QAction*> menuActionMap_;
};
