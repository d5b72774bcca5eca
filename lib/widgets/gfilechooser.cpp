/*
 * Runs a modal file dialog on the GUI thread and hands the chosen path back to the calling thread
 * as a string. Both public dialogs call one helper and differ only in the accept mode they pass.
 * The result travels through a local captured by reference, so the helper relies on the GUI call
 * finishing before it returns.
 */
#include "widgets/gfilechooser.h"

#include <QFileDialog>
#include <QStringList>

#include "system/gthread.h"
#include "util/stringutils.h"

namespace {

std::string showFileDialog(QWidget* parent, const std::string& title, const std::string& currentDir,
                           const std::string& fileFilter, QFileDialog::AcceptMode mode) {
    const std::string filter = GFileChooser::toToolkitFilter(fileFilter);
    std::string chosen;
    GThread::runOnQtGuiThread([&]() {
        QFileDialog dialog(parent, QString::fromStdString(title),
                           QString::fromStdString(currentDir), QString::fromStdString(filter));
        dialog.setAcceptMode(mode);
        // Opening demands a file that exists; saving must also accept a name that is not on disk
        // yet.
        dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                           : QFileDialog::AnyFile);
        if (dialog.exec() != QDialog::Accepted) {
            // chosen is still empty here, which is how callers see a cancel.
            return;
        }
        const QStringList files = dialog.selectedFiles();
        if (!files.isEmpty()) {
            chosen = files.first().toStdString();
        }
    });
    return chosen;
}

}  // namespace

// Qt reads ";;" as the break between filter entries, so "*.txt, *.in" becomes "*.txt;;*.in": two
// choices in the dialog's filter list, not one combined pattern.
std::string GFileChooser::toToolkitFilter(const std::string& fileFilter) {
    std::string joined;
    const Vector<std::string> pieces = stringSplit(fileFilter, ',');
    for (int i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            joined += ";;";
        }
        joined += trim(pieces[i]);
    }
    return joined;
}

std::string GFileChooser::showOpenDialog(QWidget* parent, const std::string& title,
                                         const std::string& currentDir,
                                         const std::string& fileFilter) {
    return showFileDialog(parent, title, currentDir, fileFilter, QFileDialog::AcceptOpen);
}

std::string GFileChooser::showSaveDialog(QWidget* parent, const std::string& title,
                                         const std::string& currentDir,
                                         const std::string& fileFilter) {
    return showFileDialog(parent, title, currentDir, fileFilter, QFileDialog::AcceptSave);
}
