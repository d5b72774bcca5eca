// Feeds arbitrary bytes to input-script loading: written as a script file, read back
// by readInputScript, and cut into the lines to feed. No line may hold a line break
// or "\r", and there are never more lines than the text has line breaks plus one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/scriptfiles.h"

namespace {

char workDir[] = "/tmp/inputscript-fuzz-XXXXXX";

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
    const std::string path = std::string(workDir) + "/input-1.txt";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string text;
    std::string problem;
    if (!readInputScript(path, text, problem) ||
        text != std::string(reinterpret_cast<const char*>(data), size)) {
        __builtin_trap();  // a small regular file is read whole, byte for byte
    }
    std::size_t breaks = 0;
    for (char c : text) {
        breaks += c == '\n' ? 1 : 0;
    }
    const Vector<std::string> lines = inputScriptLines(text);
    if (static_cast<std::size_t>(lines.size()) > breaks + 1) {
        __builtin_trap();
    }
    for (const std::string& line : lines) {
        if (line.find_first_of("\r\n") != std::string::npos) {
            __builtin_trap();
        }
    }
    return 0;
}
