// Feeds arbitrary bytes to the state-outline reader as a shape file ("us-borders.txt"
// format: a name line, a polygon count, then per polygon a header line and
// "longitude latitude" lines up to an empty line). Bad data may only be reported as
// ErrorException; any other exception or a crash is a finding.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "election/stateshapes.h"
#include "system/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    // A set of its own, freed after each input: the process's set would keep every
    // input's shapes until the fuzzer ends.
    StateShapeSet shapes;
    try {
        readStateShapes(in, "", shapes);
    } catch (const ErrorException&) {
        // Bad data is reported this way; nothing else may come out.
    }
    return 0;
}
