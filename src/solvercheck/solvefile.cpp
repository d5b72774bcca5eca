/*
 * Finds a name's data file through a table of suffixes, then hands the open stream to one of three
 * routines that load it, announce the expected answer, time the solver and judge what it returned.
 * The routines share one way of building a SolverVerdict: a failed load ends in unreadable(), a
 * good one goes through tested() before the clock starts, and `right` stays false unless both the
 * answer and the schedule, set or states behind it hold up. The public functions share the same
 * name and suffix lookup, so they agree on a file's kind. Nothing is remembered between calls.
 */
#include "solvercheck/solvefile.h"

#include <algorithm>
#include <chrono>
#include <fstream>

#include "datafiles.h"
#include "disaster/disastersolver.h"
#include "disaster/disastertest.h"
#include "doctors/doctortestloader.h"
#include "doctors/scheduler.h"
#include "election/electiondata.h"
#include "election/minimumvotes.h"
#include "election/mininfo.h"
#include "election/withcommas.h"
#include "solvercheck/answercheck.h"
#include "system/error.h"
#include "util/fileutils.h"
#include "util/stringutils.h"

namespace {

struct FileKind {
    const char* suffix;
    const char* folder;
    const char* solver;  // how --test-solvers names the solver
};
const FileKind kDoctors = {".dwo", "DoctorsWithoutOrders", "doctors"};
const FileKind kDisaster = {".dst", "DisasterPlanning", "disaster"};
const FileKind kElection = {".csv", "Elections/Data", "election"};
// shippedTestFiles lists the kinds in this order. kindOf returns pointers into this array, which
// stay valid for the whole run.
const FileKind kKinds[] = {kDoctors, kDisaster, kElection};

const char* const kUnknownKind =
    "not a test file: a doctors file ends in .dwo, a map in .dst, an election year in .csv";
const char* const kNotFound = "no such test file";
const char* const kNoYear = "an election file is named after its year, as in 2016.csv";
const char* const kButPrefix = ", but ";
const char* const kMoreThan = "more than ";

using Clock = std::chrono::steady_clock;

// A steady clock does not jump when the system time is set, so the difference is never negative.
double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The child process stores its verdict as one field a line, so a line end inside a message would
// shift the fields after it when the verdict is read back.
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return trimEnd(text);
}

// "true" with the problem "Patient Bo is ..." gives "true, but Patient Bo is ..."; an empty
// problem leaves the answer bare.
std::string withProblem(const std::string& answer, const std::string& problem) {
    return problem.empty() ? answer : answer + kButPrefix + problem;
}

std::string trueFalse(bool value) {
    return value ? "true" : "false";
}

// A file that does not load is not tested; what the solver raises is left to end
// the run, as it would end the drivers.
SolverVerdict unreadable(const ErrorException& ex) {
    SolverVerdict verdict;
    verdict.problem = oneLine(ex.what());
    return verdict;
}

// Called after loading and before the solver starts. The child run writes the expected answer to
// its verdict file at this point, so the report can still show it when the solver crashes or runs
// out of time.
SolverVerdict tested(const std::string& expected, const ExpectedKnown& expectedKnown) {
    SolverVerdict verdict;
    verdict.tested = true;
    verdict.expected = expected;
    // Calling an empty std::function throws, and the callback is optional.
    if (expectedKnown) {
        expectedKnown(expected);
    }
    return verdict;
}

SolverVerdict solveDoctors(std::istream& in, const std::string& path,
                           const ExpectedKnown& expectedKnown) {
    DoctorTest test;
    try {
        test = loadDoctorTest(in, path);
    } catch (const ErrorException& ex) {
        return unreadable(ex);
    }
    SolverVerdict verdict = tested(trueFalse(test.answer), expectedKnown);
    Schedule schedule;
    const Clock::time_point start = Clock::now();
    const bool answer = canScheduleEveryone(test.doctors, test.patients, schedule);
    // Read before scheduleProblem runs, so that checking the schedule is not charged to the
    // solver.
    verdict.seconds = secondsSince(start);
    // Only an answer of true comes with a schedule to check. It is checked even where the file
    // expects false, so `got` can show a wrong answer and a faulty schedule together.
    const std::string problem = answer ? scheduleProblem(test, schedule) : "";
    verdict.got = withProblem(trueFalse(answer), problem);
    verdict.right = answer == test.answer && problem.empty();
    return verdict;
}

// The minimum is right when one stockpile fewer fails and the minimum succeeds with
// a set that covers the map; any set that does, not one fixed set.
SolverVerdict solveDisaster(std::istream& in, const std::string& path,
                            const ExpectedKnown& expectedKnown) {
    DisasterTest test;
    try {
        test = loadDisasterTest(in, path);
    } catch (const ErrorException& ex) {
        return unreadable(ex);
    }
    SolverVerdict verdict = tested(std::to_string(test.solution), expectedKnown);
    const Clock::time_point start = Clock::now();
    // For a minimum of 3 the solver is first asked for 2, which it must refuse, then for 3. A
    // minimum of 0 has no smaller number to try.
    if (test.solution > 0) {
        Set<std::string> fewer;
        if (canBeMadeDisasterReady(test.network, test.solution - 1, fewer)) {
            // Success with fewer settles the verdict: `right` keeps its default of false, and
            // `got` reads "2" where 3 was expected, with the fault added if that set does not
            // cover the map.
            verdict.seconds = secondsSince(start);
            verdict.got = withProblem(std::to_string(test.solution - 1),
                                      coverProblem(test.network, test.solution - 1, fewer));
            return verdict;
        }
    }
    // A set of its own, so that nothing the first call left in `fewer` reaches this one.
    Set<std::string> locations;
    const bool answer = canBeMadeDisasterReady(test.network, test.solution, locations);
    // Counts both calls, the refused one as well as this one.
    verdict.seconds = secondsSince(start);
    if (!answer) {
        verdict.got = kMoreThan + verdict.expected;
        return verdict;
    }
    const std::string problem = coverProblem(test.network, test.solution, locations);
    verdict.got = withProblem(verdict.expected, problem);
    verdict.right = problem.empty();
    return verdict;
}

