/*
 * Builds the console window, routes the standard streams through it and undoes that routing at
 * shutdown. Text written to std::cout or std::cerr goes from a stream buffer to print or println
 * and on to the editor, which works on the text area; a read on std::cin gets its line through
 * readLine. Menu items and the editor's hooks call the same public methods, so both end in one
 * piece of code. Colours and font live in the text area and the editor, and the settings file is
 * filled from there.
 */
#include "console/gconsolewindow.h"

#include <QAction>
#include <QFont>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QSignalBlocker>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "console/consolesettingsfile.h"
#include "console/consolestreambufqt.h"
#include "console/updatecheck.h"
#include "graphics/gcolor.h"
#include "graphics/gevent.h"
#include "graphics/gfont.h"
#include "system/consolestate.h"
#include "system/failurehold.h"
#include "system/gthread.h"
#include "system/qtgui.h"
#include "system/resourcefolders.h"
#include "util/fileutils.h"
#include "util/stringutils.h"
#include "watch/watchmode.h"
#include "widgets/gcolorchooser.h"
#include "widgets/gfilechooser.h"
#include "widgets/gfontchooser.h"
#include "widgets/goptionpane.h"
#include "widgets/gtextarea.h"

namespace {

GConsoleWindow* consoleWindow = nullptr;

// Where stderr's echoed text collects until a line is complete.
char stderrBuffer[BUFSIZ];

const char* const kAboutMessage =
    "<html><p>Corvane C++ library version <b>2018/12/28</b></p>"
    "<p>The teaching library of the recursion course: console, graphics, collections "
    "and utilities, written by the course's library authors and maintainers.</p>"
    "<p>The library's documentation comes with its sources (README.md).</p></html>";

std::string colorText(int rgb) {
    return GColor::convertRGBToColor(rgb);
}

// The menu's icons sit in "icons/" among the program's resources (beside the
// executable, or installed), or else under the working directory.
std::string iconPath(const std::string& name) {
    const std::string found = corvanecpplib::findResourceFile("icons/" + name);
    return found.empty() ? "icons/" + name : found;
}

const char* const kOptionsMenu = "Options";
const char* const kWatchItem = "&Watch Searches";
const char* const kCouldNotSave = "Could not save the console settings to ";
const char* const kSaveTitle = "Save configuration";
// Qt's windowless platform: nothing shown there can be seen or clicked.
const char* const kOffscreenPlatform = "offscreen";

int colorInt(const std::string& color) {
    return GColor::convertColorToRGB(color);
}

}  // namespace

// The application has to exist before any widget, hence initializeQt first. Two threads may both
// find the pointer null; the second test, made on the GUI thread where the tasks run one after
// another, keeps the later one from building a second window.
GConsoleWindow* GConsoleWindow::instance() {
    if (consoleWindow == nullptr) {
        QtGui::instance()->initializeQt();
        GThread::runOnQtGuiThread([]() {
            if (consoleWindow == nullptr) {
                consoleWindow = new GConsoleWindow();
                consoleWindow->loadConfiguration();
            }
        });
    }
    return consoleWindow;
}

bool GConsoleWindow::exists() {
    return consoleWindow != nullptr;
}

std::string GConsoleWindow::getDefaultFont() {
    std::string font = std::string(DEFAULT_FONT_FAMILY) + "-" + std::to_string(DEFAULT_FONT_SIZE);
    if (std::string(DEFAULT_FONT_WEIGHT).empty()) {
        return font;
    }
    return font + "-" + DEFAULT_FONT_WEIGHT;
}

// The order matters: initWidgets creates the editor, and redirectStreams sends the standard
// streams to it, so a stream must not be switched over earlier. The menu may come first because
// its actions only capture this and look up the editor when they are chosen.
GConsoleWindow::GConsoleWindow() : GWindow(false) {
    initMenuBar();
    initWidgets();
    redirectStreams();
    corvanecpplib::setConsoleShutdownHandler([this]() {
        // A locked console ignores a shutdown asked for through this handler. Closing the window
        // or calling shutdown directly does not pass this test.
        if (!isLocked()) {
            shutdown();
        }
    });
    corvanecpplib::armFailureHold([this]() { showFailure(); });
}

