// Feeds arbitrary bytes to the console settings file: as text to parse, and as the
// file itself to load. Loading never fails and parsing raises nothing; what a parse
// keeps must come back unchanged when written out and read again.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/consolesettingsfile.h"

using corvanecpplib::ConsoleSettings;
using corvanecpplib::ConsoleSettingsFile;

namespace {

const std::size_t kMaxSettingsFileBytes = 64 * 1024;
char workDir[] = "/tmp/consolesettings-fuzz-XXXXXX";

void removeWorkDir() {
    std::error_code ignored;  // scratch space: nothing more to do when removal fails
    std::filesystem::remove_all(workDir, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (mkdtemp(workDir) == nullptr) {
        std::abort();
    }
    std::atexit(removeWorkDir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ConsoleSettings parsed = ConsoleSettingsFile::parse(text);
    if (!(ConsoleSettingsFile::parse(ConsoleSettingsFile::format(parsed)) == parsed)) {
        __builtin_trap();  // a kept setting must survive a save and a load
    }

    const std::string path = std::string(workDir) + "/" + ConsoleSettingsFile::kFileName;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    ::chmod(path.c_str(), 0600);
    // The user's own file of up to 64 KB loads as its text parses; a larger one not at all.
    const ConsoleSettings loaded = ConsoleSettingsFile(path).load();
    if (!(loaded == (size <= kMaxSettingsFileBytes ? parsed : ConsoleSettings{}))) {
        __builtin_trap();
    }
    return 0;
}
