/*
 * Turns a tests folder into the ordered list of tests that grading goes through. The problems' own
 * files come first, then the transcripts, then the random tests, and only then are the points and
 * hidden lists applied, because they look tests up by name and need the list complete. Whatever is
 * ambiguous or misspelt is raised through error rather than skipped, and the code after such a
 * call relies on it not returning.
 */
#include "judge/testfolder.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "console/scriptfiles.h"
#include "judge/filejudge.h"
#include "system/error.h"
#include "util/fileutils.h"
#include "util/stringutils.h"

namespace {

const char* const kPointsFile = "points.txt";
const char* const kHiddenFile = "hidden";
// The empty place is the tests folder itself. The order matters when an expected output lies in
// more than one place: the first one here is used.
const char* const kPlaces[] = {"", "input", "output"};

std::string placePath(const std::string& folder, const std::string& place,
                      const std::string& name) {
    return place.empty() ? folder + "/" + name : folder + "/" + place + "/" + name;
}

// A folder that does not exist gives an empty list, so input and output may both be missing.
// Subfolders are left out, and sorting makes the order of tests independent of the order in which
// the directory is listed.
std::vector<std::string> sortedFiles(const std::string& folder) {
    std::vector<std::string> names;
    if (!isDirectory(folder)) {
        return names;
    }
    for (const std::string& name : listDirectory(folder)) {
        if (!isDirectory(folder + "/" + name)) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The rank listJudgeTests sorts by, since names alone would mix the problems.
int kindOrder(AnswerProblem problem) {
    return problem == AnswerProblem::Doctors ? 0 : problem == AnswerProblem::Disaster ? 1 : 2;
}

// "input-01.txt" is not script 1 to the console, which would never play it: refused
// rather than passed over, as is a number too long to be one.
void refuseOtherSpelling(const std::string& folder, const std::string& name) {
    const std::string prefix = "input-";
    const std::string suffix = ".txt";
    // The size check asks for at least one character between prefix and suffix, so "input-.txt" is
    // passed over like any unrelated file, and so is "input-a.txt" further down.
    if (name.size() <= prefix.size() + suffix.size() ||
        name.compare(0, prefix.size(), prefix) != 0 || !endsWith(name, suffix)) {
        return;
    }
    const std::string digits =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos) {
        return;
    }
    if (digits.size() > 18) {
        error(name + ": a script number of more than 18 digits");
    }
    // Leading zeros are dropped to find the name the console would look for: "input-007.txt" gives
    // 7 and so "input-7.txt".
    const std::size_t first = digits.find_first_not_of('0');
    const std::string plain = first == std::string::npos ? "0" : digits.substr(first);
    const std::string canonical = prefix + plain + suffix;
    // If the properly named file exists too, in whichever place, advice to rename would make the
    // two collide, so the message asks to keep one instead.
    for (const char* place : kPlaces) {
        if (fileExists(placePath(folder, place, canonical))) {
            error(name + " and " + canonical + " are both script " + plain + "; keep one");
        }
    }
    error(name + " is never played as script " + plain + "; rename it " + canonical);
}

// Scripts are gathered in a map by number before they join the list, which puts script 2 ahead of
// script 10, where sorting by name would do the reverse.
void addTranscripts(const std::string& folder, std::vector<JudgeTest>& tests) {
    std::map<int, JudgeTest> byNumber;
    for (const char* place : kPlaces) {
        for (const std::string& name : sortedFiles(place[0] ? folder + "/" + place : folder)) {
            const int number = scriptNumberOf(ScriptKind::Input, name);
            // Zero marks a name that is not a script to the console; it is either refused as a
            // misspelling or ignored.
            if (number == 0) {
                refuseOtherSpelling(folder, name);
                continue;
            }
            if (byNumber.count(number) > 0) {
                error(byNumber[number].name + " and " + name + " are both script " +
                      std::to_string(number) + "; keep one");
            }
            JudgeTest test;
            test.name = name;
            test.kind = JudgeTestKind::Transcript;
            test.path = placePath(folder, place, name);
            const std::string expected = scriptFileName(ScriptKind::ExpectedOutput, number);
            // The expected output need not lie beside its script: all three places are tried, and
            // once one is found the later ones are not looked at.
            for (const char* other : kPlaces) {
                if (test.expected.empty() && fileExists(placePath(folder, other, expected))) {
                    test.expected = placePath(folder, other, expected);
                }
            }
            if (test.expected.empty()) {
                error(name + " has no " + expected + " in " + folder);
            }
            byNumber.emplace(number, test);
        }
    }
    for (const auto& entry : byNumber) {
        tests.push_back(entry.second);
    }
}

// The pointer leads into the vector and holds only until a test is added, so this is called once
// the list is complete. Null means no test has that name.
JudgeTest* findTest(std::vector<JudgeTest>& tests, const std::string& name) {
    for (JudgeTest& test : tests) {
        if (test.name == name) {
            return &test;
        }
    }
    return nullptr;
}

// Calls `each` with the words of every line that is not blank or a comment.
template <typename Each>
void readListFile(const std::string& path, Each each) {
    std::ifstream in(path);
    if (!in) {
        error("cannot read " + path);
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank lines and comments count as well, so the number in a message is the one an editor
        // shows.
        ++number;
        // Everything from the first '#' on is cut, so "exact-fit.dwo 5 # easy" gives two words. A
        // line left without words is not passed on, which is why callers may read words[0]
        // unchecked.
        const std::size_t hash = line.find('#');
        std::istringstream words(hash == std::string::npos ? line : line.substr(0, hash));
        std::vector<std::string> parts;
        std::string word;
        while (words >> word) {
            parts.push_back(word);
        }
        if (!parts.empty()) {
            each(parts, getTail(path) + " line " + std::to_string(number));
        }
    }
}

}  // namespace

std::vector<JudgeTest> listJudgeTests(const std::string& folder, bool withRandom) {
    if (!isDirectory(folder)) {
        error("no tests folder " + folder);
    }
    std::vector<JudgeTest> tests;
    for (const std::string& name : sortedFiles(folder)) {
        JudgeTest test;
        // testFileKind both decides whether the name is a test file and fills in the problem;
        // other files, such as the points list, are left out here.
        if (testFileKind(name, test.problem)) {
            test.name = name;
            test.path = folder + "/" + name;
            tests.push_back(test);
        }
    }
    // The sort must be stable: the files arrive sorted by name, and that order has to survive
    // within each problem.
    std::stable_sort(tests.begin(), tests.end(), [](const JudgeTest& a, const JudgeTest& b) {
        return kindOrder(a.problem) < kindOrder(b.problem);
    });
    addTranscripts(folder, tests);
    // Checked before the random tests are added, since with them the list would never be empty and
    // a wrong folder would go unnoticed.
    if (tests.empty()) {
        error("no tests in " + folder +
              ": no .dwo, .dst or YEAR.csv file and no numbered input script (input-N.txt)");
    }
    if (withRandom) {
        const std::pair<const char*, AnswerProblem> random[] = {
            {"random-doctors", AnswerProblem::Doctors},
            {"random-disaster", AnswerProblem::Disaster},
            {"random-election", AnswerProblem::Election}};
        for (const auto& entry : random) {
            JudgeTest test;
            test.name = entry.first;
            test.kind = JudgeTestKind::Random;
            test.problem = entry.second;
            tests.push_back(test);
        }
    }
    // The random tests can be given points too, as in "random-doctors 3". When they are turned
    // off, the same line is an error because no test has that name.
    const std::string points = folder + "/" + kPointsFile;
    if (fileExists(points)) {
        readListFile(points, [&](const std::vector<std::string>& words, const std::string& where) {
            JudgeTest* test = findTest(tests, words[0]);
            if (test == nullptr) {
                error(where + ": no test named " + words[0]);
            }
            if (words.size() != 2) {
                error(where + ": a test name and its points, nothing more");
            }
            // Digits only, and at most six of them, so the conversion below cannot overflow:
            // 999999 is the most, while "-1" and "2.5" are refused.
            if (words[1].find_first_not_of("0123456789") != std::string::npos ||
                words[1].size() > 6) {
                error(where + ": " + words[1] + " is not a whole number of points");
            }
            // If a test is listed twice, the later line wins.
            test->points = stringToInteger(words[1]);
        });
    }
    const std::string hidden = folder + "/" + kHiddenFile;
    if (fileExists(hidden)) {
        readListFile(hidden, [&](const std::vector<std::string>& words, const std::string& where) {
            JudgeTest* test = findTest(tests, words[0]);
            if (test == nullptr || words.size() != 1) {
                error(where + ": " +
                      (test == nullptr ? "no test named " + words[0]
                                       : std::string("one test name a line")));
            }
            test->hidden = true;
        });
    }
    return tests;
}