// Undoes the constructor from the outside in. The handler goes first because it captures this,
// then the streams leave the two buffers, which are destroyed with the members. Only then can the
// editor go, as print and readLine use it, and it goes before the text area it refers to.
GConsoleWindow::~GConsoleWindow() {
    corvanecpplib::setConsoleShutdownHandler(nullptr);
    restoreStreams();
    editor_.reset();
}

void GConsoleWindow::initMenuBar() {
    struct Item {
        const char* menu;
        const char* item;  // nullptr: a separator
        const char* icon;
        QKeySequence shortcut;
        std::function<void()> action;
    };
    // One row for each item, in the order shown. Rows of one menu stand together, and a null item
    // makes a separator, for which the icon, shortcut and action are not used.
    const Item items[] = {
        {"&File", "&Save", "save.gif", QKeySequence::Save, [this]() { save(); }},
        {"&File", "Save &As...", "save_as.gif", QKeySequence::SaveAs, [this]() { saveAs(""); }},
        {"&File", nullptr, "", {}, nullptr},
        {"&File", "&Print", "print.gif", QKeySequence::Print, [this]() { showPrintDialog(); }},
        {"&File", nullptr, "", {}, nullptr},
        {"&File", "&Load Input Script...", "script.gif", {}, [this]() { showInputScriptDialog(); }},
        {"&File",
         "&Compare Output...",
         "compare_output.gif",
         {},
         [this]() { showCompareOutputDialog(); }},
        {"&File", "Save &Input as Script...", "save_as.gif", {}, [this]() { saveInputScript(); }},
        {"&File",
         "Save &Output as Expected...",
         "save_as.gif",
         {},
         [this]() { saveExpectedOutput(); }},
        {"&File", "&Quit", "quit.gif", QKeySequence::Quit, [this]() { close(); }},
        {"&Edit", "Cu&t", "cut.gif", QKeySequence::Cut, [this]() { cut(); }},
        {"&Edit", "&Copy", "copy.gif", QKeySequence::Copy, [this]() { copy(); }},
        {"&Edit", "&Paste", "paste.gif", QKeySequence::Paste, [this]() { paste(); }},
        {"&Edit", "Select &All", "select_all.gif", QKeySequence::SelectAll,
         [this]() { selectAll(); }},
        {"&Edit", "C&lear Console", "clear_console.gif", QKeySequence(QStringLiteral("Ctrl+L")),
         [this]() { clearConsole(); }},
        {"&Options", "&Font...", "font.gif", {}, [this]() { showFontDialog(); }},
        {"&Options",
         "&Background Color...",
         "background_color.gif",
         {},
         [this]() { showColorDialog(true); }},
        {"&Options", "&Text Color...", "text_color.gif", {}, [this]() { showColorDialog(false); }},
        {"&Help", "&About...", "about.gif", QKeySequence::HelpContents,
         [this]() { showAboutDialog(); }},
        {"&Help",
         "&Check for Updates",
         "check_for_updates.gif",
         {},
         [this]() { checkForUpdates(); }},
    };
    for (const Item& item : items) {
        addMenu(item.menu);
        // The "&" marks the keyboard mnemonic and belongs to the label only. Items are added under
        // the plain name, so "&File" becomes "File", the form that setMenuItemEnabled uses below
        // too.
        const std::string menu = stringReplace(item.menu, "&", "");
        if (item.item == nullptr) {
            addMenuSeparator(menu);
            continue;
        }
        QAction* action = addMenuItem(menu, item.item, iconPath(item.icon), item.action);
        const QKeySequence shortcut = item.shortcut;
        // Shortcut and action are captured by value, so the task does not depend on the loop's
        // variables. QAction belongs to the GUI thread, and this method may be running on another
        // one.
        GThread::runOnQtGuiThread([action, shortcut]() { action->setShortcut(shortcut); });
    }
    setMenuItemEnabled("File", "Print", false);
    // Comes after the table, so that the separator and the check box end up below the font and
    // colour items of the Options menu.
    initWatchItem();
}

