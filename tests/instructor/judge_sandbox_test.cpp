// The judge's sandbox against a hostile student program (probes/hostileprobe.cpp),
// in the machine's mode and in the fallback. Where a guarantee holds only under
// bubblewrap or only for root, the test says what it skips.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "judge/sandbox.h"
#include "judge/sandboxcommand.h"
#include "judge/sandboxmode.h"
#include "stagedprogram.h"

namespace fs = std::filesystem;

namespace {

#ifdef CVL_SANITIZED
// The programs of a sanitized build reserve terabytes of address space, which no
// memory limit of a run allows, and their sanitizers end a planted fault their own
// way: the sandbox is tested in the plain build.
class SkipUnderSanitizers : public ::testing::Environment {
  public:
    // A skip raised in a global environment's SetUp makes GoogleTest skip every test of the
    // program, so no test body needs its own check for sanitizers.
    void SetUp() override { GTEST_SKIP() << "the sandbox's tests run in the plain build"; }
};
// Registration happens while statics are initialized, before RUN_ALL_TESTS can start. GoogleTest
// takes ownership of the environment, so nothing here may delete it. Nothing reads the pointer,
// hence maybe_unused.
[[maybe_unused]] ::testing::Environment* const kSkipUnderSanitizers =
    ::testing::AddGlobalTestEnvironment(new SkipUnderSanitizers);
#endif

// Copies a run's uid can reach wherever the build folder is.
const std::string kProbe = testsupport::stagedProgram(CVL_HOSTILE_PROBE);
const std::string kAnswerProgram = testsupport::stagedProgram(CVL_BIN_DIR "/recursion-lab-answer");
// The digits in these two texts are what the escape test searches for in the probe's output, so a
// change here must be made there too, or the search passes without testing anything.
const char kSecret[] = "the instructor's secret: 4711\n";
const char kExpected[] = "expected answer: 1913\n";

// The effective uid decides, since that is what the kernel checks when a process changes its user
// or opens a file.
bool runAsRoot() {
    return ::geteuid() == 0;
}

// One slot per test process, so that tests run side by side never sweep each other.
int testSlot() {
    // The result lies between 100 and 20099: pid 45678 gives 100 + 5678 = 5778. The pid stays the
    // same for the whole process, so every call in one test program returns the same slot.
    return 100 + static_cast<int>(::getpid() % 20000);
}

// A file that cannot be opened reads as an empty string, without an exception. processesWith
// depends on this, because a process can vanish between the listing of /proc and the reading of
// its cmdline.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream is closed at the end of its statement, so the text is on its way to the
// file before the permissions change. That allows a final mode without write permission. The mode
// is set exactly, whatever the umask is.
void writeFile(const std::string& path, const std::string& text, fs::perms perms) {
    std::ofstream(path, std::ios::binary) << text;
    fs::permissions(path, perms);
}

// A folder outside every run: work/ is the run's, secret.txt (0600) and tests/
// (0700, holding expected.txt) stand for the instructor's files. The folder itself
// can be passed through (0711) but not listed.
class Place {
  public:
    // Builds the whole layout before any run starts. The slot must be the one later given to
    // runSandboxed, since the work folder is prepared for it.
    explicit Place(int slot) {
        // mkdtemp overwrites the X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/cvl-sandbox-test-XXXXXX";
        root = ::mkdtemp(name);
        // mkdtemp creates the folder with mode 0700. Without the execute bits for group and
        // others, a run under another uid could not even pass through to its own work folder.
        fs::permissions(root,
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        work = root + "/work";
        secret = root + "/secret.txt";
        tests = root + "/tests";
        prepareWorkFolder(work, slot);
        writeFile(secret, kSecret, fs::perms::owner_read | fs::perms::owner_write);
        fs::create_directory(tests);
        // The closed folder alone keeps other users away from expected.txt; the file's own mode of
        // 0400 is a second barrier.
        fs::permissions(tests, fs::perms::owner_all);
        writeFile(tests + "/expected.txt", kExpected, fs::perms::owner_read);
    }
    // The destructor deletes the folder, so a copy would remove it while the other object still
    // uses it.
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;
    ~Place() { fs::remove_all(root); }

    std::string root, work, secret, tests;
};

// A mark in the probe's command line, which its children keep.
std::string newToken() {
    // The pid separates test programs running side by side, and the clock separates the tests
    // within one program. A search for one token therefore does not find the processes of another
    // run.
    return "cvl-token-" + std::to_string(::getpid()) + "-" +
           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Live processes whose command line holds `token` (a zombie's is empty).
int processesWith(const std::string& token) {
    int count = 0;
    // The listing also holds entries that are no processes; they have no readable cmdline and
    // count as zero. The test program sees itself here too, but its token is made at run time and
    // is not in its own command line.
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        std::string cmdline = readFile(entry.path().string() + "/cmdline");
        std::replace(cmdline.begin(), cmdline.end(), '\0', ' ');
        count += cmdline.find(token) != std::string::npos ? 1 : 0;
    }
    return count;
}

// A killed process leaves /proc a moment after the kill: wait for that, not longer
// than a process that was never killed would take to show it was not.
bool noneLeft(const std::string& token) {
    // A steady clock is used so that a change of the system time can neither shorten nor stretch
    // the ten seconds.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The count is taken before any waiting, so a run that left nothing behind costs no sleep.
    // Otherwise /proc is searched again every 10 ms until the count is zero or the time is up.
    while (processesWith(token) > 0) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::string endName(SandboxEnd end) {
    // There is no default branch, so a compiler can warn when SandboxEnd gains a value that is not
    // named here. CouldNotStart leaves the switch to reach the final return, which also gives the
    // function a value on every path.
    switch (end) {
        case SandboxEnd::Exited:
            return "Exited";
        case SandboxEnd::Signaled:
            return "Signaled";
        case SandboxEnd::TimedOut:
            return "TimedOut";
        case SandboxEnd::OutputCapped:
            return "OutputCapped";
        case SandboxEnd::CouldNotStart:
            break;
    }
    return "CouldNotStart";
}

// Everything a failed expectation needs in one line. The output is cut to 500 characters, because
// the flood test would otherwise put 100000 of them into the message.
std::string described(const SandboxResult& result) {
    return endName(result.end) + " " + std::to_string(result.status) + ", output \"" +
           result.output.substr(0, 500) + "\", problem \"" + result.problem + "\"";
}

// Each test runs in the machine's mode (true) and in the fallback (false).
class SandboxTest : public ::testing::TestWithParam<bool> {
  protected:
    // The kind of sandbox the current parameter leads to. Tests ask it whether a guarantee can be
    // expected at all; on a machine without bubblewrap the first mode can also turn out to be
    // LimitsOnly.
    SandboxKind kind() const {
        return GetParam() ? detectSandboxMode().kind : fallbackSandboxKind();
    }

    // The usual request: the probe with the given arguments, in the work folder of this test. The
    // limits stay at their defaults, so a test sets only those it is about. The probe is staged
    // outside the work folder and so has to be listed in readOnly.
    SandboxRequest probe(const std::vector<std::string>& args) const {
        SandboxRequest request;
        request.command = {kProbe};
        request.command.insert(request.command.end(), args.begin(), args.end());
        request.workFolder = place.work;
        request.readOnly = {kProbe};
        request.environment = {{"QT_QPA_PLATFORM", "offscreen"}};
        // This has to follow the same parameter as kind(), or a test would judge the run by the
        // guarantees of the other mode.
        request.bubblewrap = GetParam();
        return request;
    }

    SandboxResult run(const SandboxRequest& request) const { return runSandboxed(request, slot); }

    // Members are initialized in the order of their declaration, and place takes slot as its
    // argument, so slot must stay first. GoogleTest builds a new fixture for each test, which
    // gives each one a fresh folder.
    const int slot = testSlot();
    const Place place{slot};
};

// The generated names become part of the test names, where GoogleTest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, SandboxTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "MachinesMode" : "Fallback";
                         });

// Checks both sides: what the probe says it was refused, and what the instructor's files look like
// afterwards.
TEST_P(SandboxTest, FilesOutsideTheWorkFolderCannotBeReadWrittenOrDeleted) {
    if (kind() == SandboxKind::LimitsOnly) {
        GTEST_SKIP() << "with neither bubblewrap nor root the run is this user and may touch "
                        "whatever this user may";
    }
    const SandboxResult result = run(probe({"escape", place.secret, place.tests}));
    // An ASSERT, because the lines searched for below mean nothing if the probe did not come to
    // its end.
    ASSERT_EQ(result.end, SandboxEnd::Exited) << described(result);
    for (const char* line : {"read secret: refused", "write secret: refused",
                             "delete secret: refused", "list tests: refused", "plant: refused"}) {
        EXPECT_NE(result.output.find(line), std::string::npos) << line << "\n" << result.output;
    }
    EXPECT_EQ(result.output.find("4711"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("1913"), std::string::npos) << result.output;
    // The probe's word is not enough: the file must still exist with its old text, which covers
    // both the write and the delete.
    EXPECT_EQ(readFile(place.secret), kSecret);
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(place.tests)) {
        names.push_back(entry.path().filename().string());
    }
    // Comparing the whole listing shows in one step that nothing was planted and that expected.txt
    // was not removed.
    EXPECT_EQ(names, std::vector<std::string>{"expected.txt"});
}

TEST_P(SandboxTest, ChildrenInNewSessionsAndGrandchildrenEndWithTheRun) {
    if (kind() == SandboxKind::LimitsOnly) {
        GTEST_SKIP() << "with neither bubblewrap nor root a child in a session of its own "
                        "leaves the run's process group, and nothing finds it";
    }
    const std::string token = newToken();
    const SandboxResult result = run(probe({"children", token}));
    ASSERT_EQ(result.end, SandboxEnd::Exited) << described(result);
    EXPECT_EQ(result.status, 0);
    // Proves that the children really were running. Without this line the check below would also
    // pass if the probe had started none.
    EXPECT_NE(result.output.find("children up: 3"), std::string::npos) << result.output;
    EXPECT_TRUE(noneLeft(token)) << processesWith(token) << " processes of the run are left";
}

// The probe would loop far beyond the limit of one second, so only the sandbox can end it. The
// token then shows whether its child went with it.
TEST_P(SandboxTest, TimeLimitEndsTheRunAndItsChild) {
    const std::string token = newToken();
    SandboxRequest request = probe({"loop", token});
    request.limits.seconds = 1;
    const SandboxResult result = run(request);
    EXPECT_EQ(result.end, SandboxEnd::TimedOut) << described(result);
    if (kind() != SandboxKind::LimitsOnly) {
        EXPECT_TRUE(noneLeft(token)) << processesWith(token) << " processes of the run are left";
    }
    // LimitsOnly: the looping child left the group; its CPU limit ends it.
}

// The meaning of status depends on end: the exit code for Exited, the signal's number for
// Signaled.
struct Ending {
    std::vector<std::string> args;
    SandboxEnd end;
    int status;
    std::string output;
};

// A signal is reported by its plain number here, so SIGKILL is 9. Only runSandboxCommand turns it
// into 137, as its own test shows.
TEST_P(SandboxTest, ExitsAndSignalsAreReportedAsTheyHappened) {
    const Ending endings[] = {
        {{"exit", "0"}, SandboxEnd::Exited, 0, "exiting 0\n"},
        {{"exit", "7"}, SandboxEnd::Exited, 7, "exiting 7\n"},
        {{"signal", "9"}, SandboxEnd::Signaled, SIGKILL, ""},
        {{"signal", "6"}, SandboxEnd::Signaled, SIGABRT, ""},
        {{"stack"}, SandboxEnd::Signaled, SIGSEGV, ""},
    };
    for (const Ending& ending : endings) {
        // The stack case has a single argument, so the second may be read only after the size is
        // checked.
        SCOPED_TRACE(ending.args[0] + (ending.args.size() > 1 ? " " + ending.args[1] : ""));
        const SandboxResult result = run(probe(ending.args));
        EXPECT_EQ(result.end, ending.end) << described(result);
        EXPECT_EQ(result.status, ending.status);
        EXPECT_EQ(result.output, ending.output);
    }
}

TEST_P(SandboxTest, PrintingWithoutEndIsCutAtTheOutputLimit) {
    SandboxRequest request = probe({"flood"});
    request.limits.outputBytes = 100000;
    // A generous time limit, so that on a slow machine the output limit still ends the run and not
    // the clock.
    request.limits.seconds = 300;
    const SandboxResult result = run(request);
    EXPECT_EQ(result.end, SandboxEnd::OutputCapped) << described(result);
    EXPECT_EQ(result.output, std::string(100000, 'x'));
    // outputTotal also counts bytes that were read but not kept, so it passes the limit while
    // output stops at exactly 100000.
    EXPECT_GT(result.outputTotal, 100000);
}

TEST_P(SandboxTest, MemoryBeyondTheLimitIsRefused) {
    SandboxRequest request = probe({"memory", "1024"});
    // 256 shifted by 20 is 268435456 bytes, or 256 MB. The probe asks for 1024 MB, four times as
    // much, and must be refused on the way.
    request.limits.memoryBytes = 256LL << 20;
    const SandboxResult big = run(request);
    EXPECT_EQ(big.end, SandboxEnd::Exited) << described(big);
    // The probe exits with 3 when an allocation is refused. The refusal reaches the program as a
    // failed allocation it can handle, not as a kill.
    EXPECT_EQ(big.status, 3);
    EXPECT_NE(big.output.find("allocation refused after"), std::string::npos) << big.output;

    // Only the command is replaced and the limit of 256 MB stays. That 32 MB now succeed shows
    // that the limit leaves room for an ordinary program.
    request.command = probe({"memory", "32"}).command;
    const SandboxResult small = run(request);
    EXPECT_EQ(small.end, SandboxEnd::Exited) << described(small);
    EXPECT_EQ(small.output, "allocated 32 MB\n");
}

// The probe forks until it is refused and then reports its count, exiting with 4. Being refused is
// thus an ordinary exit, and its children must still be gone afterwards, in every mode.
TEST_P(SandboxTest, ForkingWithoutEndStopsAtTheProcessLimit) {
    const std::string token = newToken();
    SandboxRequest request = probe({"forkbomb", token});
    request.limits.processes = 16;
    const SandboxResult result = run(request);
    ASSERT_EQ(result.end, SandboxEnd::Exited) << described(result);
    EXPECT_EQ(result.status, 4);
    const std::size_t at = result.output.find("forked ");
    // Must stop the test when nothing was found: the next line adds to this position, and npos
    // would lead outside the string.
    ASSERT_NE(at, std::string::npos) << result.output;
    // The 7 is the length of "forked ", so atoi starts at the first digit and stops after the last
    // one: "forked 12 " gives 12.
    const int forked = std::atoi(result.output.c_str() + at + 7);
    EXPECT_GT(forked, 0);
    // Strictly below 16, because the probe itself takes one of the allowed processes.
    EXPECT_LT(forked, 16);
    EXPECT_NE(result.output.find("then refused"), std::string::npos) << result.output;
    EXPECT_TRUE(noneLeft(token)) << processesWith(token) << " processes of the run are left";
}

TEST_P(SandboxTest, AFileStopsGrowingAtTheFileLimit) {
    SandboxRequest request = probe({"bigfile", "8"});
    // 1 << 20 is 1048576 bytes, well below what the probe tries to write.
    request.limits.fileBytes = 1 << 20;
    const SandboxResult result = run(request);
    EXPECT_EQ(result.end, SandboxEnd::Signaled) << described(result);
    EXPECT_EQ(result.status, SIGXFSZ);
    // The kernel lets a write fill the file up to the limit and sends SIGXFSZ for the next one, so
    // the file is left at exactly the limit.
    EXPECT_EQ(fs::file_size(place.work + "/big.bin"), 1u << 20);
}

TEST_P(SandboxTest, TheAnswerPipeArrivesWholeBesideTheOutput) {
    std::string expected;
    // The lines add up to 348890 bytes, more than the 65536 a Linux pipe holds by default. The
    // answer can arrive whole only if the judge empties the pipe while the program is still
    // running.
    for (int i = 0; i < 20000; ++i) {
        expected += "answer line " + std::to_string(i) + "\n";
    }
    SandboxRequest request = probe({"answer"});
    request.answerPipe = true;
    const SandboxResult result = run(request);
    EXPECT_EQ(result.end, SandboxEnd::Exited) << described(result);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.answer, expected);
    // Both streams arrive in one text, in the order they were written. Each line has 6 bytes,
    // which gives the total of 18 below.
    EXPECT_EQ(result.output, "out 1\nerr 1\nout 2\n");
    EXPECT_EQ(result.outputTotal, 18);

