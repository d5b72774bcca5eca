// Feeds two arbitrary texts (split at the first NUL byte) to diffText. It must never
// fail, and a text compared with itself has no differences.
#include <cstddef>
#include <cstdint>
#include <string>

#include "util/difftext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string expected = input.substr(0, split);
    const std::string student = split == std::string::npos ? "" : input.substr(split + 1);
    diffText(expected, student);
    diffText(student, expected);
    if (diffText(expected, expected) != "No differences found" ||
        diffText(student, student) != "No differences found") {
        __builtin_trap();  // equal texts differ nowhere
    }
    return 0;
}
