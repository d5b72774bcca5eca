// The executable's path on Linux, from the kernel's link /proc/self/exe.
#include <limits.h>
#include <unistd.h>

#include "system/executablepath.h"

namespace corvanecpplib {

std::string executablePath() {
    char buffer[PATH_MAX];
    // readlink adds no terminating zero, so the string takes its length from the return value;
    // failure (-1) and 0 both give an empty string.
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string();
}

std::string executableFolder() {
    const std::string path = executablePath();
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // For /opt/app/prog the slash is at 8, giving /opt/app.
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace corvanecpplib
