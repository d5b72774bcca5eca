// Feeds arbitrary text to the collections' reading forms: each must end (in success,
// a fail state or an ErrorException) without a crash, hang or undefined behaviour, and
// what it read must print and read back to the same value.
#include "collections/grid.h"
#include "collections/hashmap.h"
#include "collections/map.h"
#include "collections/set.h"
#include "collections/vector.h"
#include "system/error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

template <typename Collection>
void readAndRoundTrip(const std::string& text) {
    Collection first;
    std::istringstream in(text);
    try {
        if (!(in >> first)) {
            return;
        }
    } catch (const ErrorException&) {
        return;
    }
    std::ostringstream out;
    out << first;
    Collection second;
    std::istringstream again(out.str());
    if (!(again >> second) || !(second == first)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    readAndRoundTrip<Vector<std::string>>(text);
    readAndRoundTrip<Set<std::string>>(text);
    readAndRoundTrip<Map<std::string, Vector<int>>>(text);
    readAndRoundTrip<HashMap<std::string, bool>>(text);
    readAndRoundTrip<Grid<int>>(text);
    return 0;
}
