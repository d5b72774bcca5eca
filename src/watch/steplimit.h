// How many steps a search records for watching before recording stops, and the
// step counter that begins every status line.
#pragma once

#include <cstddef>
#include <string>

// About 20 MB of the largest step record: enough for every shipped map and year.
constexpr std::size_t kDefaultStepLimit = 1000000;

// "Step 5 of 9", with " (recording stopped at 9 steps)" when the trace is cut short.
std::string stepCountText(std::size_t step, std::size_t total, bool truncated);

// "recording stopped at 9 steps": why a trace of `total` steps ends early.
std::string recordingStoppedText(std::size_t total);

// "1 stockpile", "3 stockpiles": `count` and the noun, plural unless it is 1.
std::string countOf(long long count, const std::string& singular, const std::string& plural);
