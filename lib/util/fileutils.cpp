// The portable part of the file utilities: path arithmetic, patterns, reading,
// opening and prompting. The operating-system calls are in fileutils_posix.cpp.
#include "util/fileutils.h"

#include <iostream>
#include <vector>

#include "console/input.h"
#include "system/error.h"
#include "util/charclass.h"
#include "util/stringutils.h"

namespace {

std::size_t lastSeparator(const std::string& path) {
    return path.find_last_of("/\\");
}

// Position of the "." that starts the extension, or npos.
std::size_t extensionDot(const std::string& name) {
    // A dot in front of the last separator belongs to a directory: in "a.b/c" the dot is at 1 and
    // the separator at 3, so there is no extension. A leading dot does count, so ".rc" is all
    // extension and its root is "".
    const std::size_t dot = name.rfind('.');
    const std::size_t sep = lastSeparator(name);
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) {
        return std::string::npos;
    }
    return dot;
}

// Recursive matcher over (pattern position, name position) with a memo of the
// positions already known to fail, so runs of "*" stay polynomial. The states are
// tried in the same order as a plain recursion, so the same class is reported
// missing its "]".
class PatternMatcher {
  public:
    // Both end positions are states too, hence the + 1 on each size: pattern "a*" and name "abc"
    // need 3 * 4 = 12 entries.
    PatternMatcher(const std::string& name, const std::string& pattern)
        : name_(name), pattern_(pattern), failed_((pattern.size() + 1) * (name.size() + 1)) {}

    bool matches(std::size_t p, std::size_t n) {
        // The reference stays valid through the recursion below because failed_ is never resized
        // after construction.
        unsigned char& knownToFail = failed_[p * (name_.size() + 1) + n];
        if (knownToFail) {
            return false;
        }
        const bool result = matchHere(p, n);
        // Only failures need remembering: a success is handed straight up through the callers, so
        // no state is tried after it.
        knownToFail = !result;
        return result;
    }

  private:
    bool matchHere(std::size_t p, std::size_t n) {
        if (p == pattern_.size()) {
            return n == name_.size();
        }
        const char pc = pattern_[p];
        if (pc == '*') {
            // Tries the empty run first, then longer ones. For "*.c" and "a.c", skip 0 fails on
            // "a" against ".", and skip 1 matches the rest. The bound is inclusive so that "*" can
            // take the whole remainder.
            for (std::size_t skip = n; skip <= name_.size(); ++skip) {
                if (matches(p + 1, skip)) {
                    return true;
                }
            }
            return false;
        }
        // Must come after the "*" case, which can match an empty rest, and before name_[n] is read
        // as a character.
        if (n == name_.size()) {
            return false;
        }
        if (pc == '[') {
            std::size_t next = 0;
            if (!classMatches(p, name_[n], next)) {
                return false;
            }
            return matches(next, n + 1);
        }
        if (pc != '?' && pc != name_[n]) {
            return false;
        }
        return matches(p + 1, n + 1);
    }

    // Whether the class starting at pattern_[open] == '[' takes c; next is set to
    // the pattern position behind its "]".
    bool classMatches(std::size_t open, char c, std::size_t& next) const {
        std::size_t first = open + 1;
        const bool negated = first < pattern_.size() && pattern_[first] == '^';
        if (negated) {
            ++first;
        }
        // The search begins at first, so a "]" directly behind "[" or "[^" closes the class and
        // cannot be a member of it.
        const std::size_t close = pattern_.find(']', first);
        if (close == std::string::npos) {
            // The code below relies on error not returning: with close at npos, next would wrap
            // around to 0.
            error("matchFilenamePattern: missing ]");
        }
        next = close + 1;
        if (first == close) {
            return negated;  // "[]" never matches; "[^]" takes any one character
        }
        // Compared as unsigned bytes, so that ranges order bytes above 127 the same way whether or
        // not char is signed.
        const auto uc = static_cast<unsigned char>(c);
        bool inClass = false;
        for (std::size_t i = first; i < close && !inClass; ++i) {
            const auto lo = static_cast<unsigned char>(pattern_[i]);
            // A range needs its upper end in front of the "]". In "[a-c]" close is 4 and 3 < 4, so
            // a range is read; in "[a-]" close is 3, so "a" and "-" are each compared alone.
            if (i + 2 < close && pattern_[i + 1] == '-') {
                const auto hi = static_cast<unsigned char>(pattern_[i + 2]);
                inClass = lo <= uc && uc <= hi;
                i += 2;
            } else {
                inClass = lo == uc;
            }
        }
        return inClass != negated;
    }

