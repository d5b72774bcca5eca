// The symbol tool's command, the same on every platform; running it is the
// platform's part (addr2line_posix.cpp, addr2line_win.cpp).
#include "system/addr2line.h"

#include <cstdio>
#include <cstdlib>

namespace {

#ifdef _WIN32
const char* const kDefaultProgram = "addr2line.exe";
#else
const char* const kDefaultProgram = "addr2line";
#endif

std::string hexAddress(std::uintptr_t offset) {
    // Room for "0x", two hex digits per byte and the terminating null: 19 characters when the
    // offset has 8 bytes. Offset 6699 becomes "0x1a2b".
    char text[2 + 2 * sizeof offset + 1];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(offset));
    return text;
}

}  // namespace

// The environment is read on the first call only, and later changes to it have no effect. A
// variable set to an empty text counts as unset.
const std::string& addr2lineProgram() {
    static const std::string program = [] {
        const char* setting = std::getenv("CVL_ADDR2LINE");
        return setting != nullptr && *setting != '\0' ? std::string(setting)
                                                      : std::string(kDefaultProgram);
    }();
    return program;
}

int addr2line(const std::string& modulePath, const std::vector<std::uintptr_t>& offsets,
              std::string& output, std::ostream& diagnostics) {
    // The options ask for function names, inlined callers, demangled names, file names without
    // directories and one line per frame. The module must directly follow -e.
    std::vector<std::string> command{addr2lineProgram(), "-f", "-i", "-C", "-s", "-p", "-e",
                                     modulePath};
    for (std::uintptr_t offset : offsets) {
        command.push_back(hexAddress(offset));
    }
    return runAndCapture(command, output, diagnostics);
}
