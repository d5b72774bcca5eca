#include "datafiles.h"

#include <QCoreApplication>
#include <QDir>
#include <climits>
#include <cstdint>
#include <iostream>
#include <utility>

#include "system/executablepath.h"
#include "system/resourcefolders.h"
#include "util/fileutils.h"
#include "util/regularfile.h"

namespace {

// Far above every real data file (the largest, the state outlines, is about 300 KB).
const std::uintmax_t kMaxDataFileBytes = 16u << 20;
const char* const kTooLargeMessage = "That file is too large (over 16 MB) to be a data file: ";

}  // namespace

std::string applicationDirectory() {
    if (QCoreApplication::instance() != nullptr) {
        return QDir(QCoreApplication::applicationDirPath()).absolutePath().toLatin1().toStdString();
    }
    // No application object (tests, tools): ask the operating system.
    return corvanecpplib::executableFolder();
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
        // A directory opens as a stream but holds no data; a device or a FIFO may never end
        // or never begin. None of them is a data file.
        const FileFit fit = checkRegularFile(candidate, kMaxDataFileBytes);
        if (fit == FileFit::TooLarge) {
            std::cerr << kTooLargeMessage << candidate << std::endl;
        }
        if (fit != FileFit::Fits) {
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
