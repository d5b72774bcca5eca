// The call-stack listing after a fault, written from inside the signal handler.
// The faulting process may have a broken heap (a fault inside the allocator, or an
// abort raised by it while it holds its lock), so the handler itself allocates
// nothing: a copy of the process made with an allocation-free fork resolves and
// lays out the listing and sends the text back through a pipe, and the handler
// waits for it a bounded time and writes the text to the report's stream.
#pragma once

#include <iosfwd>

#include "system/frameaddresses.h"

namespace stacktrace {

// How long the handler waits for the listing before giving up on it.
constexpr int kFaultListingTimeoutMs = 10000;

void printFaultStackTrace(std::ostream& out, const FrameAddresses& frames);

}  // namespace stacktrace
