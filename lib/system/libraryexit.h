// The library's replacement for exit(): programs run inside a console window are
// expected to end by returning from main, and can be stopped from calling exit.
#pragma once

void setExitEnabled(bool enabled);
bool isExitEnabled();

// Ends the process with status when exit is enabled (the default); otherwise
// raises ErrorException "Program tried to call exit(<status>) to quit. ...".
[[noreturn]] void libraryExit(int status);
