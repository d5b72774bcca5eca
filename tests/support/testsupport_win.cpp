// The test helpers' Windows side: scratch directories. Tests that start child
// processes (runInChild forks) are built on POSIX only.
#include <windows.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "testsupport.h"

namespace testsupport {

ScratchDir::ScratchDir(const std::string& stem) {
    const std::string base = std::filesystem::temp_directory_path().string();
    // CreateDirectoryA fails on a name that exists, so the directory is new.
    for (DWORD attempt = 0; attempt < 1000; ++attempt) {
        const std::string candidate = base + "\\" + stem + "." +
                                      std::to_string(::GetCurrentProcessId()) + "." +
                                      std::to_string(::GetTickCount() + attempt);
        if (::CreateDirectoryA(candidate.c_str(), nullptr)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a scratch directory for " + stem);
}

}  // namespace testsupport
