// How replays start: at the speed a person chose last, kept in the console's
// settings file ("watchspeed=32") between replays and between runs, and playing at
// once unless asked otherwise.
//
//   ReplaySpeedStore store(ConsoleSettingsFile(path));
//   ReplayCursor cursor(steps, store.speedIndex());
//   store.remember(cursor.speedIndex());   // when the person changed it
#pragma once

#include <mutex>

#include "console/consolesettingsfile.h"

class ReplaySpeedStore {
  public:
    explicit ReplaySpeedStore(corvanecpplib::ConsoleSettingsFile file);

    // The speed to start at (see speedIndexOf): the default when the file has none
    // or a garbled one.
    int speedIndex() const;
    // Keeps the speed for the next replay and writes it to the file, keeping every
    // other setting there; a file that cannot be written still leaves it kept for
    // this run.
    void remember(int speedIndex);

  private:
    corvanecpplib::ConsoleSettingsFile file_;
    mutable std::mutex lock_;
    int speedIndex_;
};

// The program's one store, on the settings file of the user's temporary folder; read
// on first use.
ReplaySpeedStore& replaySpeedStore();

// True (the default) when a replay plays from its first step at once; false makes
// it wait at step 0 for Space or a step by hand, for tests that step through a
// replay key by key.
void setReplaysStartPlaying(bool playing);
bool replaysStartPlaying();
