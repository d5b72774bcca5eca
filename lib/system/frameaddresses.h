// A fixed-size record of code addresses taken from a thread's stack, innermost
// first. It holds no pointers to the heap, so it can be filled inside a signal
// handler and copied around freely (an ErrorException carries one).
#pragma once

#include <cstdint>

namespace stacktrace {

// The listing never shows more frames than this.
constexpr int kMaxFrames = 20;

struct FrameAddresses {
    std::uintptr_t addresses[kMaxFrames] = {};
    int count = 0;
    // The first address is the faulting instruction itself rather than a return
    // address, so it is looked up as it is instead of one byte earlier.
    bool firstIsFaultAddress = false;
    // Only the fault's own frame could be taken (the stack was exhausted or could
    // not be walked); the listing says so.
    bool partial = false;
};

}  // namespace stacktrace
