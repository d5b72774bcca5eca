// The settings file's safe read and atomic replace on Windows. The file lies in the
// user's own temporary folder under the profile, which other users cannot write;
// links (reparse points) are still refused, and only disk files are read.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "util/ownedfile.h"

namespace corvanecpplib {
namespace {

class FileHandle {
  public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { close(); }
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool close() {
        const HANDLE old = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return old == INVALID_HANDLE_VALUE || ::CloseHandle(old);
    }

  private:
    HANDLE handle_;
};

bool writeAll(HANDLE file, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const std::size_t chunk = std::min<std::size_t>(content.size() - done, 1u << 20);
        DWORD written = 0;
        if (!::WriteFile(file, content.data() + done, static_cast<DWORD>(chunk), &written,
                         nullptr) ||
            written == 0) {
            return false;
        }
        done += written;
    }
    return true;
}

}  // namespace

bool readOwnedFile(const std::string& path, std::size_t maxBytes, std::string& out) {
    // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself, which is then refused.
    FileHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.valid() || ::GetFileType(file.get()) != FILE_TYPE_DISK) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file.get(), &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
        return false;
    }
    const unsigned long long size =
        (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (size > maxBytes) {
        return false;
    }
    std::string text;
    std::vector<char> chunk(4096);
    while (true) {
        DWORD n = 0;
        if (!::ReadFile(file.get(), chunk.data(), static_cast<DWORD>(chunk.size()), &n, nullptr)) {
            return false;
        }
        if (n == 0) {
            break;
        }
        text.append(chunk.data(), n);
        if (text.size() > maxBytes) {
            return false;
        }
    }
    out = std::move(text);
    return true;
}

bool writeFileAtomically(const std::string& path, const std::string& content) {
    // A fresh name beside the file: CREATE_NEW never opens what is already there.
    std::string tempPath;
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (DWORD attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
        tempPath = path + "." + std::to_string(::GetCurrentProcessId()) + "." +
                   std::to_string(::GetTickCount() + attempt) + ".tmp";
        handle = ::CreateFileA(tempPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    FileHandle file(handle);
    if (!file.valid()) {
        return false;
    }
    const bool written = writeAll(file.get(), content) && ::FlushFileBuffers(file.get());
    // MOVEFILE_REPLACE_EXISTING replaces a link at path instead of following it.
    if (!file.close() || !written ||
        !::MoveFileExA(tempPath.c_str(), path.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileA(tempPath.c_str());
        return false;
    }
    return true;
}

}  // namespace corvanecpplib
