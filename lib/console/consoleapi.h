// The console functions: settings of the console window for programs. Each acts on
// the window of GConsoleWindow::instance(); a setter does nothing while the console
// is locked (setConsoleLocked). Included by console/console.h.
//
//     setConsoleFont("Monospace-14");
//     setConsoleErrorColor("#bb0000");
//     setConsoleSize(900, 600);
//     setConsoleLocation(-1, -1);      // centred on the screen
//     setConsoleLocked(true);          // later settings are ignored
#pragma once

#include <string>

#include "graphics/gdimension.h"
#include "graphics/gpoint.h"
#include "graphics/gwindow.h"
#include "system/failurehandlers.h"  // setConsolePrintExceptions

void clearConsole();

void setConsoleClearEnabled(bool enabled);
bool getConsoleClearEnabled();

// Echo writes everything shown in the console to the process's own streams too.
void setConsoleEcho(bool echo);
bool getConsoleEcho();

void setConsoleErrorColor(const std::string& color);
void setConsoleOutputColor(const std::string& color);

void setConsoleFont(const std::string& font);
std::string getConsoleFont();

void setConsoleSize(double width, double height);
double getConsoleWidth();
double getConsoleHeight();
GDimension getConsoleSize();

// (-1, -1) centres the window on the screen.
void setConsoleLocation(double x, double y);
GPoint getConsoleLocation();

void setConsoleWindowTitle(const std::string& title);
std::string getConsoleWindowTitle();

void setConsoleCloseOperation(GWindow::CloseOperation op);
GWindow::CloseOperation getConsoleCloseOperation();
// On: closing the console ends the program (close operation CLOSE_EXIT).
void setConsoleExitProgramOnClose(bool exitOnClose);
bool getConsoleExitProgramOnClose();

void setConsoleLocked(bool locked);
// False while no console window exists.
bool isConsoleLocked();

// Shuts the console down (see GConsoleWindow::shutdown) unless it is locked.
void shutdownConsole();
