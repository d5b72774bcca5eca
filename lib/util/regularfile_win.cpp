// The regular-file check on Windows: a file that is neither a directory nor a
// device (CON, NUL, a pipe) is regular.
#include <windows.h>

#include "util/fileutils.h"
#include "util/regularfile.h"

FileFit checkRegularFile(const std::string& name, std::uintmax_t maxBytes) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExA(toPlatformPath(name).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
        return FileFit::NotARegularFile;
    }
    const std::uintmax_t size =
        (static_cast<std::uintmax_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return size > maxBytes ? FileFit::TooLarge : FileFit::Fits;
}