void GConsoleWindow::initWatchItem() {
    addMenuSeparator(kOptionsMenu);
    QAction* const watch = addMenuItemCheckBox(kOptionsMenu, kWatchItem, isWatchingEnabled(), "");
    QMenu* const menu = addMenu(kOptionsMenu);
    GThread::runOnQtGuiThread([this, watch, menu]() {
        // Only a person's click: setting the check mark below does not trigger it.
        QObject::connect(watch, &QAction::triggered, watch,
                         [this](bool on) { setWatchSearches(on); });
        // --watch, the settings file and the map window's "Watch the Search" item
        // change the one setting too: the item shows it as it is when the menu opens.
        QObject::connect(menu, &QMenu::aboutToShow, watch, [watch]() {
            // setChecked emits toggled() when the state changes. The blocker holds that back until
            // the lambda ends, so bringing the mark up to date sets nothing else off.
            const QSignalBlocker quiet(watch);
            watch->setChecked(isWatchingEnabled());
        });
    });
}

void GConsoleWindow::initWidgets() {
    textArea_ = std::make_unique<GTextArea>("");
    textArea_->setTextColor(DEFAULT_OUTPUT_COLOR);
    textArea_->setContextMenuEnabled(false);
    textArea_->setLineWrap(true);
    textArea_->setFont(getDefaultFont());
    textArea_->setTabChangesFocus(false);

    // The hooks let the editor ask for things that concern the whole window without knowing its
    // class. They capture this, so the editor must not outlive the window.
    corvanecpplib::ConsoleEditor::WindowHooks hooks;
    hooks.save = [this]() { save(); };
    hooks.saveAs = [this]() { saveAs(""); };
    hooks.close = [this]() { close(); };
    hooks.showAboutDialog = [this]() { showAboutDialog(); };
    hooks.toFront = [this]() { toFront(); };
    hooks.loadInputScript = [this](int number) { loadInputScript(number); };
    hooks.setFont = [this](const std::string& font) { setFont(font); };
    hooks.clearConsole = [this]() { clearConsole(); };
    editor_ = std::make_unique<corvanecpplib::ConsoleEditor>(*textArea_, std::move(hooks));

    // Handles a closing that does not start in close(). The hold is released last: a failing
    // thread may end the process as soon as it is let go, and by then the pending output has been
    // flushed.
    setWindowListener([this](GEvent event) {
        if (event.getEventType() == WINDOW_CLOSING) {
            shutdownFor(getCloseOperation() == CLOSE_EXIT);
            corvanecpplib::releaseFailureHold();
        }
    });
    addToRegion(textArea_.get(), REGION_CENTER);

    setTitle(DEFAULT_WINDOW_TITLE);
    setCloseOperation(CLOSE_HIDE);
    setLocation(10, 40);
    setSize(800, 500);
    setVisible(true);
}

void GConsoleWindow::redirectStreams() {
    std::ios_base::sync_with_stdio(false);
    // setbuf needs an array of at least BUFSIZ characters that lasts as long as the stream uses
    // it, which is why the array is static and not a member.
    std::setbuf(stderr, stderrBuffer);
    outputBuffer_ = std::make_unique<corvanecpplib::qtgui::ConsoleStreambufQt>(*this, false);
    errorBuffer_ = std::make_unique<corvanecpplib::qtgui::ConsoleStreambufQt>(*this, true);
    // Reading and writing share one buffer, so a read can first show a prompt that is still
    // waiting in it. The earlier buffers are kept for restoreStreams.
    oldCin_ = std::cin.rdbuf(outputBuffer_.get());
    oldCout_ = std::cout.rdbuf(outputBuffer_.get());
    oldCerr_ = std::cerr.rdbuf(errorBuffer_.get());
    // A line too long for the input buffer raises in the buffer; with badbit in the
    // mask the stream passes that error on instead of turning it into a failed read.
    oldCinExceptions_ = static_cast<int>(std::cin.exceptions());
    std::cin.exceptions(std::cin.exceptions() | std::ios::badbit);
}

