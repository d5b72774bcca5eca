// Argument checks shared by the library's operations. Every message has one form:
// the caller, ":  ", the value name, " ", and the detail, as in
// "GThread::sleep:  delay (ms) must be non-negative but was -1.000000".
#pragma once

#include <string>

// Raises ErrorException when value is negative.
void checkNonNegative(const std::string& caller, const std::string& valueName, double value);

// Raises ErrorException unless min <= value <= max; the detail is "must be between
// MIN and MAX (inclusive) but was VALUE", each written with six decimals.
void checkRange(const std::string& caller, const std::string& valueName, double value, double min,
                double max);

// Raises ErrorException when pointer is null; valueName defaults to "value".
void checkNonNull(const std::string& caller, const void* pointer,
                  const std::string& valueName = "value");
