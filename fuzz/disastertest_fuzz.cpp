// Arbitrary text as a disaster map: loading either succeeds or raises
// ErrorException; anything else escaping (or a crash) is a fault.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "disaster/disastertest.h"
#include "system/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        const DisasterTest test = loadDisasterTest(in);
        // The invariants a successful load promises.
        for (const std::string& city : test.network) {
            if (!test.cityLocations.containsKey(city)) {
                __builtin_trap();
            }
            for (const std::string& neighbour : test.network.get(city)) {
                if (!test.network.get(neighbour).contains(city)) {
                    __builtin_trap();
                }
            }
        }
    } catch (const ErrorException&) {
        // Malformed maps are expected here.
    }
    return 0;
}
