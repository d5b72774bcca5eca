/*
 * Looks for a resource beside the executable first, then in the installed share folder.
 */
#include "system/resourcefolders.h"

#include <QCoreApplication>
#include <QDir>

#include "util/fileutils.h"

namespace corvanecpplib {
namespace {

// The resources' folder under <prefix>/share.
const char* const kResourceShareName = "recursion-lab";

}  // namespace

std::vector<std::string> resourceFolders(const std::string& applicationDir) {
    // cleanPath resolves the ".." in the text alone: "/opt/bin" gives "/opt/share/recursion-lab".
    const QString installed =
        QDir::cleanPath(QString::fromStdString(applicationDir) + "/../share/" + kResourceShareName);
    return {applicationDir, installed.toStdString()};
}

std::string findResourceFile(const std::string& relative) {
    // applicationDirPath needs an application object, so a search before one exists gives the same
    // "" as a missing file.
    if (QCoreApplication::instance() == nullptr) {
        return "";
    }
    for (const std::string& folder :
         resourceFolders(QCoreApplication::applicationDirPath().toStdString())) {
        const std::string path = folder + "/" + relative;
        if (isFile(path)) {
            return path;
        }
    }
    return "";
}

}  // namespace corvanecpplib
