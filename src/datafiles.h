// Finding the program's data files: beside the executable first, then relative to
// the working directory, then the name as given, then among the installed resources.
#pragma once

#include <fstream>
#include <string>

// The directory that holds the running executable, as an absolute path.
std::string applicationDirectory();

// The places a data file is looked for, in order (which = 0 to kDataFileCandidates - 1):
//   <application directory>/<folder>/<name>      a build tree
//   <folder>/<name>, <name>                      the working folder: a student's own files
//   <application directory>/../share/recursion-lab/<folder>/<name>   an installed tree
// (the last made absolute and without the ".."). `folder` may end with "/" or not.
constexpr int kDataFileCandidates = 4;
std::string dataFileCandidate(int which, const std::string& folder, const std::string& name);

// Opens the first candidate that opens for reading into `in` and returns its path;
// returns "" (and leaves `in` closed) when none opens. Only regular files are data
// files: directories, devices and FIFOs are passed over, and so is a file over 16 MB
// (with a message on standard error).
std::string openDataFile(std::ifstream& in, const std::string& folder, const std::string& name);
