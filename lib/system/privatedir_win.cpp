// The private directory on Windows: "cvl" in the user's own temporary folder, which
// lies under the user's profile and is closed to other users by its permissions.
#include <windows.h>

#include "system/privatedir.h"
#include "util/fileutils.h"

namespace corvanecpplib {

PrivateDir preparePrivateDirectory(bool /*tighten*/) {
    PrivateDir dir{getTempDirectory() + "cvl", PrivateDirState::Ready};
    if (!::CreateDirectoryA(dir.path.c_str(), nullptr) &&
        ::GetLastError() != ERROR_ALREADY_EXISTS) {
        dir.state = PrivateDirState::NotCreated;
        return dir;
    }
    // A link planted in its place is not ours.
    const DWORD attributes = ::GetFileAttributesA(dir.path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        dir.state = PrivateDirState::NotOwned;
    }
    return dir;
}

}  // namespace corvanecpplib
