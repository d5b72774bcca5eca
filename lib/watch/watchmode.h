// Watching searches on or off for the whole program (off by default). With it on,
// each search records its steps and the map window replays them before the driver
// prints its verdict.
#pragma once

void setWatchingEnabled(bool enabled);
bool isWatchingEnabled();
