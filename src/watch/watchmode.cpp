/*
 * Keeps one atomic watch flag for all threads; the command-line option can turn it on but never
 * off.
 */
#include "watch/watchmode.h"

#include <atomic>

namespace {

const QString kWatchOption = "--watch";

std::atomic<bool> watching{false};

}  // namespace

void setWatchingEnabled(bool enabled) {
    watching = enabled;
}

bool isWatchingEnabled() {
    return watching;
}

void applyWatchOption(const QStringList& args) {
    if (args.contains(kWatchOption)) {
        setWatchingEnabled(true);
    }
}
