#include "datafiles.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <climits>
#include <utility>

#include "system/resourcefolders.h"
#include "util/fileutils.h"

std::string applicationDirectory() {
    if (QCoreApplication::instance() != nullptr) {
        return QDir(QCoreApplication::applicationDirPath()).absolutePath().toLatin1().toStdString();
    }
    // No application object (tests, tools): ask the kernel where the executable is.
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) {
        return ".";
    }
    std::string path(buffer, static_cast<std::size_t>(n));
    const auto slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string dataFileCandidate(int which, const std::string& folder, const std::string& name) {
    std::string dir = folder;
    if (!dir.empty() && dir.back() == '/') {
        dir.pop_back();
    }
    switch (which) {
        case 0:
            return applicationDirectory() + "/" + dir + "/" + name;
        case 1:
            return dir + "/" + name;
        case 2:
            return name;
        default:
            return corvanecpplib::resourceFolders(applicationDirectory()).back() + "/" + dir + "/" +
                   name;
    }
}

std::string openDataFile(std::ifstream& in, const std::string& folder, const std::string& name) {
    for (int which = 0; which < kDataFileCandidates; ++which) {
        const std::string candidate = dataFileCandidate(which, folder, name);
        // A directory opens as a stream on POSIX systems but holds no data.
        if (isDirectory(candidate)) {
            continue;
        }
        std::ifstream attempt(candidate);
        if (attempt.is_open() && !attempt.fail() && !attempt.bad()) {
            std::swap(in, attempt);
            return candidate;
        }
    }
    return "";
}
