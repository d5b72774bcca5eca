// The regular-file check on POSIX systems.
#include <sys/stat.h>

#include "util/fileutils.h"
#include "util/regularfile.h"

FileFit checkRegularFile(const std::string& name, std::uintmax_t maxBytes) {
    struct stat info {};
    if (::stat(toPlatformPath(name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return FileFit::NotARegularFile;
    }
    // Exactly maxBytes still fits: with a limit of 100, a size of 100 gives Fits and 101 gives
    // TooLarge.
    return static_cast<std::uintmax_t>(info.st_size) > maxBytes ? FileFit::TooLarge : FileFit::Fits;
}