    // Held by reference: both strings must outlive the matcher, as they do within
    // matchFilenamePattern.
    const std::string& name_;
    const std::string& pattern_;
    std::vector<unsigned char> failed_;  // by pattern position, then name position
};

// One loop serves both directions; the stream type selects the openFile overload, and with it
// whether a directory is refused beforehand or a file is truncated.
template <typename Stream>
std::string promptForFile(Stream& stream, const std::string& prompt, const std::string& reprompt,
                          const char* defaultPrompt) {
    const std::string complaint =
        reprompt.empty() ? std::string("Unable to open that file.  Try again.") : reprompt;
    std::string promptCopy = prompt;
    appendSpace(promptCopy);
    while (true) {
        std::cout << promptCopy;
        std::string name;
        getLine(std::cin, name);
        // An empty line is turned down without touching the file system and gets the same
        // complaint as a failed open.
        if (!name.empty() && openFile(stream, name)) {
            return name;
        }
        stream.clear();
        std::cout << complaint << std::endl;
        if (promptCopy.empty()) {
            promptCopy = defaultPrompt;
        }
    }
}

}  // namespace

std::string getHead(const std::string& path) {
    const std::size_t sep = lastSeparator(path);
    if (sep == std::string::npos) {
        return "";
    }
    // Cutting at position 0 would give "", which already means that the path has no directory
    // part.
    if (sep == 0) {
        return "/";
    }
    return path.substr(0, sep);
}

std::string getTail(const std::string& path) {
    const std::size_t sep = lastSeparator(path);
    // A path ending in a separator has an empty tail: for "a/b/" the cut is at 4, the string's
    // size, which substr accepts.
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string getRoot(const std::string& name) {
    const std::size_t dot = extensionDot(name);
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Complements getRoot, as both cut at the same dot: "a.tar.gz" splits into "a.tar" and ".gz", and
// the two joined give the name back.
std::string getExtension(const std::string& name) {
    const std::size_t dot = extensionDot(name);
    return dot == std::string::npos ? "" : name.substr(dot);
}

bool matchFilenamePattern(const std::string& name, const std::string& pattern) {
    PatternMatcher matcher(name, pattern);
    return matcher.matches(0, 0);
}

bool readEntireFile(const std::string& name, std::string& out) {
    std::ifstream input;
    if (!openFile(input, name)) {
        return false;
    }
    // Reached only after a successful open, so out keeps its old content when the file cannot be
    // opened.
    readEntireStream(input, out);
    return true;
}

std::string readEntireFile(const std::string& name) {
    std::string out;
    if (!readEntireFile(name, out)) {
        error("input file not found or cannot be opened: " + name);
    }
    return out;
}

void readEntireStream(std::istream& input, std::string& out) {
    out.clear();
    char buffer[8192];
    // The last block usually comes up short and fails the stream, so gcount decides whether bytes
    // remain to be added. A stream of 10000 bytes gives 8192, then 1808, then 0, which ends the
    // loop.
    while (input.read(buffer, sizeof buffer) || input.gcount() > 0) {
        out.append(buffer, static_cast<std::size_t>(input.gcount()));
    }
}

bool openFile(std::ifstream& stream, const std::string& name) {
    // The order matters: open fails on a stream that is still open, and close sets failbit on one
    // that was not open, which clear then removes.
    stream.close();
    stream.clear();
    const std::string expanded = toPlatformPath(name);
    // Some systems let a directory be opened for reading, so it is refused first, with failbit set
    // by hand for callers that test the stream.
    if (isDirectory(expanded)) {
        stream.setstate(std::ios::failbit);
        return false;
    }
    stream.open(expanded);
    return !stream.fail();
}

bool openFile(std::ofstream& stream, const std::string& name) {
    stream.close();
    stream.clear();
    // A successful open empties an existing file at once, before anything is written.
    stream.open(toPlatformPath(name), std::ios::out | std::ios::trunc);
    return !stream.fail();
}

std::string promptUserForFile(std::ifstream& stream, const std::string& prompt,
                              const std::string& reprompt) {
    return promptForFile(stream, prompt, reprompt, "Input file: ");
}

std::string promptUserForFile(std::ofstream& stream, const std::string& prompt,
                              const std::string& reprompt) {
    return promptForFile(stream, prompt, reprompt, "Output file: ");
}

std::string promptUserForFile(const std::string& prompt, const std::string& reprompt) {
    // The probe only proves that the name opens; the caller gets the name and has to open the file
    // itself.
    std::ifstream probe;
    std::string name = promptForFile(probe, prompt, reprompt, "Input file: ");
    probe.close();
    return name;
}
