// What the judge makes of a run of a student's answering program that gives no
// answer: each way of ending named in words, and a submission's time budget.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "judge/answerrun.h"
#include "judge/studentgrade.h"
#include "stagedprogram.h"

namespace fs = std::filesystem;

namespace {

const std::string kBin = CVL_BIN_DIR;

// A copy of a program of the build folder that a run's uid can reach.
std::string program(const std::string& name) {
    return testsupport::stagedProgram(kBin + "/" + name);
}
const std::string kExactFit = CVL_RES_DIR "/DoctorsWithoutOrders/exact-fit.dwo";

// A scratch folder the sandbox's own uid may pass through, removed at the end.
class AnswerRunTest : public ::testing::Test {
  protected:
    // A skip leaves folder_ empty, and TearDown still runs after it. That is why TearDown tests
    // for an empty path before deleting anything.
    void SetUp() override {
#ifdef CVL_SANITIZED
        GTEST_SKIP() << "a sanitized answering program reserves more address space than a run "
                        "may have: these runs are tested in the plain build";
#endif
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        folder_ = fs::temp_directory_path() / ("judge-answerrun-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        // Group and others get execute without read: they can reach a path they know inside the
        // folder but cannot list it.
        fs::permissions(folder_,
                        fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
    }
    void TearDown() override {
        if (!folder_.empty()) {
            fs::remove_all(folder_);
        }
    }

    // Builds what runAnswer needs for one program. The slot falls between 1000 and 20999; process
    // id 41234, for example, gives 1000 + 1234 = 2234.
    AnswerPlace place(const std::string& answerer, double seconds = 10) const {
        AnswerPlace where;
        where.answerer = program(answerer);
        where.work = (folder_ / "run").string();
        where.limits.seconds = seconds;
        // Each test process its own slot, so parallel tests never share a uid.
        where.slot = 1000 + static_cast<int>(::getpid() % 20000);
        return where;
    }

    fs::path folder_;
};

// A hand-made run result, so the wording can be tested without starting a process. The fixed
// outputTotal of 2048 is where "it printed 2 KB" in the time-out case comes from.
SandboxResult ended(SandboxEnd end, int status, const std::string& answer = "") {
    SandboxResult result;
    result.end = end;
    result.status = status;
    result.answer = answer;
    result.outputTotal = 2048;
    return result;
}

}  // namespace

// Several cases share an end and a status and differ only in the answer text. Signal 11 is a stack
// overflow only when the text says so, status 3 separates std::bad_alloc from other exceptions,
// and status 0 separates an empty answer from one without a header.
TEST(NoAnswerReason, EachWayOfEndingIsNamed) {
    SandboxLimits limits;
    limits.seconds = 10;
    limits.outputBytes = 1 << 20;
    // The LL matters: 2048 << 20 is 2147483648, one more than a 32-bit int can hold.
    limits.memoryBytes = 2048LL << 20;
    const std::string overflow = failureText("stack-overflow");
    const struct {
        SandboxResult result;
        std::string expected;
    } cases[] = {
        {ended(SandboxEnd::TimedOut, 0),
         "did not return within 10 s: a recursion that never ends, or a loop that never moves "
         "on? (it printed 2 KB)"},
        {ended(SandboxEnd::OutputCapped, 0), "printed more than 1 MB, so it was stopped"},
        {ended(SandboxEnd::Signaled, 11, overflow),
         "stack overflow: a recursion that never reaches its base case?"},
        {ended(SandboxEnd::Signaled, 11), "crashed with signal 11 (SIGSEGV)"},
        {ended(SandboxEnd::Exited, 3, failureText("exception", "bad index 7")),
         "uncaught exception: bad index 7"},
        {ended(SandboxEnd::Exited, 3, failureText("exception", "std::bad_alloc")),
         "ran out of memory (the limit is 2048 MB)"},
        {ended(SandboxEnd::Exited, 4), "exited early with status 4"},
        {ended(SandboxEnd::Exited, 0), "exited early with status 0, before answering"},
        {ended(SandboxEnd::Exited, 0, "schedule yes\n"),
         "gave no well-formed answer (no answer header)"},
    };
    for (const auto& c : cases) {
        // The text goes through the real reader first, because the last case's reason includes
        // what the reader found wrong.
        const ReadAnswer read = readAnswer(c.result.answer, AnswerProblem::Doctors);
        EXPECT_EQ(noAnswerReason(c.result, read, limits), c.expected);
    }
}

// Units step by 1024, so 1000 is still given in bytes and 1536 / 1024 gives 1.5 KB. Whole values
// have no decimals, and 2048 MB is not turned into gigabytes.
TEST(SizeText, SizesReadAsAPersonWritesThem) {
    EXPECT_EQ(sizeText(1), "1 byte");
    EXPECT_EQ(sizeText(1000), "1000 bytes");
    EXPECT_EQ(sizeText(1536), "1.5 KB");
    EXPECT_EQ(sizeText(2048), "2 KB");
    EXPECT_EQ(sizeText(1 << 20), "1 MB");
    EXPECT_EQ(sizeText(2048LL << 20), "2048 MB");
}

// Runs real programs in the sandbox, where the test above only made up results. The last run, of a
// solver that answers, is the control: it shows that the first two fail because of their solvers
// and not because of the set-up.
TEST_F(AnswerRunTest, AStackOverflowAndAnExceptionInTheSolverAreNamedFromOutside) {
    const AnswerRun overflow =
        runAnswer(place("endlessscheduler-answer"), kExactFit, AnswerProblem::Doctors);
    EXPECT_FALSE(overflow.answered);
    EXPECT_EQ(overflow.noAnswer, "stack overflow: a recursion that never reaches its base case?");
    const AnswerRun thrown =
        runAnswer(place("throwingscheduler-answer"), kExactFit, AnswerProblem::Doctors);
    EXPECT_FALSE(thrown.answered);
    EXPECT_EQ(thrown.noAnswer, "uncaught exception: no doctor left to try");
    const AnswerRun right =
        runAnswer(place("recursion-lab-answer"), kExactFit, AnswerProblem::Doctors);
    EXPECT_TRUE(right.answered) << right.noAnswer;
    EXPECT_TRUE(right.answer.yes);
}

TEST_F(AnswerRunTest, ASubmissionsTimeBudgetLeavesTheRestOfItsTestsNotRun) {
    // Each run may take a second and the whole submission one and a half: the first
    // two tests start in time and run out of it, the third never starts.
    std::vector<JudgeTest> tests(3);
    // The three tests differ only in name. They can share one input file, since what is tested
    // here is time and not the answer.
    for (std::size_t i = 0; i < tests.size(); ++i) {
        tests[i].name = "test-" + std::to_string(i + 1) + ".dwo";
        tests[i].path = kExactFit;
    }
    GradeSettings settings;
    // place() is used only to get a staged program, limits and a slot; the settings take their own
    // work folder.
    const AnswerPlace where = place("sleepingscheduler-answer", 1);
    settings.answerer = where.answerer;
    settings.work = folder_.string();
    settings.limits = where.limits;
    settings.slot = where.slot;
    // With one second for each run, the second test starts at about 1 s, still under 1.5, and the
    // third could start only after the budget is gone.
    settings.budgetSeconds = 1.5;
    const std::vector<TestOutcome> outcomes = gradeSubmission(tests, settings);
    // A test that was not run still has an outcome. This has to be an ASSERT, as the lines below
    // index the vector.
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[0].status, TestStatus::TimedOut);
    EXPECT_EQ(outcomes[1].status, TestStatus::TimedOut);
    EXPECT_EQ(outcomes[2].status, TestStatus::NotRun);
    EXPECT_EQ(outcomes[2].reason, "not run: the submission's time budget of 1.5 s is spent");
}