SolverVerdict solveElection(std::istream& in, const std::string& path,
                            const ExpectedKnown& expectedKnown) {
    // "2016.csv" gives the root "2016". The year passed to the parser comes from this name, so a
    // name that is no number is turned away before anything is read.
    const std::string root = getRoot(getTail(path));
    if (!stringIsInteger(root)) {
        SolverVerdict verdict;
        verdict.problem = kNoYear;
        return verdict;
    }
    ElectionData data;
    try {
        data = parseElectionData(in, stringToInteger(root), false, path);
    } catch (const ErrorException& ex) {
        return unreadable(ex);
    }
    SolverVerdict verdict = tested(votesText(data.expectedMinimum), expectedKnown);
    const Clock::time_point start = Clock::now();
    const MinInfo result = minimumVotesToWin(data);
    verdict.seconds = secondsSince(start);
    // The carried states are checked only when the cost agrees; a different cost is already a
    // wrong answer, and `got` shows it without a further reason.
    const bool sameCost = result.popularVotesNeeded == data.expectedMinimum;
    const std::string problem = sameCost ? carriedProblem(data, result) : "";
    verdict.got = withProblem(votesText(result.popularVotesNeeded), problem);
    verdict.right = sameCost && problem.empty();
    return verdict;
}

// A bare year names its election file.
std::string fileNameOf(const std::string& name) {
    return stringIsInteger(name) ? name + kElection.suffix : name;
}

// The kind of file `fileName` is by its suffix, or nullptr.
const FileKind* kindOf(const std::string& fileName) {
    // std::find_if gives the end of the array when no suffix fits, which becomes nullptr so that
    // callers need not know the table.
    const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                   [&](const FileKind& k) { return endsWith(fileName, k.suffix); });
    return kind == std::end(kKinds) ? nullptr : kind;
}

// The kind of the file `name` names, and the file opened in `in`; nullptr, with the
// reason in `problem`, when it is of no known kind or does not open.
const FileKind* openTestFile(const std::string& name, std::ifstream& in, std::string& path,
                             std::string& problem) {
    const std::string fileName = fileNameOf(name);
    const FileKind* kind = kindOf(fileName);
    if (kind == nullptr) {
        problem = kUnknownKind;
        return nullptr;
    }
    path = openDataFile(in, kind->folder, fileName);
    if (path.empty()) {
        problem = kNotFound;
        return nullptr;
    }
    return kind;
}

}  // namespace

std::string solverOfFile(const std::string& name) {
    const FileKind* kind = kindOf(fileNameOf(name));
    return kind == nullptr ? "" : kind->solver;
}

std::string testFileProblem(const std::string& name) {
    // Opened only to learn whether it can be, and closed again on return. The parent run asks this
    // first, to avoid starting a child for a name that leads nowhere.
    std::ifstream in;
    std::string path;
    std::string problem;
    openTestFile(name, in, path, problem);
    return problem;
}

SolverVerdict solveTestFile(const std::string& name, const ExpectedKnown& expectedKnown) {
    std::ifstream in;
    std::string path;
    SolverVerdict verdict;
    // A failed lookup puts its reason straight into the verdict, whose `tested` is still false, so
    // it can be returned as it stands.
    const FileKind* kind = openTestFile(name, in, path, verdict.problem);
    if (kind == nullptr) {
        return verdict;
    }
    // The std::string makes == compare characters; two plain char pointers would compare
    // addresses.
    if (std::string(kind->suffix) == kDoctors.suffix) {
        return solveDoctors(in, path, expectedKnown);
    }
    if (std::string(kind->suffix) == kDisaster.suffix) {
        return solveDisaster(in, path, expectedKnown);
    }
    // Whatever is neither of the kinds above lands here, so a new row in kKinds needs a branch of
    // its own before this line.
    return solveElection(in, path, expectedKnown);
}

std::vector<std::string> shippedTestFiles() {
    std::vector<std::string> names;
    for (const FileKind& kind : kKinds) {
        // Beside the program in a build tree, else among the installed resources.
        for (const int which : {0, kDataFileCandidates - 1}) {
            const std::string folder = dataFileCandidate(which, kind.folder, "");
            if (!isDirectory(folder)) {
                continue;
            }
            Vector<std::string> files = listDirectory(folder);
            // Sorting makes the order of the report independent of the order the folder is listed
            // in.
            std::sort(files.begin(), files.end());
            for (const std::string& file : files) {
                // The size test drops a file called just ".dwo", with nothing before its suffix;
                // the last test drops a folder whose name ends like a test file.
                if (endsWith(file, kind.suffix) && file.size() > std::string(kind.suffix).size() &&
                    !isDirectory(folder + "/" + file)) {
                    names.push_back(file);
                }
            }
            // The first folder that exists is the only one used, even if it holds no test files,
            // so a name present in both places is not listed twice.
            break;
        }
    }
    return names;
}
