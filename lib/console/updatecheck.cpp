/*
 * Fetches a version date from the web, compares it with the library's own and shows the answer in
 * a dialog. checkForLibraryUpdates starts a worker thread, where fetchLatestLibraryVersion waits
 * for the reply, compareLibraryVersion judges its text and describeUpdateCheck words the message.
 * An unusable address, a failed request or a text that is not a date gives a default-constructed
 * result instead of an exception.
 */
#include "console/updatecheck.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <cctype>

#include "system/error.h"
#include "system/gthread.h"
#include "util/stringutils.h"
#include "widgets/goptionpane.h"

namespace corvanecpplib {
namespace {

// A version file holds one short line; anything much longer is not one.
constexpr qint64 kMaxVersionFileSize = 4096;

// Checks the shape alone: ten characters, digits with slashes at positions 4 and 7. The length is
// tested first, which keeps both index reads in range, and compareLibraryVersion relies on the
// fixed width.
bool isVersionDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '/' || text[7] != '/') {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast is needed because std::isdigit is undefined for negative values, which a plain
        // char can hold for non-ASCII bytes.
        if (i != 4 && i != 7 && !std::isdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return true;
}

// Keeps characters such as "<" and "&" from being read as markup in the dialog's HTML text.
QString htmlEscaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}

}  // namespace

UpdateCheckResult compareLibraryVersion(const std::string& versionFileText) {
    // Reads the first line only; trim also takes off a "\r" left by Windows line endings. A web
    // page served in place of the file fails the date test.
    const std::string latest = trim(versionFileText.substr(0, versionFileText.find('\n')));
    UpdateCheckResult result;
    if (!isVersionDate(latest)) {
        return result;
    }
    // Set only for a well-formed date. A date equal to or older than the library's own counts as
    // Current.
    result.latestVersion = latest;
    // Dates of one fixed width compare as text.
    result.status = latest > kLibraryVersion ? UpdateCheckResult::Status::Newer
                                             : UpdateCheckResult::Status::Current;
    return result;
}

UpdateCheckResult fetchLatestLibraryVersion(const std::string& url, int timeoutMs) {
    // The call holds its thread until the reply finishes or the time runs out, which would stall
    // the user's actions in the window.
    if (GThread::isGuiThread()) {
        error("fetchLatestLibraryVersion: must not run on the GUI thread");
    }
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    // QUrl keeps the scheme in lower case, so two comparisons are enough. Other schemes, such as
    // "file", are refused before a request is made.
    if (url.empty() || !address.isValid() ||
        (address.scheme() != "http" && address.scheme() != "https")) {
        return {};
    }
    // Everything below lives on this thread and is served by its own event loop.
    QNetworkAccessManager manager;
    QNetworkRequest request(address);
    // Follows redirects, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager.get(request);
    // One byte above the limit lets the size test below tell a body of 4096 bytes, which is
    // accepted, from a longer one.
    reply->setReadBufferSize(kMaxVersionFileSize + 1);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Aborting makes the reply emit finished, so a timeout leaves the loop by the same quit as a
    // normal end.
    QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    timer.start(timeoutMs);
    // A reply that is already finished does not emit the signal again, and the loop would then
    // have nothing to end it.
    if (!reply->isFinished()) {
        loop.exec();
    }
    timer.stop();
    UpdateCheckResult result;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An aborted reply carries an error, so a timeout ends here too. The status test also turns
    // away successful replies other than 200.
    if (reply->error() == QNetworkReply::NoError && status == 200) {
        const QByteArray body = reply->read(kMaxVersionFileSize + 1);
        if (body.size() <= kMaxVersionFileSize) {
            result = compareLibraryVersion(body.toStdString());
        }
    }
    // The manager is the reply's parent; deleting the reply first takes it off the manager's list,
    // so it is not deleted twice.
    delete reply;
    return result;
}

UpdateCheckMessage describeUpdateCheck(const UpdateCheckResult& result, const std::string& url) {
    switch (result.status) {
        case UpdateCheckResult::Status::Current:
            return {"Library is up to date",
                    "<html>Your Corvane C++ library is up to date.<br>Version: <b>" +
                        std::string(kLibraryVersion) + "</b></html>",
                    GOptionPane::INFORMATION_MESSAGE};
        case UpdateCheckResult::Status::Newer: {
            // Keeps everything up to the last slash, so "a/b/version.txt" becomes "a/b/" and the
            // link opens the folder, not the version file.
            const std::string folder = url.substr(0, url.rfind('/') + 1);
            const QString link = htmlEscaped(folder);
            return {"Library update available",
                    "<html>A newer version of the Corvane C++ library is available.<br>"
                    "Your version: <b>" +
                        std::string(kLibraryVersion) + "</b><br>Latest version: <b>" +
                        htmlEscaped(result.latestVersion).toStdString() +
                        "</b><br>Get it from <a href=\"" + link.toStdString() + "\">" +
                        link.toStdString() + "</a></html>",
                    GOptionPane::INFORMATION_MESSAGE};
        }
        case UpdateCheckResult::Status::Unreachable:
            break;
    }
    return {"Network error", "Unable to look up latest library version from web.",
            GOptionPane::ERROR_MESSAGE};
}

void checkForLibraryUpdates(const std::string& url, QWidget* parent, int timeoutMs) {
    // Copies the arguments because the worker goes on after this function returns. parent is
    // copied as a pointer, so the widget must still exist when the dialog opens.
    auto work = [url, parent, timeoutMs]() {
        const UpdateCheckMessage shown =
            describeUpdateCheck(fetchLatestLibraryVersion(url, timeoutMs), url);
        GOptionPane::showMessageDialog(parent, shown.message, shown.title, shown.messageType);
    };
    // Started and cleaned up from the GUI thread, whose event loop deletes the
    // thread object once it has finished.
    GThread::runOnQtGuiThread([&work]() {
        GThread* thread = GThread::runInNewThreadAsync(work, "Check for Updates");
        QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        // The thread may finish before the connection above is made, and its signal is then
        // missed. If both paths apply, the second deleteLater has no further effect.
        if (thread->isFinished()) {
            thread->deleteLater();
        }
    });
}

}  // namespace corvanecpplib
