// Vote figures with their digits grouped by three: 1234567 -> "1,234,567".
#pragma once

#include <string>

std::string withCommas(long long value);

// A minimum's vote figure: withCommas, or "impossible" for MinInfo::kImpossible.
std::string votesNeededText(long long votes);

// The same in plain digits, as a test file writes a minimum: "29170911", "impossible".
std::string votesText(long long votes);
