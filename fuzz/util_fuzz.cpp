// Feeds arbitrary bytes to the text parsers and the file-name pattern matcher.
// Bad input may only be reported as ErrorException; anything else escaping, a
// crash or a sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "system/error.h"
#include "util/encoding.h"
#include "util/fileutils.h"
#include "util/stringutils.h"

namespace {

template <typename F>
void expectOnlyErrorException(F f) {
    try {
        f();
    } catch (const ErrorException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The first byte picks a radix (so 0 and negatives are covered too).
    const int radix = size > 0 ? static_cast<int8_t>(data[0]) : 10;
    expectOnlyErrorException([&] { stringToInteger(text); });
    expectOnlyErrorException([&] { stringToInteger(text.substr(size > 0 ? 1 : 0), radix); });
    expectOnlyErrorException([&] { stringIsInteger(text, radix); });
    expectOnlyErrorException([&] { stringToLong(text, radix); });
    expectOnlyErrorException([&] { stringToReal(text); });
    expectOnlyErrorException([&] { stringToBool(text); });
    expectOnlyErrorException([&] {
        const std::string decoded = urlDecode(text);
        if (urlDecode(urlEncode(decoded)) != decoded) {
            __builtin_trap();  // encoding must round-trip
        }
    });
    // A NUL byte splits the input into a name and a pattern.
    const std::size_t split = text.find('\0');
    const std::string name = split == std::string::npos ? text : text.substr(0, split);
    const std::string pattern = split == std::string::npos ? "*" : text.substr(split + 1);
    expectOnlyErrorException([&] { matchFilenamePattern(name, pattern); });
    return 0;
}
