// Runs one end-to-end transcript: the program under test with a case directory's
// stdin script, then compares standard output, standard error and the exit status
// with the case's expected files. Usage: e2erunner <program> <case directory>
// The program runs without a shell, in the runner's working directory.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "testsupport.h"
#include "util/fileutils.h"
#include "util/stringutils.h"

namespace {

const std::string kStackHeader = "*** Stack trace";

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

// The frames of a call-stack listing depend on the build (inlining, line numbers)
// and on the symbol tool being present, so a listing, from its header to its
// closing "***", is left out of the comparison.
std::string dropStackTraces(const std::string& text) {
    std::string kept;
    std::istringstream in(text);
    std::string line;
    bool inListing = false;
    while (std::getline(in, line)) {
        const bool hadNewline = !in.eof();
        if (inListing) {
            inListing = line != "***";
            continue;
        }
        if (startsWith(line, kStackHeader)) {
            inListing = true;
            continue;
        }
        kept += line + (hadNewline ? "\n" : "");
    }
    return kept;
}

std::string describeStatus(const testsupport::ChildResult& result) {
    return result.exited ? std::to_string(result.status)
                         : "signal " + std::to_string(result.status);
}

bool compare(const std::string& what, const std::string& expected, const std::string& actual) {
    if (expected == actual) {
        return true;
    }
    const std::vector<std::string> want = splitLines(expected);
    const std::vector<std::string> got = splitLines(actual);
    std::size_t i = 0;
    while (i < want.size() && i < got.size() && want[i] == got[i]) {
        ++i;
    }
    std::cerr << what << " differs at line " << i + 1 << ":\n"
              << "  expected: " << (i < want.size() ? "[" + want[i] + "]" : "(end)") << "\n"
              << "  actual:   " << (i < got.size() ? "[" + got[i] + "]" : "(end)") << "\n";
    if (want.size() == got.size() && i == want.size()) {
        std::cerr << "  (the texts differ only in the final newline)\n";
    }
    std::cerr << "--- whole actual " << what << " ---\n" << actual << "--- end ---\n";
    return false;
}

// The case's "args" file: one argument per line; @PICTURES@ stands for a fresh
// folder that the program may write pictures into.
std::vector<std::string> readArguments(const std::string& caseDir, const std::string& pictures) {
    std::vector<std::string> args;
    if (!fileExists(caseDir + "args")) {
        return args;
    }
    for (const std::string& line : splitLines(testsupport::readFile(caseDir + "args"))) {
        args.push_back(stringReplace(line, "@PICTURES@", pictures));
    }
    return args;
}

// The program's own folder, written @PROGRAM_DIR@ in the expected files: the
// program names it when it lists the test files it has.
std::string withProgramDirMarked(const std::string& text, const std::string& program) {
    const std::string dir =
        QFileInfo(QString::fromStdString(program)).canonicalPath().toStdString();
    return stringReplace(text, dir, "@PROGRAM_DIR@");
}

// A case with a "beside-program" folder runs a copy of the program in a fresh folder
// that holds, beside the copy, only that folder's contents: the data files that a
// program finds beside itself before any other. Returns the copy's path.
std::string relocateProgram(const std::string& program, const std::string& caseDir,
                            const QTemporaryDir& home) {
    const QString beside = QString::fromStdString(caseDir + "beside-program");
    const QString copy =
        QDir(home.path()).filePath(QFileInfo(QString::fromStdString(program)).fileName());
    if (!QFile::copy(QString::fromStdString(program), copy) ||
        !QFile::setPermissions(copy, QFile::permissions(QString::fromStdString(program)))) {
        throw std::runtime_error("cannot copy the program");
    }
    QDirIterator files(beside, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = QDir(home.path()).filePath(QDir(beside).relativeFilePath(source));
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target)) {
            throw std::runtime_error("cannot copy " + source.toStdString());
        }
    }
    return copy.toStdString();
}

std::string hexColor(QRgb rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", qRed(rgb), qGreen(rgb), qBlue(rgb));
    return text;
}

