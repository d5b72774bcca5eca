// The file utilities' operating-system calls on POSIX systems.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "system/error.h"
#include "system/privatedir.h"
#include "util/fileutils.h"
#include "util/stringutils.h"

namespace {

// Follows symbolic links, so a dangling link looks missing. A failure of any kind gives false,
// including a directory on the way that may not be searched.
bool statOf(const std::string& name, struct stat& info) {
    return ::stat(toPlatformPath(name).c_str(), &info) == 0;
}

// Resolves "." and ".." in an absolute path as text.
std::string normalizeAbsolute(const std::string& path) {
    // Used as a stack: "/a/./b/../c/" pushes a and b, pops b and pushes c, giving "/a/c", and the
    // closing slash is put back at the end.
    std::vector<std::string> parts;
    for (const std::string& part : stringSplit(path, '/')) {
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == "..") {
            // At the root ".." has nothing to remove and is dropped, so "/../a" becomes "/a".
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else {
            parts.push_back(part);
        }
    }
    std::string result;
    for (const std::string& part : parts) {
        result += "/" + part;
    }
    // An empty result stands for the root itself; otherwise a slash is added only when the input
    // ended in one.
    if (result.empty() || (endsWith(path, '/') && !endsWith(result, '/'))) {
        result += "/";
    }
    return result;
}

// The private per-user directory under /tmp, made private when others can reach it.
std::string privateTempDirectory() {
    using corvanecpplib::PrivateDirState;
    const corvanecpplib::PrivateDir dir = corvanecpplib::preparePrivateDirectory(true);
    if (dir.state == PrivateDirState::NotCreated) {
        error("getTempDirectory: Can't create " + dir.path);
    }
    if (dir.state == PrivateDirState::NotOwned) {
        error("getTempDirectory: " + dir.path + " is not a directory owned by this user");
    }
    if (dir.state == PrivateDirState::NotPrivate) {
        error("getTempDirectory: Can't make " + dir.path + " private");
    }
    return dir.path;
}

// Lets unique_ptr close the directory on every way out of listDirectory, an exception included. A
// null handle is never passed to it.
struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

std::string toPlatformPath(const std::string& path) {
    return stringReplace(path, '\\', '/');
}

void createDirectoryPath(const std::string& path) {
    const std::string expanded = toPlatformPath(path);
    if (expanded.empty()) {
        return;
    }
    // Skip a leading root separator: "/" itself always exists.
    for (std::size_t sep = expanded.find('/', 1); sep != std::string::npos;
         sep = expanded.find('/', sep + 1)) {
        // For "/a/b" the search from 1 finds the slash at 2 and creates "/a"; the call after the
        // loop creates "/a/b". Doubled or trailing slashes ask for the same directory again, which
        // createDirectory accepts.
        createDirectory(expanded.substr(0, sep));
    }
    createDirectory(expanded);
}

std::string getDirectoryPathSeparator() {
    return "/";
}

std::string getSearchPathSeparator() {
    return ":";
}

bool fileExists(const std::string& name) {
    struct stat info {};
    return statOf(name, info);
}

bool isFile(const std::string& name) {
    struct stat info {};
    // Anything that exists and is not a directory passes, so devices and FIFOs count as files
    // here, unlike in checkRegularFile.
    return statOf(name, info) && !S_ISDIR(info.st_mode);
}

bool isDirectory(const std::string& name) {
    struct stat info {};
    return statOf(name, info) && S_ISDIR(info.st_mode);
}

int fileSize(const std::string& name) {
    std::ifstream input;
    if (!openFile(input, name)) {
        return -1;
    }
    input.close();
    // Opened a second time positioned at the end, so that tellg gives the size. The first open
    // went through openFile to turn directories away.
    input.open(toPlatformPath(name), std::ios::binary | std::ios::ate);
    const auto size = static_cast<long long>(input.tellg());
    return input ? static_cast<int>(size) : -1;
}

std::string getAbsolutePath(const std::string& path) {
    if (path.empty()) {
        return path;
    }
    const std::string expanded = toPlatformPath(path);
    if (startsWith(expanded, '/')) {
        return normalizeAbsolute(expanded);
    }
    const std::string cwd = getCurrentDirectory();
    // Without a current directory a relative path cannot be completed, so it goes back unchanged.
    if (cwd.empty()) {
        return path;
    }
    // With "/home/u" as the current directory, "../x" is joined to "/home/u/../x" and resolved to
    // "/home/x".
    return normalizeAbsolute(cwd + "/" + expanded);
}

std::string getCurrentDirectory() {
    // With a null buffer and size 0, getcwd allocates the result itself, so it must be released
    // with free. A null result becomes "".
    std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
    return cwd ? std::string(cwd.get()) : std::string();
}

void setCurrentDirectory(const std::string& path) {
    // The change applies to the whole process: relative paths used afterwards resolve against the
    // new directory.
    if (!isDirectory(path) || ::chdir(toPlatformPath(path).c_str()) != 0) {
        error("setCurrentDirectory: Can't change to " + path);
    }
}

std::string getTempDirectory() {
    const char* tmpdir = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. The private directory is prepared only when the variable
    // gives no answer.
    std::string dir = (tmpdir != nullptr && *tmpdir != '\0') ? tmpdir : privateTempDirectory();
    if (!endsWith(dir, '/')) {
        dir += '/';
    }
    return dir;
}

void createDirectory(const std::string& path) {
    const std::string expanded = toPlatformPath(path);
    // Creating first and asking afterwards leaves no gap in between: if another process makes the
    // directory at the same moment, the EEXIST branch accepts it. The umask reduces the 0777.
    if (::mkdir(expanded.c_str(), 0777) == 0) {
        return;
    }
    // errno is read before isDirectory, whose own system call may overwrite it. EEXIST is also
    // reported for a plain file, hence the second test.
    if (errno == EEXIST && isDirectory(expanded)) {
        return;
    }
    error("createDirectory: Can't create " + path);
}

void deleteFile(const std::string& name) {
    // std::remove also takes an empty directory on POSIX systems.
    std::remove(toPlatformPath(name).c_str());
}

void renameFile(const std::string& oldName, const std::string& newName) {
    std::rename(toPlatformPath(oldName).c_str(), toPlatformPath(newName).c_str());
}

Vector<std::string> listDirectory(const std::string& path) {
    Vector<std::string> list;
    listDirectory(path, list);
    return list;
}

void listDirectory(const std::string& path, Vector<std::string>& list) {
    const std::string dir = path.empty() ? std::string(".") : toPlatformPath(path);
    const std::unique_ptr<DIR, DirCloser> handle(::opendir(dir.c_str()));
    if (!handle) {
        error("listDirectory: Can't list directory \"" + dir + "\"");
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(handle.get())) {
        // Copied at once, because the next readdir may overwrite the entry.
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());  // char_traits compares as unsigned bytes
    // The caller's list is emptied only after the directory has been read, so it stays unchanged
    // when the directory cannot be opened.
    list.clear();
    for (const std::string& name : names) {
        list.add(name);
    }
}
