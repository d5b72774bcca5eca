// The executable's path on Windows, from the module file name of the process.
#include <windows.h>

#include <vector>

#include "system/executablepath.h"

namespace corvanecpplib {

std::string executablePath() {
    // Long paths may exceed MAX_PATH; grow the buffer until the name fits.
    std::vector<char> buffer(MAX_PATH);
    while (buffer.size() <= 32768) {
        const DWORD length =
            ::GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return "";
        }
        if (length < buffer.size()) {
            return std::string(buffer.data(), length);
        }
        buffer.resize(buffer.size() * 2);
    }
    return "";
}

std::string executableFolder() {
    const std::string path = executablePath();
    const auto separator = path.find_last_of("\\/");
    if (separator == std::string::npos) {
        return ".";
    }
    // "C:\prog.exe" lies in the drive's root, "C:\".
    return separator == 2 && path[1] == ':' ? path.substr(0, 3) : path.substr(0, separator);
}

}  // namespace corvanecpplib
