/*
 * Creates the per-user directory if needed, then checks type and owner before permissions, so that
 * chmod is tried only after both have passed.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "system/privatedir.h"

namespace corvanecpplib {

PrivateDir preparePrivateDirectory(bool tighten) {
    const uid_t uid = ::getuid();
    PrivateDir dir{"/tmp/cvl-" + std::to_string(uid), PrivateDirState::Ready};
    if (::mkdir(dir.path.c_str(), 0700) != 0 && errno != EEXIST) {
        dir.state = PrivateDirState::NotCreated;
        return dir;
    }
    struct stat info {};
    // lstat describes a link itself, not its target, so a link to a directory fails S_ISDIR.
    if (::lstat(dir.path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != uid) {
        dir.state = PrivateDirState::NotOwned;
        return dir;
    }
    if ((info.st_mode & 077) != 0 && (!tighten || ::chmod(dir.path.c_str(), 0700) != 0)) {
        dir.state = PrivateDirState::NotPrivate;
    }
    return dir;
}

}  // namespace corvanecpplib
