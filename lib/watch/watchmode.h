// Watching on or off for the whole program (off by default). With it on, every
// function with WATCH_CALL at its top records its calls (watch/watchcall.h), and
// the program's searches record their steps and replay them in a window.
#pragma once

void setWatchingEnabled(bool enabled);
bool isWatchingEnabled();