// The case's "expected-pictures" file, one check per line ("#" starts a comment):
//   files NAME...              the folder holds exactly these files
//   pixel NAME X Y #RRGGBB     the picture's pixel at (X, Y) has that colour
// The positions are worked out by hand in the file, never by the program's code.
bool checkPictures(const std::string& caseDir, const std::string& folder) {
    const std::string checksPath = caseDir + "expected-pictures";
    if (!fileExists(checksPath)) {
        return true;
    }
    bool ok = true;
    for (const std::string& raw : splitLines(testsupport::readFile(checksPath))) {
        const std::string line = trim(raw);
        if (line.empty() || startsWith(line, "#")) {
            continue;
        }
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "files") {
            std::vector<std::string> want;
            for (std::string name; in >> name;) {
                want.push_back(name);
            }
            std::sort(want.begin(), want.end());
            std::vector<std::string> got;
            for (const QString& name :
                 QDir(QString::fromStdString(folder)).entryList(QDir::Files)) {
                got.push_back(name.toStdString());
            }
            std::sort(got.begin(), got.end());
            if (want != got) {
                std::cerr << "saved pictures differ: expected";
                for (const std::string& n : want)
                    std::cerr << " " << n;
                std::cerr << "; actual";
                for (const std::string& n : got)
                    std::cerr << " " << n;
                std::cerr << "\n";
                ok = false;
            }
            continue;
        }
        std::string name;
        double x = 0;
        double y = 0;
        std::string color;
        if (!(in >> name >> x >> y >> color) || kind != "pixel") {
            std::cerr << "bad line in expected-pictures: " << line << "\n";
            ok = false;
            continue;
        }
        const QImage image(QString::fromStdString(folder + "/" + name));
        const int px = static_cast<int>(x);
        const int py = static_cast<int>(y);
        if (image.isNull() || !image.valid(px, py)) {
            std::cerr << "picture " << name << " is missing or lacks (" << px << ", " << py
                      << ")\n";
            ok = false;
            continue;
        }
        const std::string actual = hexColor(image.pixel(px, py));
        if (actual != toUpperCase(color)) {
            std::cerr << name << " at (" << px << ", " << py << "): expected " << color
                      << ", actual " << actual << "  [" << line << "]\n";
            ok = false;
        }
    }
    return ok;
}

// The case's "expected-listing" file, one check per line of the call-stack listing
// in standard error ("#" starts a comment):
//   first TEXT    the listing's first frame names a function containing TEXT
//   absent TEXT   no line of the listing contains TEXT
// The frames' positions change with every build, the innermost function and the
// helpers left out of a listing do not.
bool checkListing(const std::string& caseDir, const std::string& err) {
    const std::string checksPath = caseDir + "expected-listing";
    if (!fileExists(checksPath)) {
        return true;
    }
    const std::string listing = testsupport::splitStackListing(err).listing;
    const std::vector<testsupport::ListedFrame> frames = testsupport::listedFrames(listing);
    bool ok = true;
    for (const std::string& raw : splitLines(testsupport::readFile(checksPath))) {
        const std::string line = trim(raw);
        if (line.empty() || startsWith(line, "#")) {
            continue;
        }
        const std::size_t blank = line.find(' ');
        const std::string kind = line.substr(0, blank);
        const std::string text = blank == std::string::npos ? "" : trim(line.substr(blank));
        if (kind == "first" && !text.empty()) {
            if (frames.empty() || frames.front().function.find(text) == std::string::npos) {
                std::cerr << "listing's first frame: expected a function containing [" << text
                          << "], actual ["
                          << (frames.empty() ? "(no frames)" : frames.front().function) << "]\n";
                ok = false;
            }
        } else if (kind == "absent" && !text.empty()) {
            if (listing.find(text) != std::string::npos) {
                std::cerr << "listing holds [" << text << "]\n";
                ok = false;
            }
        } else {
            std::cerr << "bad line in expected-listing: " << line << "\n";
            ok = false;
        }
    }
    if (!ok) {
        std::cerr << "--- whole listing ---\n" << listing << "--- end ---\n";
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: e2erunner <program> <case directory>\n";
        return 2;
    }
    std::string program = argv[1];
    const std::string caseDir = std::string(argv[2]) + "/";
    try {
        const std::string input = testsupport::readFile(caseDir + "stdin");
        const std::string expectedOut = testsupport::readFile(caseDir + "expected-stdout");
        const std::string expectedErr = testsupport::readFile(caseDir + "expected-stderr");
        const std::string expectedStatus =
            fileExists(caseDir + "expected-status")
                ? trim(testsupport::readFile(caseDir + "expected-status"))
                : "0";

        const QTemporaryDir pictures;
        if (!pictures.isValid()) {
            throw std::runtime_error("cannot make a folder for pictures");
        }
        const std::string pictureDir = pictures.path().toStdString();
        const QTemporaryDir programHome;
        if (isDirectory(caseDir + "beside-program")) {
            program = relocateProgram(program, caseDir, programHome);
        }
        const testsupport::ChildResult result =
            testsupport::runProgram(program, readArguments(caseDir, pictureDir), input);

        bool ok =
            compare("standard output", expectedOut, withProgramDirMarked(result.out, program));
        ok = compare("standard error", expectedErr,
                     withProgramDirMarked(dropStackTraces(result.err), program)) &&
             ok;
        if (describeStatus(result) != expectedStatus) {
            std::cerr << "exit status: expected " << expectedStatus << ", actual "
                      << describeStatus(result) << "\n";
            ok = false;
        }
        ok = checkPictures(caseDir, pictureDir) && ok;
        ok = checkListing(caseDir, result.err) && ok;
        std::cout << (ok ? "transcript matches" : "transcript differs") << std::endl;
        return ok ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& ex) {
        std::cerr << "e2erunner: " << ex.what() << "\n";
        return 2;
    }
}
