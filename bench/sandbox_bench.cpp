// One small run through the judge's sandbox against the same run as a plain
// fork and exec, in the same benchmark run: /bin/true, and the answering program on
// a doctors' test file with its answer pipe open on fd 3.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "judge/sandbox.h"
#include "judge/sandboxmode.h"

namespace fs = std::filesystem;

namespace {

// Times four runs in wall-clock milliseconds: a trivial command and the answering program, each
// started plainly and through the sandbox, so that the difference within a pair is what the
// sandbox adds. The plain pair goes through plainRun and the sandboxed pair through sandboxedRun.
// Both answer runs read the same copied test file from the one shared folder. A plain run that
// fails aborts the process, while a failed sandboxed run is reported on its own benchmark.
const std::string kAnswerProgram = CVL_ANSWER_PROGRAM;
const int kSlot = 29000;

// A work folder for the benchmark's runs, with the test file copied in.
struct Folder {
    Folder() {
        char name[] = "/tmp/cvl-sandbox-bench-XXXXXX";
        root = ::mkdtemp(name);
        // mkdtemp gives mode 0700. This replaces it with 0701, so another user can pass through to
        // a known path below but cannot list the folder.
        fs::permissions(root, fs::perms::owner_all | fs::perms::others_exec);
        work = root + "/work";
        prepareWorkFolder(work, kSlot);
        test = work + "/exact-fit.dwo";
        fs::copy_file(CVL_RES_DIR "/DoctorsWithoutOrders/exact-fit.dwo", test);
        fs::permissions(test, fs::perms::owner_read | fs::perms::others_read);
    }
    ~Folder() { fs::remove_all(root); }
    std::string root, work, test;
};

// Built on the first call and removed at normal exit, so a process that runs only BM_PlainTrue
// makes no folder.
const Folder& folder() {
    static const Folder f;
    return f;
}

// fork, exec and wait, fd 3 a pipe read to its end when `answer`.
void plainRun(const std::vector<std::string>& command, bool answer) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        std::abort();
    }
    std::vector<char*> argv;
    // argv points into these strings, so copy must stay alive and unresized until the exec.
    std::vector<std::string> copy = command;
    for (std::string& s : copy) {
        argv.push_back(s.data());
    }
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        if (answer) {
            ::dup2(pipeFds[1], 3);
        }
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    char buffer[4096];
    // The read ends only when no write end is left open, hence the parent's close above; the
    // child's ends go when it exits. Draining before waitpid keeps a child with a long answer from
    // blocking on a full pipe.
    while (::read(pipeFds[0], buffer, sizeof buffer) > 0) {
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Also catches a failed exec, which exits with 127.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::abort();
    }
}

void sandboxedRun(const std::vector<std::string>& command, bool answer, benchmark::State& state) {
    SandboxRequest request;
    request.command = command;
    request.workFolder = folder().work;
    request.readOnly = {kAnswerProgram};
    request.answerPipe = answer;
    request.environment = {{"QT_QPA_PLATFORM", "offscreen"}};
    const SandboxResult result = runSandboxed(request, kSlot);
    // An empty answer counts as failure only when one was asked for.
    if (result.end != SandboxEnd::Exited || result.status != 0 ||
        (answer && result.answer.empty())) {
        state.SkipWithError(
            ("the sandboxed run failed: " + result.problem + result.output).c_str());
    }
}

void BM_PlainTrue(benchmark::State& state) {
    for (auto _ : state) {
        plainRun({"/bin/true"}, false);
    }
}

void BM_SandboxedTrue(benchmark::State& state) {
    state.SetLabel(detectSandboxMode().description);
    for (auto _ : state) {
        sandboxedRun({"/bin/true"}, false, state);
    }
}

void BM_PlainAnswer(benchmark::State& state) {
    for (auto _ : state) {
        plainRun({kAnswerProgram, folder().test}, true);
    }
}

void BM_SandboxedAnswer(benchmark::State& state) {
    state.SetLabel(detectSandboxMode().description);
    for (auto _ : state) {
        sandboxedRun({kAnswerProgram, folder().test}, true, state);
    }
}

}  // namespace

// Real time, because the work happens in child processes that the benchmark thread's CPU time
// leaves out.
BENCHMARK(BM_PlainTrue)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SandboxedTrue)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainAnswer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SandboxedAnswer)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