// A null oldCout_ means that the streams have been given back already, so a second call, as from
// the destructor after a shutdown, changes nothing. The exception mask returns to its old value
// together with the buffers, since it was widened only for the console's input.
void GConsoleWindow::restoreStreams() {
    if (oldCout_ == nullptr) {
        return;
    }
    std::cin.exceptions(static_cast<std::ios::iostate>(oldCinExceptions_));
    std::cin.rdbuf(oldCin_);
    std::cout.rdbuf(oldCout_);
    std::cerr.rdbuf(oldCerr_);
    oldCin_ = oldCout_ = oldCerr_ = nullptr;
}

// ---- text ----

void GConsoleWindow::clearConsole() {
    editor_->clearConsole();
}

void GConsoleWindow::copy() {
    editor_->copy();
}

void GConsoleWindow::cut() {
    editor_->cut();
}

void GConsoleWindow::paste() {
    editor_->paste();
}

void GConsoleWindow::selectAll() {
    editor_->selectAll();
}

std::string GConsoleWindow::getAllOutput() const {
    return editor_->getAllOutput();
}

void GConsoleWindow::print(const std::string& text, bool isStderr) {
    editor_->print(text, isStderr);
}

void GConsoleWindow::println(bool isStderr) {
    editor_->println(isStderr);
}

void GConsoleWindow::println(const std::string& text, bool isStderr) {
    editor_->println(text, isStderr);
}

std::string GConsoleWindow::readLine() {
    return editor_->readLine();
}

bool GConsoleWindow::isEndOfInput() const {
    return editor_->isEndOfInput();
}

// ---- colors and font ----

std::string GConsoleWindow::getBackground() const {
    return textArea_->getBackground();
}

int GConsoleWindow::getBackgroundInt() const {
    return colorInt(getBackground());
}

std::string GConsoleWindow::getOutputColor() const {
    return editor_->getOutputColor();
}

int GConsoleWindow::getOutputColorInt() const {
    return colorInt(getOutputColor());
}

std::string GConsoleWindow::getErrorColor() const {
    return editor_->getErrorColor();
}

std::string GConsoleWindow::getForeground() const {
    return getOutputColor();
}

int GConsoleWindow::getForegroundInt() const {
    return getOutputColorInt();
}

void GConsoleWindow::setOutputColor(int rgb) {
    setOutputColor(colorText(rgb));
}

void GConsoleWindow::setOutputColor(const std::string& color) {
    editor_->setOutputColor(color);
}

// The foreground is the output colour under the name GWindow uses. All foreground methods lead to
// the output colour ones, so there is no second value to keep in step.
void GConsoleWindow::setForeground(int rgb) {
    setOutputColor(rgb);
}

void GConsoleWindow::setForeground(const std::string& color) {
    setOutputColor(color);
}

void GConsoleWindow::setErrorColor(const std::string& color) {
    editor_->setErrorColor(color);
}

void GConsoleWindow::setBackground(int rgb) {
    setBackground(colorText(rgb));
}

// The window and the text area are coloured together. getBackground asks the text area, so leaving
// that call out would make it report, and saveConfiguration store, the old colour.
void GConsoleWindow::setBackground(const std::string& color) {
    GWindow::setBackground(color);
    textArea_->setBackground(color);
}

std::string GConsoleWindow::getFont() const {
    return textArea_->getFont();
}

void GConsoleWindow::setFont(const QFont& font) {
    setFont(GFont::toFontString(font));
}

void GConsoleWindow::setFont(const std::string& font) {
    textArea_->setFont(font);
}

// ---- flags ----

bool GConsoleWindow::isClearEnabled() const {
    return editor_->isClearEnabled();
}

