/*
 * Grades a submission test by test and gives one outcome for each test, in the order of the list.
 * File and transcript tests each produce a FileVerdict that is turned into an outcome. A random
 * test first has all its cases answered in a single run, and only when that is not a clean pass
 * are the cases judged one by one, so that a failing case can be named. The runs share folders
 * under the submission's work folder, so two tests of one submission must not run at the same
 * time.
 */
#include "judge/studentgrade.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "judge/filejudge.h"
#include "judge/randomcheck.h"
#include "judge/randomcheckreport.h"
#include "judge/transcriptjudge.h"
#include "system/error.h"

namespace {

using Clock = std::chrono::steady_clock;

// A random case is small: a solver that needs longer than this on one is not
// going to finish.
const double kRandomRunSeconds = 5;

// Measured on the steady clock, so that setting the system's time during a run can neither stretch
// nor cut a budget.
double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A stream drops trailing zeros: 600 reads "600" and 2.5 reads "2.5", where std::to_string would
// write "600.000000".
std::string secondsText(double seconds) {
    std::ostringstream out;
    out << seconds;
    return out.str();
}

// The limits are copied, so runRandom can lower them in its own place without changing the
// settings that later tests use.
AnswerPlace answerPlace(const GradeSettings& settings) {
    AnswerPlace place;
    place.answerer = settings.answerer;
    place.work = settings.work + "/run";
    place.limits = settings.limits;
    place.slot = settings.slot;
    return place;
}

// A pass is looked at first, so timedOut matters only for a verdict that did not pass. The score
// is left to gradeSubmission, which derives it from the status set here.
void fromVerdict(const FileVerdict& verdict, TestOutcome& outcome) {
    outcome.seconds = verdict.seconds;
    outcome.status = verdict.passed     ? TestStatus::Passed
                     : verdict.timedOut ? TestStatus::TimedOut
                                        : TestStatus::Failed;
    outcome.reason = verdict.problem;
}

// Every case of the check answered in one run, and each answer right: the usual
// outcome, for a fraction of the runs one at a time would take. The cases are the
// check's own: the same seed draws the same cases, and a check whose every case
// passes asks for nothing else.
bool randomCasesPassInOneRun(const JudgeTest& test, const GradeSettings& settings,
                             const AnswerPlace& place, int& casesRun, double& seconds) {
    std::vector<RandomCase> cases;
    // The callback keeps each case and returns the empty text that means a pass, so the check goes
    // through its cases without a run and without looking for smaller ones.
    checkRandomCases(test.problem, settings.seed, settings.randomCases,
                     [&](const RandomCase& randomCase) {
                         cases.push_back(randomCase);
                         return std::string();
                     });
    const std::string caseFolder = settings.work + "/cases";
    prepareWorkFolder(caseFolder, settings.slot);
    std::vector<BatchAsk> asks;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The index keeps cases with the same file name apart, while the file itself keeps its
        // plain name: case 3 called a.dwo is written to 3-a.dwo.d/a.dwo.
        const std::string path = caseFolder + "/" + std::to_string(i) + "-" + cases[i].fileName;
        std::filesystem::create_directory(path + ".d");
        const std::string file = path + ".d/" + cases[i].fileName;
        std::ofstream(file, std::ios::binary) << cases[i].text;
        paths.push_back(file);
        // A file may need several answers, one for each count, so there can be more asks than
        // files. The order built here is the order in which the answers are used up below.
        for (const int count : countsAsked(file)) {
            asks.push_back({file, count});
        }
    }
    std::vector<SolverAnswer> answers;
    AnswerPlace batch = place;
    // runRandom may have lowered the limit to kRandomRunSeconds, which is meant for a single case.
    // This run answers them all, so it gets the full limit back.
    batch.limits.seconds = settings.limits.seconds;
    // False is no verdict on the student: it only sends runRandom on to the cases one at a time.
    if (!runAnswerBatch(batch, asks, test.problem, answers, seconds)) {
        return false;
    }
    std::size_t next = 0;
    for (const std::string& path : paths) {
        // The recorded answers stand in for runs. The count is ignored and next carries on from
        // file to file, so the judging must ask for the same counts in the same order as
        // countsAsked. If the first file has one count and the second two, they use answers 0,
        // then 1 and 2.
        const FileVerdict verdict = judgeTestFileWith(path, [&](int) {
            AnswerRun run;
            run.answered = true;
            run.answer = answers[next++];
            return run;
        });
        if (!verdict.passed) {
            return false;
        }
    }
    casesRun = static_cast<int>(cases.size());
    return true;
}

