/*
 * Decides how runs are confined on this machine and describes the choice in words. The probe runs
 * /bin/true under bubblewrap in a throwaway folder and settles on bubblewrap only if that exits
 * with 0. Every other outcome leads to the fallback kind, which depends on the effective uid, with
 * the reason put in front of its description. detectSandboxMode keeps the first answer for the
 * life of the process, while probeSandboxMode works it out anew on each call.
 */
#include "judge/sandboxmode.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "judge/sandboxrun.h"

namespace {

// The probe's own slot, past the runs' slots and different for each process that
// probes, so that the sweep after it ends no run and no other probe.
int probeSlot() {
    // Process 41234 gets slot 31234; the range is 30000 to 49999. The value is the same throughout
    // a process, so the probe folder's owner matches the uid the probe runs as.
    return 30000 + static_cast<int>(::getpid() % 20000);
}

// The test must agree with fallbackSandboxKind, or the text would describe another mode than the
// one returned.
std::string fallbackText() {
    if (::geteuid() == 0) {
        return "student code runs as a uid of its own per slot (60000 + slot) with limits only";
    }
    return "student code runs as this user with limits only, in a session of its own";
}

std::string firstLine(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    if (line.empty()) {
        line = "no message";
    }
    return line;
}

std::string whyNot(const SandboxResult& probe) {
    switch (probe.end) {
        case SandboxEnd::Exited:
            return "bwrap on /bin/true ended with status " + std::to_string(probe.status) +
                   (probe.output.empty() ? "" : ": " + firstLine(probe.output));
        case SandboxEnd::Signaled:
            return "bwrap on /bin/true died of signal " + std::to_string(probe.status);
        case SandboxEnd::TimedOut:
            return "bwrap on /bin/true did not end";
        case SandboxEnd::OutputCapped:
            return "bwrap on /bin/true printed without end";
        case SandboxEnd::CouldNotStart:
            break;
    }
    return probe.problem;
}

// A fresh empty folder for the probe, removed when done.
class ProbeFolder {
  public:
    // An empty path() afterwards means that no usable folder could be prepared.
    ProbeFolder() {
        // A writable array, because mkdtemp replaces the X's in place.
        char name[] = "/tmp/cvl-sandbox-probe-XXXXXX";
        if (::mkdtemp(name) != nullptr) {
            path_ = name;
            // mkdtemp creates the folder with mode 0700 for root, so the slot's uid could not
            // enter it without the change of owner.
            if (::geteuid() == 0) {
                const auto id = static_cast<uid_t>(sandboxUid(probeSlot()));
                if (::chown(name, id, id) != 0) {
                    path_.clear();
                }
            }
        }
    }
    ProbeFolder(const ProbeFolder&) = delete;
    ProbeFolder& operator=(const ProbeFolder&) = delete;
    ~ProbeFolder() {
        // With an error_code remove_all reports a failed removal instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

SandboxMode fallback(const std::string& why) {
    return {fallbackSandboxKind(), why + ": " + fallbackText()};
}

}  // namespace

SandboxKind fallbackSandboxKind() {
    return ::geteuid() == 0 ? SandboxKind::SeparateUser : SandboxKind::LimitsOnly;
}

std::string bubblewrapPath() {
    if (::access("/usr/bin/bwrap", X_OK) == 0) {
        return "/usr/bin/bwrap";
    }
    const char* const path = std::getenv("PATH");
    std::string folders = path == nullptr ? "" : path;
    std::size_t start = 0;
    // For "/opt/bin:/x" the first entry ends at 8 and the next starts at 9; after the last entry
    // start is one past the size, which ends the loop.
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) {
            end = folders.size();
        }
        const std::string candidate = folders.substr(start, end - start) + "/bwrap";
        // Relative entries are skipped, since what they name would change with the current folder.
        if (candidate[0] == '/' && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return "";
}

SandboxMode probeSandboxMode() {
    const char* const setting = std::getenv("CVL_SANDBOX");
    if (setting != nullptr && std::string(setting) == "off") {
        return fallback("sandbox turned off (CVL_SANDBOX=off)");
    }
    const std::string bwrap = bubblewrapPath();
    if (bwrap.empty()) {
        return fallback("bubblewrap cannot run here (no bwrap installed)");
    }
    // Must outlive both runs below, which use it as their work folder.
    const ProbeFolder folder;
    if (folder.path().empty()) {
        return fallback("bubblewrap was not tried (no folder for its probe in /tmp)");
    }
    SandboxRequest request;
    request.workFolder = folder.path();
    request.command = {"/bin/true"};
    // The kind is named outright, as whether it works is the very question.
    const SandboxResult probe = runSandboxedAs(request, probeSlot(), SandboxKind::Bubblewrap);
    if (probe.end != SandboxEnd::Exited || probe.status != 0) {
        return fallback("bubblewrap cannot run here (" + whyNot(probe) + ")");
    }
    request.command = {bwrap, "--version"};
    // Runs bwrap as an ordinary command under the fallback, just to get text for the description;
    // without output the plain name stands in.
    const SandboxResult version = runSandboxedAs(request, probeSlot(), fallbackSandboxKind());
    return {SandboxKind::Bubblewrap,
            version.output.empty() ? "bubblewrap" : firstLine(version.output)};
}

SandboxMode detectSandboxMode() {
    // Initialised once, even with several threads calling, so a later change of CVL_SANDBOX has no
    // effect here.
    static const SandboxMode mode = probeSandboxMode();
    return mode;
}
