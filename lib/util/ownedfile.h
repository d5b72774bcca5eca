// Reading and writing small files that belong to this user alone, such as the
// console's settings file in the temporary directory, where others may plant links.
//
//     std::string text;
//     if (readOwnedFile(path, 64 * 1024, text)) { ... }
//     writeFileAtomically(path, "key=value\n");
#pragma once

#include <cstddef>
#include <string>

namespace corvanecpplib {

// Reads the file into out when it is a regular file, not a symbolic link, owned by
// this user and at most maxBytes long. Returns false (out unchanged) otherwise.
bool readOwnedFile(const std::string& path, std::size_t maxBytes, std::string& out);

// Writes content to a new private file beside path and renames it over path, so
// that readers see the old file or the whole new one, and a link at path is
// replaced rather than followed. Returns false, leaving path as it was, on failure.
bool writeFileAtomically(const std::string& path, const std::string& content);

}  // namespace corvanecpplib
