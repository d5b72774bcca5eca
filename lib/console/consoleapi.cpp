/*
 * Free functions that forward to the single console window, so programs need not handle the window
 * object. Setters that test locked() return silently when the console is locked, without touching
 * the window, while getters read the window's current state whether or not it is locked.
 */
#include "console/consoleapi.h"

#include <cmath>

#include "console/gconsolewindow.h"
#include "system/consolestate.h"

namespace {

// Positions within this distance of -1 mean "centre the window".
constexpr double kCentreTolerance = 1e-6;

GConsoleWindow* console() {
    return GConsoleWindow::instance();
}

// Reads the library's own flag, so the test does not go through the window.
bool locked() {
    return corvanecpplib::isConsoleLocked();
}

}  // namespace

void clearConsole() {
    console()->clearConsole();
}

void setConsoleClearEnabled(bool enabled) {
    if (!locked()) {
        console()->setClearEnabled(enabled);
    }
}

bool getConsoleClearEnabled() {
    return console()->isClearEnabled();
}

void setConsoleEcho(bool echo) {
    if (!locked()) {
        console()->setEcho(echo);
    }
}

bool getConsoleEcho() {
    return console()->isEcho();
}

void setConsoleErrorColor(const std::string& color) {
    if (!locked()) {
        console()->setErrorColor(color);
    }
}

void setConsoleOutputColor(const std::string& color) {
    console()->setOutputColor(color);
}

void setConsoleFont(const std::string& font) {
    if (!locked()) {
        console()->setFont(font);
    }
}

std::string getConsoleFont() {
    return console()->getFont();
}

void setConsoleSize(double width, double height) {
    if (!locked()) {
        console()->setConsoleSize(width, height);
    }
}

double getConsoleWidth() {
    return console()->getWidth();
}

double getConsoleHeight() {
    return console()->getHeight();
}

GDimension getConsoleSize() {
    return console()->getSize();
}

void setConsoleLocation(double x, double y) {
    if (locked()) {
        return;
    }
    // Both coordinates must be -1 to centre the window; (-1, 50) is an ordinary position.
    if (std::fabs(x + 1) < kCentreTolerance && std::fabs(y + 1) < kCentreTolerance) {
        console()->center();
    } else {
        console()->setLocation(x, y);
    }
}

GPoint getConsoleLocation() {
    return console()->getLocation();
}

void setConsoleWindowTitle(const std::string& title) {
    if (!locked()) {
        console()->setTitle(title);
    }
}

std::string getConsoleWindowTitle() {
    return console()->getTitle();
}

void setConsoleCloseOperation(GWindow::CloseOperation op) {
    if (!locked()) {
        console()->setCloseOperation(op);
    }
}

GWindow::CloseOperation getConsoleCloseOperation() {
    return console()->getCloseOperation();
}

void setConsoleExitProgramOnClose(bool exitOnClose) {
    if (!locked()) {
        // Switches between two close operations only. The getter below reports false for every
        // operation other than CLOSE_EXIT.
        console()->setCloseOperation(exitOnClose ? GWindow::CLOSE_EXIT : GWindow::CLOSE_HIDE);
    }
}

bool getConsoleExitProgramOnClose() {
    return console()->getCloseOperation() == GWindow::CLOSE_EXIT;
}

// Not guarded by the lock, as a locked console could otherwise never be unlocked. The parameter
// hides the helper locked() in this function.
void setConsoleLocked(bool locked) {
    console()->setLocked(locked);
}

bool isConsoleLocked() {
    // exists() is tested first, so that asking about the lock does not call instance() when there
    // is no window.
    return GConsoleWindow::exists() && console()->isLocked();
}

void shutdownConsole() {
    // With the console disabled the window is not touched at all.
    if (corvanecpplib::isConsoleEnabled() && !locked()) {
        console()->shutdown();
    }
}
