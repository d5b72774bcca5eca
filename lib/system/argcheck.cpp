/*
 * Argument guards that return silently for an acceptable value and otherwise build a detail text,
 * which ends in an exception thrown by error().
 */
#include "system/argcheck.h"

#include <cstdio>

#include "system/error.h"

namespace {

[[noreturn]] void fail(const std::string& caller, const std::string& valueName,
                       const std::string& detail) {
    error(caller + ":  " + valueName + " " + detail);
}

}  // namespace

void checkNonNegative(const std::string& caller, const std::string& valueName, double value) {
    if (value < 0) {
        char text[64];
        // snprintf cuts a text that is too long, so 1e300 gives a shortened number, not an
        // overrun.
        std::snprintf(text, sizeof text, "%.6f", value);
        fail(caller, valueName, std::string("must be non-negative but was ") + text);
    }
}

void checkRange(const std::string& caller, const std::string& valueName, double value, double min,
                double max) {
    // The negated form also rejects NaN, for which both comparisons are false.
    if (!(value >= min && value <= max)) {
        char text[160];
        std::snprintf(text, sizeof text, "must be between %.6f and %.6f (inclusive) but was %.6f",
                      min, max, value);
        fail(caller, valueName, text);
    }
}

void checkNonNull(const std::string& caller, const void* pointer, const std::string& valueName) {
    if (pointer == nullptr) {
        // An explicitly empty name gets the same wording as the default.
        fail(caller, valueName.empty() ? "value" : valueName, "must be non-null");
    }
}