// The slow path draws its cases from the same seed as the single run, so a case that failed there
// comes up again, now judged alone and with a reason to report.
void runRandom(const JudgeTest& test, const GradeSettings& settings, TestOutcome& outcome) {
    AnswerPlace place = answerPlace(settings);
    // This only ever lowers the limit: 10 seconds become 5, while 2 stay 2.
    if (place.limits.seconds > kRandomRunSeconds) {
        place.limits.seconds = kRandomRunSeconds;
    }
    const std::string caseFolder = settings.work + "/case";
    // Started before the single run, whose time therefore counts against randomSeconds: if it used
    // 20 of 60 seconds, 40 are left for the cases one by one.
    const Clock::time_point start = Clock::now();
    int casesRun = 0;
    double batchSeconds = 0;
    if (randomCasesPassInOneRun(test, settings, place, casesRun, batchSeconds)) {
        outcome.seconds = since(start);
        outcome.status = TestStatus::Passed;
        return;
    }
    bool outOfTime = false;
    const JudgeCase judge = [&](const RandomCase& randomCase) -> std::string {
        // Looked at only before a case, so one begun just within the time still runs to its own
        // limit.
        if (since(start) > settings.randomSeconds) {
            // Past its time, a check stops asking: the smallest case so far stands.
            outOfTime = true;
            return "";
        }
        prepareWorkFolder(caseFolder, 0);
        const std::string path = caseFolder + "/" + randomCase.fileName;
        std::ofstream(path, std::ios::binary) << randomCase.text;
        const FileVerdict verdict = judgeTestFile(place, path);
        return verdict.passed ? "" : verdict.problem;
    };
    const RandomCheck check =
        checkRandomCases(test.problem, settings.seed, settings.randomCases, judge);
    outcome.seconds = since(start);
    // A failure found before the time ran out is still reported as a failure; running out decides
    // the status only when no case failed.
    if (!check.passed) {
        outcome.status = TestStatus::Failed;
        outcome.reason = describeFailure(check);
    } else if (outOfTime) {
        outcome.status = TestStatus::TimedOut;
        outcome.reason = "the random cases (seed " + std::to_string(check.seed) +
                         ") took more than " + secondsText(settings.randomSeconds) + " s after " +
                         std::to_string(check.casesRun) + " cases";
    } else {
        outcome.status = TestStatus::Passed;
    }
}

}  // namespace

const char* statusWord(TestStatus status) {
    switch (status) {
        case TestStatus::Passed:
            return "passed";
        case TestStatus::Failed:
            return "failed";
        case TestStatus::TimedOut:
            return "timeout";
        case TestStatus::NotRun:
            return "not run";
        case TestStatus::NotBuilt:
            break;
    }
    return "not built";
}

// The budget is checked between tests and does not interrupt one. With 600 seconds, a test begun
// at 599 runs to its end and the next is marked as not run.
std::vector<TestOutcome> gradeSubmission(const std::vector<JudgeTest>& tests,
                                         const GradeSettings& settings) {
    std::vector<TestOutcome> outcomes;
    const Clock::time_point start = Clock::now();
    for (const JudgeTest& test : tests) {
        TestOutcome outcome;
        outcome.name = test.name;
        outcome.maxScore = test.points;
        outcome.hidden = test.hidden;
        if (!settings.built) {
            outcome.status = TestStatus::NotBuilt;
            outcome.reason = "the submission was not built";
        } else if (since(start) > settings.budgetSeconds) {
            outcome.status = TestStatus::NotRun;
            outcome.reason = "not run: the submission's time budget of " +
                             secondsText(settings.budgetSeconds) + " s is spent";
        } else if (test.kind == JudgeTestKind::File) {
            fromVerdict(judgeTestFile(answerPlace(settings), test.path), outcome);
        } else if (test.kind == JudgeTestKind::Transcript) {
            TranscriptPlace place;
            place.program = settings.program;
            place.readOnly = settings.readOnly;
            place.work = settings.work + "/run";
            place.limits = settings.limits;
            place.slot = settings.slot;
            fromVerdict(judgeTranscript(place, test.path, test.expected), outcome);
        } else {
            runRandom(test, settings, outcome);
        }
        // Points are all or nothing: a test worth 5 gives 5 or 0.
        outcome.score = outcome.status == TestStatus::Passed ? test.points : 0;
        outcomes.push_back(outcome);
    }
    return outcomes;
}
