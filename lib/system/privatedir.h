// The per-user private directory /tmp/cvl-<uid>, shared by the library's temporary
// files and Qt's runtime directory. It counts as ready only when it is a real
// directory (not a link) that this user owns and nobody else can enter.
#pragma once

#include <string>

namespace corvanecpplib {

enum class PrivateDirState { Ready, NotCreated, NotOwned, NotPrivate };

struct PrivateDir {
    std::string path;
    PrivateDirState state;
};

// Creates the directory with mode 0700 when missing. A directory this user owns
// but others can reach is made 0700 when `tighten` is set, else reported NotPrivate.
PrivateDir preparePrivateDirectory(bool tighten);

}  // namespace corvanecpplib
