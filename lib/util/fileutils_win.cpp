// The file utilities' operating-system calls on Windows: "\" separates directories,
// ";" separates search-path entries, "/" is accepted on input.
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "system/error.h"
#include "util/fileutils.h"
#include "util/stringutils.h"

namespace {

// Room for GetFullPathNameA's answer.
constexpr DWORD kFullPathCapacity = 4095;

// The result is INVALID_FILE_ATTRIBUTES when the query fails, and callers must test for that
// before looking at single bits.
DWORD attributesOf(const std::string& name) {
    return ::GetFileAttributesA(toPlatformPath(name).c_str());
}

bool isSeparator(char ch) {
    return ch == '\\' || ch == '/';
}

// Closes a directory enumeration.
class FindHandle {
  public:
    explicit FindHandle(HANDLE handle) : handle_(handle) {}
    ~FindHandle() {
        // FindFirstFileA reports failure with INVALID_HANDLE_VALUE, not null, and such a handle
        // must not be closed.
        if (handle_ != INVALID_HANDLE_VALUE) {
            ::FindClose(handle_);
        }
    }
    // A copy would close the same enumeration twice.
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};

}  // namespace

std::string toPlatformPath(const std::string& path) {
    // Converting an already converted path changes nothing, so functions here may pass expanded
    // names on to one another.
    return stringReplace(path, '/', '\\');
}

void createDirectoryPath(const std::string& path) {
    const std::string expanded = toPlatformPath(path);
    if (expanded.empty()) {
        return;
    }
    // Skip what always exists: a drive prefix ("C:\"), a leading root "\".
    std::size_t from = 1;
    // In "C:\a\b" the search starts at 3 and finds the separator at 4, so "C:\a" is created first
    // and the full path last. Starting at 1 would stop at the separator at 2 and try to create
    // "C:".
    if (expanded.size() >= 3 && expanded[1] == ':' && expanded[2] == '\\') {
        from = 3;
    }
    for (std::size_t sep = expanded.find('\\', from); sep != std::string::npos;
         sep = expanded.find('\\', sep + 1)) {
        createDirectory(expanded.substr(0, sep));
    }
    createDirectory(expanded);
}

std::string getDirectoryPathSeparator() {
    return "\\";
}

std::string getSearchPathSeparator() {
    return ";";
}

bool fileExists(const std::string& name) {
    return attributesOf(name) != INVALID_FILE_ATTRIBUTES;
}

bool isFile(const std::string& name) {
    const DWORD attributes = attributesOf(name);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool isDirectory(const std::string& name) {
    const DWORD attributes = attributesOf(name);
    // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing name would
    // pass for a directory.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

int fileSize(const std::string& name) {
    std::ifstream input;
    if (!openFile(input, name)) {
        return -1;
    }
    input.close();
    // Reopened at the end of the file, where tellg gives its size; binary mode keeps the position
    // a plain byte count. openFile has already refused directories.
    input.open(toPlatformPath(name), std::ios::binary | std::ios::ate);
    const auto size = static_cast<long long>(input.tellg());
    return input ? static_cast<int>(size) : -1;
}

std::string getAbsolutePath(const std::string& path) {
    if (path.empty()) {
        return path;
    }
    std::vector<char> buffer(kFullPathCapacity + 1);
    const DWORD length =
        ::GetFullPathNameA(toPlatformPath(path).c_str(), kFullPathCapacity, buffer.data(), nullptr);
    // On success the length excludes the terminator; when the buffer is too small it is the size
    // required instead. Zero means failure. In the last two cases the path goes back unchanged.
    if (length == 0 || length >= kFullPathCapacity) {
        return path;
    }
    return std::string(buffer.data(), length);
}

std::string getCurrentDirectory() {
    // Called with no buffer, it returns the size needed, terminator included.
    const DWORD needed = ::GetCurrentDirectoryA(0, nullptr);
    if (needed == 0) {
        return "";
    }
    std::vector<char> buffer(needed);
    const DWORD length = ::GetCurrentDirectoryA(needed, buffer.data());
    // A successful second call returns the length without the terminator, so less than needed. If
    // the directory changed to a longer one between the calls, the result is larger and "" is
    // returned.
    return length > 0 && length < needed ? std::string(buffer.data(), length) : std::string();
}

void setCurrentDirectory(const std::string& path) {
    if (!isDirectory(path) || !::SetCurrentDirectoryA(toPlatformPath(path).c_str())) {
        error("setCurrentDirectory: Can't change to " + path);
    }
}

std::string getTempDirectory() {
    // The user's own temporary folder (under the profile), ending with "\".
    char buffer[MAX_PATH + 2];
    const DWORD length = ::GetTempPathA(sizeof buffer, buffer);
    // A length of 0 is a failure and one beyond the buffer is the size required; either way the
    // current directory serves instead, as ".\" once the separator is added.
    std::string dir = length > 0 && length < sizeof buffer ? std::string(buffer, length) : ".";
    if (!isSeparator(dir.back())) {
        dir += '\\';
    }
    return dir;
}

void createDirectory(const std::string& path) {
    std::string expanded = toPlatformPath(path);
    // Creation is tried first, and a failure is forgiven below whenever the directory turns out to
    // exist, whatever the error code was.
    if (::CreateDirectoryA(expanded.c_str(), nullptr)) {
        return;
    }
    // A trailing "\" names the same directory.
    while (expanded.size() > 1 && expanded.back() == '\\') {
        // Stops at one character, so that a lone "\" survives as the root.
        expanded.pop_back();
    }
    if (isDirectory(expanded)) {
        return;
    }
    error("createDirectory: Can't create " + path);
}

void deleteFile(const std::string& name) {
    const std::string expanded = toPlatformPath(name);
    // DeleteFileA does not remove directories, so they need their own call, which succeeds only on
    // empty ones.
    if (isDirectory(expanded)) {
        ::RemoveDirectoryA(expanded.c_str());
    } else {
        ::DeleteFileA(expanded.c_str());
    }
}

// The copy flag lets a file move to another volume by copying and deleting. No replace flag is
// given, so an existing target makes the call fail and stays as it was.
void renameFile(const std::string& oldName, const std::string& newName) {
    ::MoveFileExA(toPlatformPath(oldName).c_str(), toPlatformPath(newName).c_str(),
                  MOVEFILE_COPY_ALLOWED);
}

Vector<std::string> listDirectory(const std::string& path) {
    Vector<std::string> list;
    listDirectory(path, list);
    return list;
}

void listDirectory(const std::string& path, Vector<std::string>& list) {
    std::string dir = path.empty() ? std::string(".") : toPlatformPath(path);
    // The separator is added only when missing: "C:\x" gives "C:\x\*.*" and "C:\" gives "C:\*.*".
    // On Windows "*.*" also finds names without a dot. dir is never empty here, so back() is
    // valid.
    const std::string pattern = dir + (isSeparator(dir.back()) ? "" : "\\") + "*.*";
    WIN32_FIND_DATAA found{};
    const FindHandle handle(::FindFirstFileA(pattern.c_str(), &found));
    if (handle.get() == INVALID_HANDLE_VALUE) {
        error("listDirectory: Can't list directory \"" + dir + "\"");
    }
    std::vector<std::string> names;
    // FindFirstFileA has already delivered the first entry, so it is handled before the next one
    // is requested.
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    } while (::FindNextFileA(handle.get(), &found));
    std::sort(names.begin(), names.end());  // char_traits compares as unsigned bytes
    // Emptied only once the enumeration is over, so an error on opening the directory leaves the
    // caller's list alone.
    list.clear();
    for (const std::string& name : names) {
        list.add(name);
    }
}