// Ignored without notice while the console is locked or after shutdown, as in setEcho. setLocked
// itself has no such test, so a lock can be lifted again.
void GConsoleWindow::setClearEnabled(bool enabled) {
    if (!isLocked() && !isShutdown()) {
        editor_->setClearEnabled(enabled);
    }
}

bool GConsoleWindow::isEcho() const {
    return editor_->isEcho();
}

void GConsoleWindow::setEcho(bool echo) {
    if (!isLocked() && !isShutdown()) {
        editor_->setEcho(echo);
    }
}

bool GConsoleWindow::isLocked() const {
    return corvanecpplib::isConsoleLocked();
}

void GConsoleWindow::setLocked(bool locked) {
    corvanecpplib::setConsoleLocked(locked);
}

// ---- settings ----

void GConsoleWindow::loadConfiguration() {
    if (isShutdown()) {
        return;
    }
    // An empty value means that the file does not set it, and the window keeps what it has. A file
    // with only a font of "Monospace-14" changes the font and leaves both colours alone.
    const corvanecpplib::ConsoleSettings settings = corvanecpplib::ConsoleSettingsFile().load();
    if (!settings.font.empty()) {
        setFont(settings.font);
    }
    if (!settings.background.empty()) {
        setBackground(settings.background);
    }
    if (!settings.foreground.empty()) {
        setOutputColor(settings.foreground);
    }
    updateUrl_ = settings.updateUrl;
    if (settings.watch && QGuiApplication::platformName() != kOffscreenPlatform) {
        setWatchingEnabled(true);
    }
}

void GConsoleWindow::saveConfiguration(bool prompt) {
    if (isShutdown()) {
        return;
    }
    // With prompt false the dialog is not opened and saving goes ahead. Any answer but Yes leaves
    // the file as it was, while the colours and font stay in use in this window.
    if (prompt &&
        GOptionPane::showConfirmDialog(
            getWidget(), "Make this the default for future console windows?", "Save configuration?",
            GOptionPane::CONFIRM_YES_NO) != GOptionPane::CONFIRM_YES) {
        return;
    }
    const corvanecpplib::ConsoleSettingsFile file;
    // Loaded first, so that what others keep in the file (the replay speed) stays.
    corvanecpplib::ConsoleSettings settings = file.load();
    settings.background = getBackground();
    settings.foreground = getOutputColor();
    settings.font = getFont();
    // The address read by loadConfiguration goes back unchanged. The watch setting is not touched
    // here, so the value just loaded from the file stays.
    settings.updateUrl = updateUrl_;
    if (!file.save(settings)) {
        GOptionPane::showMessageDialog(getWidget(), kCouldNotSave + file.getPath(), kSaveTitle,
                                       GOptionPane::ERROR_MESSAGE);
    }
}

// Unlike saveConfiguration this does not test for shutdown, so the menu item keeps working in a
// completed window.
void GConsoleWindow::setWatchSearches(bool on) {
    setWatchingEnabled(on);
    // Only the one key changes: colours and font tried out but not saved stay unsaved.
    const corvanecpplib::ConsoleSettingsFile file;
    corvanecpplib::ConsoleSettings settings = file.load();
    settings.watch = on;
    if (!file.save(settings)) {
        GOptionPane::showMessageDialog(getWidget(), kCouldNotSave + file.getPath(), kSaveTitle,
                                       GOptionPane::ERROR_MESSAGE);
    }
}

// ---- input scripts: gconsolewindow_scripts.cpp ----

// ---- files and dialogs ----

void GConsoleWindow::save() {
    // The name is empty until a first save succeeds, and saveAs then asks for one. Later saves
    // overwrite the same file without asking.
    saveAs(lastSaveFile_);
}

