// Checking a file before reading it whole. Only a regular file of bounded size is read, so that
// a device (/dev/zero), a FIFO or a runaway file never hangs the program or fills its memory.
//
//     if (checkRegularFile(name, kMaxScriptBytes) == FileFit::Fits) { ... read it ... }
#pragma once

#include <cstdint>
#include <string>

enum class FileFit {
    Fits,             // a regular file of at most the given size
    NotARegularFile,  // missing, a directory, a device, a FIFO, a socket...
    TooLarge,         // a regular file larger than the given size
};

// What `name` is, symbolic links followed.
FileFit checkRegularFile(const std::string& name, std::uintmax_t maxBytes);