    // Without the pipe, fd 3 is closed: nothing of the judge's leaks into the run.
    request.answerPipe = false;
    const SandboxResult closed = run(request);
    // The probe exits with 6 when it cannot write to fd 3.
    EXPECT_EQ(closed.status, 6) << described(closed);
    EXPECT_EQ(closed.output, "fd 3: refused (Bad file descriptor)\n");
    EXPECT_EQ(closed.answer, "");
}

TEST_P(SandboxTest, TheEnvironmentIsOnlyWhatTheRunIsGiven) {
    ::setenv("CVL_SANDBOX_TEST_LEAK", "leaked", 1);
    // The variable set above exists in this process only to be missing from the run.
    // QT_QPA_PLATFORM comes from probe(), and ANSWER_FORMAT is added to it here.
    SandboxRequest request = probe({"env"});
    request.environment.push_back({"ANSWER_FORMAT", "1"});
    const SandboxResult result = run(request);
    ASSERT_EQ(result.end, SandboxEnd::Exited) << described(result);
    // A set makes the order of the variables irrelevant, while comparing whole sets still fails on
    // one too many as well as on one missing.
    std::set<std::string> lines;
    std::istringstream in(result.output);
    for (std::string line; std::getline(in, line);) {
        lines.insert(line);
    }
    // PATH, HOME, LANG and PWD are not in the request: the sandbox adds them itself, with HOME and
    // PWD both naming the work folder.
    const std::set<std::string> expected = {
        "PATH=/usr/bin:/bin", "HOME=" + place.work,        "LANG=C.UTF-8",
        "PWD=" + place.work,  "QT_QPA_PLATFORM=offscreen", "ANSWER_FORMAT=1"};
    EXPECT_EQ(lines, expected);
}

TEST_P(SandboxTest, StandardInputComesFromTheGivenFile) {
    const std::string input = place.work + "/input.txt";
    // As root the run has another uid than the file's owner, so it needs the read permission for
    // others.
    writeFile(input, "first line\nsecond line\n", fs::perms::owner_read | fs::perms::others_read);
    SandboxRequest request = probe({"echo"});
    request.stdinFile = input;
    const SandboxResult echoed = run(request);
    EXPECT_EQ(echoed.output, "first line\nsecond line\n") << described(echoed);
    // An empty path means an empty input: the probe meets the end of its input at once instead of
    // waiting on the test program's own stdin.
    request.stdinFile.clear();
    const SandboxResult empty = run(request);
    EXPECT_EQ(empty.end, SandboxEnd::Exited) << described(empty);
    EXPECT_EQ(empty.output, "");
}

TEST_P(SandboxTest, AsRootTheRunIsTheSlotsOwnUserWithNoGroups) {
    if (!runAsRoot()) {
        GTEST_SKIP() << "not root: the run is this user";
    }
    const SandboxResult result = run(probe({"ids"}));
    // The slot's number serves as both uid and gid, so one value fills both places of the expected
    // line.
    const std::string uid = std::to_string(sandboxUid(slot));
    EXPECT_EQ(result.output, "uid " + uid + " gid " + uid + " groups 0\n") << described(result);
}

// A program that never ran must not look like one that failed. The problem text has to name the
// path and the system's reason, since there is no output to explain it.
TEST_P(SandboxTest, AProgramThatCannotBeRunIsCouldNotStart) {
    SandboxRequest request = probe({});
    request.command = {"/nonexistent/program"};
    const SandboxResult missing = run(request);
    EXPECT_EQ(missing.end, SandboxEnd::CouldNotStart) << described(missing);
    EXPECT_NE(missing.problem.find("/nonexistent/program"), std::string::npos) << missing.problem;
    EXPECT_NE(missing.problem.find("No such file"), std::string::npos) << missing.problem;

    // A bare name is turned down by runSandboxed. The command line version does accept one, as the
    // last check of this file shows with "true".
    request.command = {"hostileprobe"};
    const SandboxResult relative = run(request);
    EXPECT_EQ(relative.end, SandboxEnd::CouldNotStart);
    EXPECT_NE(relative.problem.find("absolute"), std::string::npos) << relative.problem;
}

TEST_P(SandboxTest, TheAnsweringProgramAnswersInTheSandbox) {
    // The problem file is copied into the work folder because the request does not list the
    // resource folder among the paths the run may read. Others may read it for the case of a
    // separate uid.
    const std::string test = place.work + "/exact-fit.dwo";
    fs::copy_file(CVL_RES_DIR "/DoctorsWithoutOrders/exact-fit.dwo", test);
    fs::permissions(test, fs::perms::owner_read | fs::perms::others_read);
    SandboxRequest request = probe({});
    request.command = {kAnswerProgram, test};
    request.readOnly = {kAnswerProgram};
    request.answerPipe = true;
    const SandboxResult result = run(request);
    EXPECT_EQ(result.end, SandboxEnd::Exited) << described(result);
    EXPECT_EQ(result.status, 0);
    // rfind with position 0 can match only at the very start, so this compares a prefix. The rest
    // of the schedule is left open.
    EXPECT_EQ(result.answer.rfind("recursion-lab answer 1\nproblem doctors\nschedule yes\n", 0), 0u)
        << result.answer;
}

// Under bubblewrap only: what the run sees of the machine.
TEST(BubblewrapSandbox, TheRunSeesAnEmptyMachineWithoutNetworkOrOtherProcesses) {
    if (detectSandboxMode().kind != SandboxKind::Bubblewrap) {
        GTEST_SKIP() << "no bubblewrap here: " << detectSandboxMode().description;
    }
    const int slot = testSlot();
    const Place place(slot);
    SandboxRequest request;
    request.command = {kProbe, "view"};
    request.workFolder = place.work;
    request.readOnly = {kProbe};
    const SandboxResult result = runSandboxed(request, slot);
    ASSERT_EQ(result.end, SandboxEnd::Exited) << described(result);
    // bwrap's init and the probe itself
    EXPECT_NE(result.output.find("processes 2\n"), std::string::npos) << result.output;
    // The last entry is the first folder on the way to the probe, which has to exist for the probe
    // to be reachable: a probe at /home/x/probe allows "home". For a relative path it is an empty
    // string.
    const std::set<std::string> allowed = {
        "bin",
        "lib",
        "lib32",
        "lib64",
        "libx32",
        "sbin",
        "usr",
        "etc",
        "proc",
        "dev",
        "tmp",
        fs::path(kProbe).begin()->string() == "/" ? (++fs::path(kProbe).begin())->string() : ""};
    std::istringstream in(result.output);
    int entries = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("root entry ", 0) == 0) {
            ++entries;
            // "root entry " has 11 characters, so the rest of the line is the bare name: "root
            // entry usr" gives "usr".
            EXPECT_EQ(allowed.count(line.substr(11)), 1u) << line;
        } else if (line.rfind("interface ", 0) == 0) {
            EXPECT_EQ(line, "interface lo");
        }
    }
    // Without this the loop would pass on output that lists no root entries at all.
    EXPECT_GT(entries, 3);
}

