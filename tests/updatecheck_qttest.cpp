// The update check against a small HTTP server that the test runs on 127.0.0.1:
// a current version, a newer one, answers that are not a version, and addresses
// that cannot be reached. The server lives on the GUI thread; the checks run on
// the program thread or on their own thread, as in the console.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHostAddress>
#include <QMessageBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "console/updatecheck.h"
#include "errorcapture.h"
#include "system/gthread.h"
#include "testsupport.h"
#include "widgets/goptionpane.h"

namespace {

using corvanecpplib::UpdateCheckResult;
using Status = UpdateCheckResult::Status;

// Content-Length comes from the body, so "2018/12/28\n" is announced as 11 bytes. A status other
// than 200 is worded Not Found, which fits the 404 used here.
std::string httpResponse(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Not Found") +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// Answers every request with one fixed response, or never answers when the
// response is empty. Created, served and destroyed on the GUI thread.
class VersionServer {
  public:
    explicit VersionServer(std::string response) {
        // The lambda runs on the GUI thread while port is read later by url() on the test's
        // thread, so this counts on runOnQtGuiThread returning after the lambda is done.
        GThread::runOnQtGuiThread([this, response] {
            server = std::make_unique<QTcpServer>();
            ASSERT_TRUE(server->listen(QHostAddress::LocalHost, 0));
            port = server->serverPort();
            QObject::connect(server.get(), &QTcpServer::newConnection, [this, response] {
                QTcpSocket* socket = server->nextPendingConnection();
                QObject::connect(socket, &QTcpSocket::readyRead, [this, socket, response] {
                    request += socket->readAll().toStdString();
                    // readyRead may deliver a request in pieces. The text is gathered until the
                    // blank line that ends the headers, for example "GET /lib/version.txt
                    // HTTP/1.1\r\n" first and the rest in a later call.
                    if (request.find("\r\n\r\n") == std::string::npos) {
                        return;
                    }
                    ++requests;
                    // With no response the connection stays open and silent, so the client has to
                    // run into its own timeout.
                    if (!response.empty()) {
                        socket->write(response.data(), static_cast<qint64>(response.size()));
                        socket->disconnectFromHost();
                    }
                });
            });
        });
    }
    ~VersionServer() {
        // A QObject has to be destroyed on the thread it lives on; the accepted sockets are
        // children of the server and go with it.
        GThread::runOnQtGuiThread([this] { server.reset(); });
    }

    std::string url(const std::string& path = "/lib/version.txt") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    std::atomic<int> requests{0};
    std::string request;  // read on the GUI thread only, until requests rises

  private:
    std::unique_ptr<QTcpServer> server;
    quint16 port = 0;
};

// An address on 127.0.0.1 where nothing listens: a port just given up.
std::string closedPortUrl() {
    quint16 port = 0;
    GThread::runOnQtGuiThread([&port] {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        // probe is destroyed when the lambda ends, which closes the port; nothing here holds it
        // afterwards, so a connection is normally refused.
        port = probe.serverPort();
    });
    return "http://127.0.0.1:" + std::to_string(port) + "/version.txt";
}

// Polls the condition until it holds or about 20 seconds have passed.
using testsupport::waitUntil;

TEST(UpdateCheck, ComparesThePublishedVersionWithThisLibrary) {
    struct Case {
        const char* name;
        std::string response;
        Status status;
        std::string latest;
    };
    // The library's own version here is 2018/12/28, so the older 2017/01/01 still counts as
    // Current. The version must be taken from the first line with its blanks trimmed. The 404 and
    // the 20011-byte answer carry a valid newer version and must be turned down all the same.
    const Case cases[] = {
        {"current", httpResponse(200, "2018/12/28\n"), Status::Current, "2018/12/28"},
        {"newer", httpResponse(200, "2019/03/01\n"), Status::Newer, "2019/03/01"},
        {"older", httpResponse(200, "2017/01/01"), Status::Current, "2017/01/01"},
        {"blanks and notes", httpResponse(200, "  2020/01/15 \r\nnotes\n"), Status::Newer,
         "2020/01/15"},
        {"not a version", httpResponse(200, "<html>moved</html>\n"), Status::Unreachable, ""},
        {"not found", httpResponse(404, "2019/03/01\n"), Status::Unreachable, ""},
        {"oversized", httpResponse(200, "2019/03/01\n" + std::string(20000, '#')),
         Status::Unreachable, ""},
    };
    for (const Case& c : cases) {
        const std::string context = c.name;
        // A fresh server per case starts the count at 0, so the 1 expected below means a single
        // request with no retry.
        VersionServer server(c.response);
        const UpdateCheckResult result =
            corvanecpplib::fetchLatestLibraryVersion(server.url(), 5000);
        EXPECT_EQ(c.status, result.status) << context;
        EXPECT_EQ(c.latest, result.latestVersion) << context;
        EXPECT_EQ(1, server.requests.load()) << context;
    }
}

TEST(UpdateCheck, AddressesThatCannotBeReachedAreReportedAsSuch) {
    VersionServer silent("");
    struct Case {
        const char* name;
        std::string url;
    };
    // The last address alone belongs to a server of this test: it takes the request and stays
    // quiet, so the 400 ms limit below has to end the wait.
    const Case cases[] = {
        {"no address set", ""},
        {"nothing listening", closedPortUrl()},
        {"not http", "file:///etc/hostname"},
        {"not an address", "http://"},
        {"no answer before the timeout", silent.url()},
    };
    for (const Case& c : cases) {
        const std::string context = c.name;
        const UpdateCheckResult result = corvanecpplib::fetchLatestLibraryVersion(c.url, 400);
        EXPECT_EQ(Status::Unreachable, result.status) << context;
        EXPECT_EQ("", result.latestVersion) << context;
    }
    EXPECT_EQ(1, silent.requests.load());
}

TEST(UpdateCheck, RefusesToBlockTheGuiThread) {
    std::string message;
    GThread::runOnQtGuiThread([&message] {
        // The error is turned into text inside the lambda, on the GUI thread, so nothing has to be
        // thrown across threads.
        message = errorMessageOf([] { corvanecpplib::fetchLatestLibraryVersion("http://x/", 10); });
    });
    EXPECT_EQ("fetchLatestLibraryVersion: must not run on the GUI thread", message);
}

TEST(UpdateCheck, TellsTheUserWhatWasFound) {
    UpdateCheckResult newer;
    newer.status = Status::Newer;
    newer.latestVersion = "2019/03/01";
    const auto shownNewer =
        corvanecpplib::describeUpdateCheck(newer, "http://127.0.0.1:8/lib/version.txt");
    EXPECT_EQ("Library update available", shownNewer.title);
    EXPECT_NE(std::string::npos, shownNewer.message.find("<b>2018/12/28</b>"));
    EXPECT_NE(std::string::npos, shownNewer.message.find("<b>2019/03/01</b>"));
    // The link drops the file name version.txt and keeps the folder, /lib/.
    EXPECT_NE(std::string::npos, shownNewer.message.find("href=\"http://127.0.0.1:8/lib/\""));

    UpdateCheckResult current;
    current.status = Status::Current;
    current.latestVersion = "2018/12/28";
    const auto shownCurrent = corvanecpplib::describeUpdateCheck(current, "http://h/v");
    EXPECT_EQ("Library is up to date", shownCurrent.title);
    EXPECT_EQ(GOptionPane::INFORMATION_MESSAGE, shownCurrent.messageType);

    const auto shownError = corvanecpplib::describeUpdateCheck(UpdateCheckResult{}, "");
    EXPECT_EQ("Network error", shownError.title);
    EXPECT_EQ("Unable to look up latest library version from web.", shownError.message);
    EXPECT_EQ(GOptionPane::ERROR_MESSAGE, shownError.messageType);
}

// Started from the GUI thread as the console's menu starts it; the GUI thread keeps
// serving (here: the test's own server) while the check waits, and the result
// arrives as a message dialog.
TEST(UpdateCheck, RunsOnItsOwnThreadAndShowsTheResultInADialog) {
    struct Case {
        const char* name;
        std::string response;
        std::string title;
        std::string inMessage;
    };
    const Case cases[] = {
        {"newer", httpResponse(200, "2019/03/01\n"), "Library update available", "2019/03/01"},
        {"current", httpResponse(200, "2018/12/28\n"), "Library is up to date", "2018/12/28"},
        {"silent", "", "Network error", "Unable to look up latest library version from web."},
    };
    for (const Case& c : cases) {
        const std::string context = c.name;
        VersionServer server(c.response);
        // title and text are plain strings filled on the GUI thread; setting answered after them
        // makes them ready to read on this thread.
        std::atomic<bool> answered{false};
        std::string title;
        std::string text;
        const std::string url = server.url();
        GThread::runOnQtGuiThread([&] {
            // The call must return at once: the test's server lives on this same GUI thread and
            // could not answer while it is blocked.
            corvanecpplib::checkForLibraryUpdates(url, nullptr, 1500);
            auto* timer = new QTimer(qApp);
            QObject::connect(timer, &QTimer::timeout, [&, timer] {
                // The modal widget is null until the dialog opens, so the timer looks again every
                // 5 ms.
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box == nullptr || !box->isVisible()) {
                    return;
                }
                // The timer stops before answered lets the test go on, because its slot refers to
                // locals of this loop round and a later tick would reach them after they are gone.
                timer->stop();
                timer->deleteLater();
                // Title and text are read before the click, since the box may be gone once it
                // closes.
                title = box->windowTitle().toStdString();
                text = box->text().toStdString();
                box->button(QMessageBox::Ok)->click();
                answered = true;
            });
            timer->start(5);
        });
        // Waiting for the request first tells a check that was never sent apart from a missing
        // dialog. In the silent case the dialog can come only after the 1500 ms limit, well inside
        // the 20 seconds.
        ASSERT_TRUE(waitUntil([&] { return server.requests.load() == 1; }, 20)) << context;
        ASSERT_TRUE(waitUntil([&] { return answered.load(); }, 20)) << context;
        EXPECT_EQ(c.title, title) << context;
        EXPECT_NE(std::string::npos, text.find(c.inMessage)) << text << context;
    }
}

}  // namespace
