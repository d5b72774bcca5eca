// Running the symbol tool (binutils' addr2line) over code addresses, and running a
// program with its output captured. Programs are started from an argument vector,
// never through a shell, so no path or name can change the command.
//
//   std::string text;
//   if (addr2line("/usr/bin/prog", {0x1234, 0x1300}, text, std::cerr) == 0) { ... }
//
// The tool is "addr2line" looked up on the PATH, unless the environment variable
// CVL_ADDR2LINE names another program (a path, or a name looked up on the PATH).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// The symbol tool's program: CVL_ADDR2LINE when set and not empty, else
// "addr2line". Read once.
const std::string& addr2lineProgram();

// Runs the tool once over `offsets` of the module file `modulePath` with the
// options "-f -i -C -s -p -e". The tool writes one line per address, followed by
// one " (inlined by) ..." line per enclosing inlined call. Returns 0 and fills
// `output` on success, 1 on failure (reported on `diagnostics`).
int addr2line(const std::string& modulePath, const std::vector<std::uintptr_t>& offsets,
              std::string& output, std::ostream& diagnostics);

// Starts command[0] (looked up on the PATH when it has no "/") with the whole
// vector as its arguments, standard input empty, and reads everything it writes
// to standard output until it ends; its standard error is discarded. Returns 0
// when it wrote something, else 1. When it cannot be started, writes
// "CREATE PROCESS FAIL: ", the system's message and a newline, then the command
// and a newline, to `diagnostics`, and returns 1.
int runAndCapture(const std::vector<std::string>& command, std::string& output,
                  std::ostream& diagnostics);