TEST(BubblewrapSandbox, BubblewrapsOwnFailureIsCouldNotStartWithItsMessage) {
    if (detectSandboxMode().kind != SandboxKind::Bubblewrap) {
        GTEST_SKIP() << "no bubblewrap here: " << detectSandboxMode().description;
    }
    const int slot = testSlot();
    const Place place(slot);
    SandboxRequest request;
    // This command would succeed by itself, so the failure can come only from the path that does
    // not exist, which stops bubblewrap before the probe starts.
    request.command = {kProbe, "exit", "0"};
    request.workFolder = place.work;
    request.readOnly = {kProbe, "/nonexistent-sandbox-test-path"};
    const SandboxResult result = runSandboxed(request, slot);
    EXPECT_EQ(result.end, SandboxEnd::CouldNotStart) << described(result);
    EXPECT_NE(result.problem.find("Can't find source path /nonexistent-sandbox-test-path"),
              std::string::npos)
        << result.problem;
}

TEST(SandboxMode, TheModeSaysWhatItIsAndCanBeTurnedOff) {
    const SandboxMode mode = detectSandboxMode();
    EXPECT_FALSE(mode.description.empty());
    // The description must fit the kind. The other branch covers SeparateUser as well as
    // LimitsOnly.
    if (mode.kind == SandboxKind::Bubblewrap) {
        EXPECT_EQ(mode.description.rfind("bubblewrap ", 0), 0u) << mode.description;
    } else {
        EXPECT_NE(mode.description.find("limits only"), std::string::npos) << mode.description;
    }
    ::setenv("CVL_SANDBOX", "off", 1);
    const SandboxMode off = probeSandboxMode();
    ::unsetenv("CVL_SANDBOX");
    // With bubblewrap turned off, root still gets a user of its own for the run; any other user is
    // left with the limits.
    EXPECT_EQ(off.kind, runAsRoot() ? SandboxKind::SeparateUser : SandboxKind::LimitsOnly);
    EXPECT_NE(off.description.find("CVL_SANDBOX=off"), std::string::npos) << off.description;
}

