// Feeds arbitrary bytes to the election-year loader as the data file of 2016, both
// through a stream and through the real file lookup. Only ErrorException may
// escape the loader; any other exception or a crash is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "election/electiondata.h"
#include "system/error.h"

namespace {

const int kYear = 2016;
char workDir[] = "/tmp/electiondata-fuzz-XXXXXX";

void removeWorkDir() {
    std::error_code ignored;  // scratch space: nothing more to do when removal fails
    std::filesystem::remove_all(workDir, ignored);
}

void load(std::istream* in, bool simplified) {
    try {
        if (in != nullptr) {
            parseElectionData(*in, kYear, simplified);
        } else {
            loadElectionData(kYear, simplified);
        }
    } catch (const ErrorException&) {
        // Bad data is reported this way; nothing else may come out.
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Work in a private directory, so the lookup finds the file written below
    // under Elections/Data/ relative to the working directory.
    if (mkdtemp(workDir) == nullptr || chdir(workDir) != 0 ||
        !std::filesystem::create_directories("Elections/Data")) {
        std::abort();
    }
    std::atexit(removeWorkDir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const bool simplified : {false, true}) {
        std::istringstream in(text);
        load(&in, simplified);
    }
    {
        std::ofstream out("Elections/Data/" + std::to_string(kYear) + ".csv",
                          std::ios::binary | std::ios::trunc);
        out << text;
    }
    load(nullptr, size > 0 && data[0] % 2 == 0);
    return 0;
}
