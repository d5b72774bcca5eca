#include "judge/bubblewrapargs.h"

#include <sys/stat.h>

#include <algorithm>

namespace {

// Debian's merged /usr: these are links into /usr on the host and in the sandbox.
const char* const kUsrLinks[] = {"bin", "lib", "lib32", "lib64", "libx32", "sbin"};

// What the dynamic loader and the tools of a build read from /etc (/usr/bin/c++ is a
// link through /etc/alternatives). Bound when present.
const char* const kEtcPaths[] = {"/etc/ld.so.cache",  "/etc/ld.so.conf", "/etc/ld.so.conf.d",
                                 "/etc/alternatives", "/etc/fonts",      "/etc/localtime"};

bool isLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

struct Bind {
    std::string path;
    const char* option;
};

}  // namespace

std::vector<std::pair<std::string, std::string>> sandboxEnvironment(const SandboxRequest& request) {
    std::vector<std::pair<std::string, std::string>> environment = {{"PATH", "/usr/bin:/bin"},
                                                                    {"HOME", request.workFolder},
                                                                    {"LANG", "C.UTF-8"},
                                                                    {"PWD", request.workFolder}};
    environment.insert(environment.end(), request.environment.begin(), request.environment.end());
    return environment;
}

std::vector<std::string> bubblewrapArguments(const SandboxRequest& request, int statusFd) {
    std::vector<std::string> args = {"--unshare-all", "--unshare-user", "--die-with-parent",
                                     "--new-session", "--ro-bind",      "/usr",
                                     "/usr"};
    for (const char* link : kUsrLinks) {
        const std::string path = std::string("/") + link;
        if (isLink(path)) {
            args.insert(args.end(), {"--symlink", std::string("usr/") + link, path});
        }
    }
    for (const char* path : kEtcPaths) {
        args.insert(args.end(), {"--ro-bind-try", path, path});
    }
    args.insert(args.end(), {"--proc", "/proc", "--dev", "/dev", "--tmpfs", "/tmp"});

    // A folder before what lies inside it, so a file bound read-only inside the work
    // folder is not hidden by the work folder's own bind.
    std::vector<Bind> binds = {{request.workFolder, "--bind"}};
    for (const std::string& path : request.readWrite) {
        binds.push_back({path, "--bind"});
    }
    for (const std::string& path : request.readOnly) {
        binds.push_back({path, "--ro-bind"});
    }
    std::stable_sort(binds.begin(), binds.end(),
                     [](const Bind& a, const Bind& b) { return a.path < b.path; });
    for (const Bind& bind : binds) {
        args.insert(args.end(), {bind.option, bind.path, bind.path});
    }

    args.insert(args.end(), {"--chdir", request.workFolder, "--clearenv"});
    for (const auto& [name, value] : sandboxEnvironment(request)) {
        args.insert(args.end(), {"--setenv", name, value});
    }
    args.insert(args.end(), {"--json-status-fd", std::to_string(statusFd), "--"});
    args.insert(args.end(), request.command.begin(), request.command.end());
    return args;
}