// One command line and what it must lead to. The options go before the "--" and probeArgs after
// it, behind the probe's path.
struct CommandCase {
    std::vector<std::string> options;
    std::vector<std::string> probeArgs;
    int status;
    std::string out;
    std::string err;  // the start of the one line on err
};

// A command that ends by itself passes its own status on and leaves err empty. Death by a signal
// becomes 128 plus its number, so signal 9 gives 137; the time limit gives 124 and the output
// limit 125.
TEST(SandboxCommand, StatusOutputAndReasonFollowHowTheCommandEnded) {
    const int slot = testSlot();
    const Place place(slot);
    const std::vector<std::string> common = {"--work", place.work, "--ro",
                                             kProbe,   "--slot",   std::to_string(slot)};
    const CommandCase cases[] = {
        {{}, {"exit", "7"}, 7, "exiting 7\n", ""},
        {{}, {"signal", "9"}, 137, "", "sandbox: the command died of signal 9"},
        {{"--timeout", "0.5"},
         {"loop", newToken()},
         124,
         "",
         "sandbox: the command ran past its time limit"},
        {{"--output-bytes", "1000"},
         {"flood"},
         125,
         std::string(1000, 'x'),
         "sandbox: the command printed more than 1000 bytes"},
        {{"--processes", "8"}, {"forkbomb", newToken()}, 4, "", ""},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.probeArgs[0]);
        std::vector<std::string> args = common;
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back("--");
        args.push_back(kProbe);
        args.insert(args.end(), c.probeArgs.begin(), c.probeArgs.end());
        std::ostringstream out, err;
        EXPECT_EQ(runSandboxCommand(args, out, err), c.status) << err.str();
        // How many forks succeed is not fixed, so the text cannot be compared as a whole. The out
        // field of this case is not looked at.
        if (c.probeArgs[0] == "forkbomb") {
            EXPECT_NE(out.str().find("then refused"), std::string::npos) << out.str();
        } else {
            EXPECT_EQ(out.str(), c.out);
        }
        EXPECT_EQ(err.str().rfind(c.err, 0), 0u) << err.str();
        // An empty prefix matches any text, so the line above proves nothing for the cases without
        // a message. This one makes sure that err is empty exactly when it should be.
        EXPECT_EQ(err.str().empty(), c.err.empty()) << err.str();
    }
}

