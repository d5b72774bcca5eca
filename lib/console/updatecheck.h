// The console's update check: fetch the library's published version file and tell
// the user whether this library is current. The file's address is a setting (the
// console settings file's "updateurl"); there is no built-in server.
//
//     checkForLibraryUpdates(settings.updateUrl, window);  // returns at once; a dialog follows
//
//     UpdateCheckResult r = fetchLatestLibraryVersion("http://127.0.0.1:8080/version.txt", 2000);
//     if (r.status == UpdateCheckResult::Status::Newer) { ... r.latestVersion ... }
#pragma once

#include <string>

class QWidget;

namespace corvanecpplib {

constexpr const char* kLibraryVersion = "2018/12/28";

struct UpdateCheckResult {
    enum class Status { Current, Newer, Unreachable };
    Status status = Status::Unreachable;
    std::string latestVersion;  // as published; empty when Unreachable
};

// What the user is told about a result.
struct UpdateCheckMessage {
    std::string title;
    std::string message;  // HTML for the versions and the link
    int messageType;      // a GOptionPane message type
};

// The first line of the version file, trimmed, must be a date "yyyy/mm/dd"; anything
// else counts as not found (Unreachable).
UpdateCheckResult compareLibraryVersion(const std::string& versionFileText);

// Fetches an http or https address and compares what it holds. An empty or other
// address, a failed request, a status other than 200, an oversized answer and no
// answer within timeoutMs all give Unreachable. Blocks the calling thread, which
// must not be the GUI thread (ErrorException "fetchLatestLibraryVersion: must not
// run on the GUI thread").
UpdateCheckResult fetchLatestLibraryVersion(const std::string& url, int timeoutMs = 10000);

// Unreachable: "Unable to look up latest library version from web." titled "Network
// error". Newer: both versions and a link to the folder of the version file.
UpdateCheckMessage describeUpdateCheck(const UpdateCheckResult& result, const std::string& url);

// On a new thread "Check for Updates": fetch, then show the message dialog over
// parent. Returns at once; never blocks the GUI thread.
void checkForLibraryUpdates(const std::string& url, QWidget* parent = nullptr,
                            int timeoutMs = 10000);

}  // namespace corvanecpplib
