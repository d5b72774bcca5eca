/*
 * Turns a test file's path into a verdict: the name picks the problem, the matching loader reads
 * the file with its expected answer, and a callback supplies the solver's answer to check against
 * it. judgeTestFile ties that callback to a sandboxed run, while judgeTestFileWith takes one from
 * its caller, so both share the same judging. The file is loaded before the solver is asked, so a
 * file that does not load raises before any answer is requested. countsAsked and judgeMap both
 * take their counts from mapCounts, which keeps a batch's answers in step with the questions.
 */
#include "judge/filejudge.h"

#include <fstream>

#include "disaster/disastertest.h"
#include "doctors/doctortestloader.h"
#include "election/electiondata.h"
#include "election/mininfo.h"
#include "judge/verdicts.h"
#include "system/error.h"
#include "util/fileutils.h"
#include "util/stringutils.h"

namespace {

std::ifstream openTest(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error("cannot open the test file " + path);
    }
    return in;
}

// "/tests/2016.csv" gives 2016. testFileKind has already held the root to digits alone, so the
// conversion has a number to read.
int yearOf(const std::string& path) {
    return stringToInteger(getRoot(getTail(path)));
}

// `wrong` is the validity check's complaint, empty when the answer holds. It counts only for an
// answered run; otherwise the run's own reason becomes the problem, so an empty `wrong` cannot
// pass a run without an answer.
FileVerdict fromRun(const AnswerRun& run, const std::string& wrong) {
    FileVerdict verdict;
    verdict.seconds = run.seconds;
    verdict.timedOut = run.timedOut;
    verdict.problem = run.answered ? wrong : run.noAnswer;
    verdict.passed = run.answered && wrong.empty();
    return verdict;
}

FileVerdict judgeDoctors(const AskSolver& ask, const std::string& path) {
    std::ifstream in = openTest(path);
    const DoctorTest test = loadDoctorTest(in, path);
    const AnswerRun run = ask(0);
    return fromRun(run, run.answered ? doctorsVerdict(test, run.answer) : "");
}

// One fewer than the minimum first: a solver that says yes there is wrong whatever
// it says at the minimum.
std::vector<int> mapCounts(int solution) {
    // A minimum of 5 gives {4, 5}; a minimum of 0 gives {0}, as there is no smaller count to ask
    // about.
    std::vector<int> counts;
    if (solution > 0) {
        counts.push_back(solution - 1);
    }
    counts.push_back(solution);
    return counts;
}

FileVerdict judgeMap(const AskSolver& ask, const std::string& path) {
    std::ifstream in = openTest(path);
    const DisasterTest test = loadDisasterTest(in, path);
    FileVerdict total;
    for (const int count : mapCounts(test.solution)) {
        const AnswerRun run = ask(count);
        FileVerdict verdict =
            fromRun(run, run.answered ? coverVerdict(test.network, test.solution, run.answer) : "");
        // Carries the time of the earlier count forward: runs of 0.2 s and 0.3 s end as 0.5 s,
        // also when the second one fails.
        verdict.seconds += total.seconds;
        if (!verdict.passed) {
            verdict.problem = "asked for " + std::to_string(count) +
                              (count == 1 ? " city: " : " cities: ") + verdict.problem;
            return verdict;
        }
        total = verdict;
    }
    return total;
}

FileVerdict judgeElection(const AskSolver& ask, const std::string& path) {
    std::ifstream in = openTest(path);
    const ElectionData data = parseElectionData(in, yearOf(path), false, path);
    const AnswerRun run = ask(0);
    return fromRun(run,
                   run.answered ? electionVerdict(data, data.expectedMinimum, run.answer) : "");
}

}  // namespace

bool testFileKind(const std::string& name, AnswerProblem& problem) {
    const std::string tail = getTail(name);
    // The size test turns away a file called just ".dwo", which has no name before its ending.
    if (endsWith(tail, ".dwo") && tail.size() > 4) {
        problem = AnswerProblem::Doctors;
        return true;
    }
    if (endsWith(tail, ".dst") && tail.size() > 4) {
        problem = AnswerProblem::Disaster;
        return true;
    }
    const std::string root = getRoot(tail);
    // At most six digits keeps the year within an int when yearOf converts it.
    if (endsWith(tail, ".csv") && !root.empty() && root.size() <= 6 &&
        root.find_first_not_of("0123456789") == std::string::npos) {
        problem = AnswerProblem::Election;
        return true;
    }
    return false;
}

FileVerdict judgeTestFileWith(const std::string& path, const AskSolver& ask) {
    AnswerProblem problem = AnswerProblem::Doctors;
    if (!testFileKind(path, problem)) {
        error("not a test file: " + path);
    }
    switch (problem) {
        case AnswerProblem::Doctors:
            return judgeDoctors(ask, path);
        case AnswerProblem::Disaster:
            return judgeMap(ask, path);
        case AnswerProblem::Election:
            break;
    }
    return judgeElection(ask, path);
}

FileVerdict judgeTestFile(const AnswerPlace& place, const std::string& path) {
    AnswerProblem problem = AnswerProblem::Doctors;
    // The result can be ignored: judgeTestFileWith checks the same name again and raises before it
    // calls the lambda, so `problem` is not used for an unknown kind.
    testFileKind(path, problem);
    return judgeTestFileWith(path,
                             [&](int count) { return runAnswer(place, path, problem, count); });
}

std::vector<int> countsAsked(const std::string& path) {
    AnswerProblem problem = AnswerProblem::Doctors;
    if (testFileKind(path, problem) && problem == AnswerProblem::Disaster) {
        std::ifstream in = openTest(path);
        return mapCounts(loadDisasterTest(in, path).solution);
    }
    return {0};
}

std::string referenceAnswer(const std::string& path) {
    AnswerProblem problem = AnswerProblem::Doctors;
    if (!testFileKind(path, problem)) {
        error("not a test file: " + path);
    }
    std::ifstream in = openTest(path);
    if (problem == AnswerProblem::Doctors) {
        return loadDoctorTest(in, path).answer ? "yes" : "no";
    }
    if (problem == AnswerProblem::Disaster) {
        return std::to_string(loadDisasterTest(in, path).solution) + " cities";
    }
    const long long fewest = parseElectionData(in, yearOf(path), false, path).expectedMinimum;
    // kImpossible is a marker and not a vote count, so it must be caught before the number is
    // printed.
    return fewest == MinInfo::kImpossible ? "impossible" : std::to_string(fewest) + " votes";
}
