/*
 * Keeps the chosen replay speed in memory and in the settings file, and holds the flag for
 * starting at once. Callers use speed indexes while the file stores steps per second, so the
 * constructor and remember convert between the two.
 */
#include "watch/replaysettings.h"

#include <atomic>
#include <utility>

#include "watch/replaycursor.h"

namespace {

std::atomic<bool> startPlaying{true};

// The speeds a cursor knows, slowest first, found through the cursor itself so the
// list is written once.
int stepsPerSecondOf(int speedIndex) {
    return ReplayCursor(0, speedIndex).stepsPerSecond();
}

}  // namespace

ReplaySpeedStore::ReplaySpeedStore(corvanecpplib::ConsoleSettingsFile file)
    : file_(std::move(file)), speedIndex_(speedIndexOf(file_.load().watchSpeed)) {}

int ReplaySpeedStore::speedIndex() const {
    std::lock_guard<std::mutex> guard(lock_);
    return speedIndex_;
}

void ReplaySpeedStore::remember(int speedIndex) {
    std::lock_guard<std::mutex> guard(lock_);
    speedIndex_ = speedIndex;
    // Loaded afresh under the lock, so the save carries the other settings as the file has them
    // now.
    corvanecpplib::ConsoleSettings settings = file_.load();
    settings.watchSpeed = stepsPerSecondOf(speedIndex);
    file_.save(settings);
}

ReplaySpeedStore& replaySpeedStore() {
    static ReplaySpeedStore store{corvanecpplib::ConsoleSettingsFile()};
    return store;
}

void setReplaysStartPlaying(bool playing) {
    startPlaying = playing;
}

bool replaysStartPlaying() {
    return startPlaying;
}