void GConsoleWindow::saveAs(const std::string& filename) {
    std::string name = filename;
    if (name.empty()) {
        name = GFileChooser::showSaveDialog(getWidget(), "", getHead(lastSaveFile_), "");
    }
    if (name.empty()) {
        return;
    }
    // Binary mode writes line ends just as the text area gives them, and an existing file is
    // replaced. Closing before the test matters: buffered text may reach the disk only then, so a
    // full disk can show up as late as that.
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << textArea_->getText();
    out.close();
    if (!out) {
        GOptionPane::showMessageDialog(getWidget(), "Could not save the console text to " + name,
                                       "Save", GOptionPane::ERROR_MESSAGE);
        return;
    }
    // Set only after a successful write. After a failed one, save() goes on using the earlier
    // file, or asks again if there was none.
    lastSaveFile_ = name;
}

void GConsoleWindow::setConsoleSize(double width, double height) {
    setSize(width, height);
}

void GConsoleWindow::setSize(double width, double height) {
    GWindow::setSize(width, height);
}

void GConsoleWindow::showAboutDialog() {
    GOptionPane::showMessageDialog(getWidget(), kAboutMessage, ABOUT_TITLE,
                                   GOptionPane::ABOUT_MESSAGE);
}

// The choice takes effect at once and the question about saving follows, so answering No keeps the
// colour for this window only. An empty result means that nothing was chosen, and then no question
// is asked.
void GConsoleWindow::showColorDialog(bool background) {
    const std::string color =
        GColorChooser::showDialog(getWidget(), "", background ? getBackground() : getOutputColor());
    if (color.empty()) {
        return;
    }
    if (background) {
        setBackground(color);
    } else {
        setOutputColor(color);
    }
    saveConfiguration(true);
}

void GConsoleWindow::showFontDialog() {
    const std::string font = GFontChooser::showDialog(getWidget(), "", getFont());
    if (font.empty()) {
        return;
    }
    setFont(font);
    saveConfiguration(true);
}

void GConsoleWindow::showPrintDialog() {
    // Printing is not offered; the menu item stays disabled.
}

void GConsoleWindow::checkForUpdates() {
    corvanecpplib::checkForLibraryUpdates(updateUrl_, getWidget());
}

// ---- shutdown ----

void GConsoleWindow::shutdown() {
    shutdownFor(false);
}

void GConsoleWindow::shutdownFor(bool closingToExit) {
    const std::string title = getTitle();
    // The search keeps repeated calls from adding the suffix again: "Console" becomes "Console
    // [completed]" and stays so.
    if (title.find(COMPLETED_SUFFIX) == std::string::npos) {
        setTitle(title + COMPLETED_SUFFIX);
    }
    editor_->shutdown(closingToExit);
    // Flushed while the console buffers are still attached, because text left in them would be out
    // of the streams' reach after restoreStreams. The second pair of flushes goes to the earlier
    // buffers. On a repeated call restoreStreams does nothing and both pairs act on those.
    std::cout.flush();
    std::cerr.flush();
    restoreStreams();
    std::cout.flush();
    std::cerr.flush();
}

bool GConsoleWindow::isShutdown() const {
    return editor_->isShutdown();
}

// The shutdown comes before the window closes, so pending output reaches the editor first, and
// closingToExit tells the editor whether the close operation ends the program. Releasing the hold
// comes last, since it lets a failing thread go on to end the process.
void GConsoleWindow::close() {
    shutdownFor(getCloseOperation() == CLOSE_EXIT);
    GWindow::close();
    corvanecpplib::releaseFailureHold();
}

void GConsoleWindow::showFailure() {
    // The failing thread ends the process once this window is closed; the closing
    // must not end it first through the event loop, with another status.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    const std::string title = getTitle();
    // Tested apart from the completed suffix, so a window that fails after its shutdown reads
    // "Console [completed] [failed]".
    if (title.find(FAILED_SUFFIX) == std::string::npos) {
        setTitle(title + FAILED_SUFFIX);
    }
    // The window may have been hidden by an earlier close, as CLOSE_HIDE is its starting close
    // operation, so it is shown again before it is raised.
    setVisible(true);
    toFront();
}
