/*
 * Opens test files by name and helps the user when a name fails. promptForTestFile repeats its
 * question until openDataFile gives back a path, and prints the line built by testFileListing
 * after each failure. That line takes its folders from dataFileCandidate instead of building the
 * paths itself, so the places listed follow the lookup rule kept there.
 */
#include "driverutils.h"

#include <QFileInfo>
#include <QString>
#include <iostream>
#include <vector>

#include "console/input.h"
#include "datafiles.h"
#include "util/fileutils.h"
#include "util/stringutils.h"

namespace {

const std::string kCannotOpen = "Sorry, I can't open that file.";
const std::string kFilesIn = "Test files in ";
const std::string kAlsoIn = "; in ";
const std::string kNoFilesIn = "No test files in ";

// The files of `dir` whose names end with `suffix`, sorted; none when `dir` is no folder.
std::vector<std::string> testFilesIn(const std::string& dir, const std::string& suffix) {
    std::vector<std::string> names;
    if (!isDirectory(dir)) {
        return names;
    }
    for (const std::string& name : listDirectory(dir)) {
        // The size test drops a file named by the suffix alone, and the last test drops a folder
        // with a name such as old.dst. Nothing is sorted here: the order is the one listDirectory
        // gives.
        if (endsWith(name, suffix) && name.size() > suffix.size() &&
            !isDirectory(dir + "/" + name)) {
            names.push_back(name);
        }
    }
    return names;
}

std::string withoutSlash(const std::string& path) {
    // Takes off one slash at most, and keeps a lone slash, the root folder, which would otherwise
    // become an empty path.
    return path.size() > 1 && path.back() == '/' ? path.substr(0, path.size() - 1) : path;
}

// When the working directory is the executable's, both lookups find the same folder.
bool isSameFolder(const std::string& a, const std::string& b) {
    const QString canonicalA = QFileInfo(QString::fromStdString(a)).canonicalFilePath();
    // canonicalFilePath gives an empty string for a path that does not exist, so without this
    // check two missing folders would count as the same.
    return !canonicalA.isEmpty() &&
           canonicalA == QFileInfo(QString::fromStdString(b)).canonicalFilePath();
}

}  // namespace

std::string testFileListing(const std::string& folder, const std::string& suffix) {
    // The two folders that a bare name is looked up in, in the order they are tried.
    const std::string beside = withoutSlash(dataFileCandidate(0, folder, ""));
    const std::string local = withoutSlash(dataFileCandidate(1, folder, ""));
    std::string line;
    const bool sameFolder = isSameFolder(local, beside);
    for (const std::string& dir : {beside, local}) {
        const std::vector<std::string> names = testFilesIn(dir, suffix);
        if (names.empty() || (dir == local && sameFolder)) {
            continue;
        }
        // The line stays empty until a folder with files is reached, so when only the second
        // folder has any, it still opens with kFilesIn and not with the semicolon of kAlsoIn.
        line += (line.empty() ? kFilesIn : kAlsoIn) + escapeControlCharacters(dir) + ":";
        for (std::size_t i = 0; i < names.size(); ++i) {
            line += (i == 0 ? " " : ", ") + escapeControlCharacters(names[i]);
        }
    }
    return line.empty() ? kNoFilesIn + escapeControlCharacters(beside) : line;
}

std::string promptForTestFile(std::ifstream& in, const std::string& prompt,
                              const std::string& folder, const std::string& suffix) {
    while (true) {
        const std::string path = openDataFile(in, folder, getLine(prompt));
        if (!path.empty()) {
            return path;
        }
        std::cerr << kCannotOpen << std::endl;
        std::cerr << testFileListing(folder, suffix) << std::endl;
    }
}

bool confirmSuffix(const std::string& path, const std::string& suffix) {
    if (endsWith(getTail(path), suffix)) {
        return true;
    }
    std::cerr << "Warning: This doesn't look like a test case for this part" << std::endl;
    std::cerr << "of the assignment. Test cases for this part of the assignment" << std::endl;
    std::cerr << "should have the " << suffix << " suffix." << std::endl;
    return getYesOrNo("Do you want to continue anyway? ", "", "");
}

std::string pluralize(int count, const std::string& singular) {
    // A word with another kind of plural needs the three-argument form: here a count of 2 and city
    // would give "2 citys".
    return pluralize(count, singular, singular + "s");
}

std::string pluralize(int count, const std::string& singular, const std::string& plural) {
    return integerToString(count) + " " + (count == 1 ? singular : plural);
}
