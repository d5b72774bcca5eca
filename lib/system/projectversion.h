// The check that the program was built with project settings recent enough for
// this library. The project's version is the date the library was built for.
#pragma once

#include <string>

// "2018/10/23": the year, then month and day as two digits each.
std::string getProjectVersion();

// When the project's version is older than minimum (compared byte by byte; empty
// means "2018/10/23"), writes the incompatibility block to the process's standard
// error and ends the process through libraryExit with status 1.
void checkProjectVersion(const std::string& minimum = "");