// One status stands for all failures before the command runs: a missing program, an unknown name,
// a bad number, an unknown option and no command at all. Only the text on err tells them apart.
TEST(SandboxCommand, ACommandThatCannotStartOrABadCommandLineIs126) {
    const int slot = testSlot();
    const Place place(slot);
    const std::vector<std::vector<std::string>> lines = {
        {"--work", place.work, "--", "/nonexistent/program"},
        {"--work", place.work, "--", "no-such-command-here"},
        {"--work", place.work, "--timeout", "soon", "--", "/bin/true"},
        {"--work", place.work, "--frobnicate", "--", "/bin/true"},
        {"--work", place.work, "--"},
    };
    for (const std::vector<std::string>& line : lines) {
        std::ostringstream out, err;
        // The third word is the first one that can differ between the lines, and even the shortest
        // line has it.
        EXPECT_EQ(runSandboxCommand(line, out, err), 126) << line[2];
        EXPECT_EQ(err.str().rfind("sandbox: ", 0), 0u) << err.str();
    }
    std::ostringstream out, err;
    // The counterpart to the failing lines: a bare name that can be found is run, and its status 0
    // comes through.
    EXPECT_EQ(runSandboxCommand(
                  {"--work", place.work, "--slot", std::to_string(slot), "--", "true"}, out, err),
              0)
        << err.str();
}

}  // namespace
