/*
 * Keeps one program-wide flag, atomic so threads may share it.
 */
#include "watch/watchmode.h"

#include <atomic>

namespace {

std::atomic<bool> watching{false};

}  // namespace

void setWatchingEnabled(bool enabled) {
    watching = enabled;
}

bool isWatchingEnabled() {
    return watching;
}
