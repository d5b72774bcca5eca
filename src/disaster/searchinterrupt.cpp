/*
 * Makes an interrupt from a time limit that runs from its creation, not the search's start.
 */
#include "disaster/searchinterrupt.h"

SearchInterrupt SearchInterrupt::after(std::chrono::steady_clock::duration after) {
    const auto deadline = std::chrono::steady_clock::now() + after;
    return SearchInterrupt([deadline] { return std::chrono::steady_clock::now() > deadline; });
}
