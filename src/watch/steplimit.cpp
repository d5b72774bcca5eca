/*
 * Builds the counting phrases that status lines share.
 */
#include "watch/steplimit.h"

namespace {

const char* const kStep = "Step ";
const char* const kOf = " of ";
const char* const kStopped = " (recording stopped at ";
const char* const kStoppedAt = "recording stopped at ";
const char* const kSteps = " steps";
const char* const kStoppedEnd = " steps)";

}  // namespace

// `total` is the number of steps kept, so it also tells where recording stopped: 5, 9 and true
// give "Step 5 of 9 (recording stopped at 9 steps)".
std::string stepCountText(std::size_t step, std::size_t total, bool truncated) {
    std::string text = kStep + std::to_string(step) + kOf + std::to_string(total);
    if (truncated) {
        text += kStopped + std::to_string(total) + kStoppedEnd;
    }
    return text;
}

std::string recordingStoppedText(std::size_t total) {
    return kStoppedAt + std::to_string(total) + kSteps;
}

// Zero takes the plural too: "0 hours".
std::string countOf(long long count, const std::string& singular, const std::string& plural) {
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}
