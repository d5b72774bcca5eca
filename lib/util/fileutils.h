// File names, file-system queries, directories, whole-file reading and prompting
// for a file name. Paths are byte strings in the platform's conventions: "/"
// separates directories here, and both "/" and "\" count as separators when a path
// is taken apart. Functions that touch the file system expand the name first (see
// toPlatformPath). Queries answer false, -1 or the unchanged path instead of
// raising; deleteFile and renameFile ignore failures.
#pragma once

#include <fstream>
#include <string>

#include "collections/vector.h"

// --- path arithmetic (text only) ---------------------------------------------

// Before the last separator; "/" when that is the first character; "" when none.
std::string getHead(const std::string& path);
// After the last separator; the whole path when there is none.
std::string getTail(const std::string& path);
// Without the extension: cut at the last "." behind the last separator.
std::string getRoot(const std::string& name);
// From that last "." on, dot included (".dst"); "" when there is none.
std::string getExtension(const std::string& name);
// The path with the other platform's separator "\" turned into "/".
std::string toPlatformPath(const std::string& path);
std::string getDirectoryPathSeparator();  // "/"
std::string getSearchPathSeparator();     // ":"

// Case-sensitive match of a whole name: "*" any run, "?" one character, "[...]" a
// class with ranges ("a-z") and negation ("[^...]"); "[]" never matches. Raises
// "matchFilenamePattern: missing ]" for a class the pattern does not close.
bool matchFilenamePattern(const std::string& name, const std::string& pattern);

// --- file-system queries and operations ------------------------------------------

bool fileExists(const std::string& name);
bool isFile(const std::string& name);  // exists and is not a directory
bool isDirectory(const std::string& name);
int fileSize(const std::string& name);  // bytes, or -1 when it cannot be opened
// The absolute form of the path with "." and ".." resolved as text (symbolic
// links are not followed; the path need not exist).
std::string getAbsolutePath(const std::string& path);
std::string getCurrentDirectory();
void setCurrentDirectory(const std::string& path);
// The user's own temporary directory, ending in "/": $TMPDIR when set, otherwise
// /tmp/cvl-<uid>, created with mode 0700 and refused unless owned by this user.
std::string getTempDirectory();
// An existing directory is not an error.
void createDirectory(const std::string& path);
// Every directory along the path, then the path itself.
void createDirectoryPath(const std::string& path);
void deleteFile(const std::string& name);
void renameFile(const std::string& oldName, const std::string& newName);
// Entry names without "." and "..", sorted by bytes; "" means ".".
Vector<std::string> listDirectory(const std::string& path);
void listDirectory(const std::string& path, Vector<std::string>& list);

// --- reading and opening ------------------------------------------------------------

bool readEntireFile(const std::string& name, std::string& out);
std::string readEntireFile(const std::string& name);  // raises when it cannot open
void readEntireStream(std::istream& input, std::string& out);

// Reopen the stream on the expanded name; false (and the stream failed) on failure.
// A directory never opens for reading.
bool openFile(std::ifstream& stream, const std::string& name);
bool openFile(std::ofstream& stream, const std::string& name);

// Asks on the console until a typed name opens; returns that name. An empty
// reprompt means "Unable to open that file.  Try again."; an empty prompt becomes
// "Input file: " (or "Output file: ") after the first failure. End of input raises.
std::string promptUserForFile(std::ifstream& stream, const std::string& prompt = "",
                              const std::string& reprompt = "");
std::string promptUserForFile(std::ofstream& stream, const std::string& prompt = "",
                              const std::string& reprompt = "");
std::string promptUserForFile(const std::string& prompt = "", const std::string& reprompt = "");
