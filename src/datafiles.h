// Finding the program's data files: beside the executable first, then relative to
// the working directory, then the name as given.
#pragma once

#include <fstream>
#include <string>

// The directory that holds the running executable, as an absolute path.
std::string applicationDirectory();

// The three places a data file is looked for, in order:
//   <application directory>/<folder>/<name>, <folder>/<name>, <name>
// `folder` may end with "/" or not.
std::string dataFileCandidate(int which, const std::string& folder, const std::string& name);

// Opens the first candidate that opens for reading into `in` and returns its path;
// returns "" (and leaves `in` closed) when none opens. Only regular files are data
// files: directories, devices and FIFOs are passed over, and so is a file over 16 MB
// (with a message on standard error).
std::string openDataFile(std::ifstream& in, const std::string& folder, const std::string& name);
