// recursion-lab-judge: the instructor's judge of students' solvers, never linked
// with a student's code.
//
//   recursion-lab-judge list TESTS [--no-random]
//       the tests of the folder TESTS, one name a line, in the gradebook's order
//   recursion-lab-judge grade --tests TESTS --built DIR --work DIR --out PREFIX
//                             [--student NAME] [--note TEXT] [--not-built]
//                             [--timeout SECONDS] [--memory MB] [--slot N] [--seed N]
//                             [--random-cases N] [--budget SECONDS] [--no-random]
//       grades the programs built in DIR (a student's build/src) and writes
//       PREFIX-results.tsv, PREFIX-feedback.txt and PREFIX-results.json
//   recursion-lab-judge sandbox [SANDBOX OPTIONS] -- COMMAND...
//       runs COMMAND in the sandbox (the grader builds student code this way)
//   recursion-lab-judge mode
//       how student code is confined on this machine, in one line
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "judge/gradereport.h"
#include "judge/programstage.h"
#include "judge/sandbox.h"
#include "judge/sandboxcommand.h"
#include "judge/sandboxmode.h"
#include "judge/studentgrade.h"
#include "judge/testfolder.h"
#include "system/error.h"
#include "util/stringutils.h"

namespace {

const char* const kUsage =
    "usage: recursion-lab-judge list TESTS [--no-random]\n"
    "       recursion-lab-judge grade --tests TESTS --built DIR --work DIR --out PREFIX [OPTIONS]\n"
    "       recursion-lab-judge sandbox [OPTIONS] -- COMMAND...\n"
    "       recursion-lab-judge mode\n";

// Returns 2 so that callers can hand it straight back as the exit code; 1 is kept for a work
// folder or result file that could not be made.
int usageError(const std::string& message) {
    std::cerr << "recursion-lab-judge: " << message << "\n" << kUsage;
    return 2;
}

// Options of the form "--name value" and bare flags.
struct Options {
    // Keyed by the option as typed, dashes included, so lookups ask for "--out" and not "out".
    std::map<std::string, std::string> values;
    std::vector<std::string> flags;
    // Arguments that are neither options nor option values, in the order given.
    std::vector<std::string> words;

    bool has(const std::string& flag) const {
        for (const std::string& f : flags) {
            if (f == flag) {
                return true;
            }
        }
        return false;
    }
    // `otherwise` stands in only for an option that was not given. One given with an empty value
    // returns that empty text.
    std::string get(const std::string& name, const std::string& otherwise = "") const {
        const auto found = values.find(name);
        return found == values.end() ? otherwise : found->second;
    }
};

// Sorts the arguments into `options` against the two lists of accepted names. It stops at the
// first problem and returns false with `problem` set, leaving `options` partly filled, so callers
// must not use it then.
bool parseOptions(const std::vector<std::string>& args, const std::vector<std::string>& valued,
                  const std::vector<std::string>& bare, Options& options, std::string& problem) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        bool known = false;
        for (const std::string& name : valued) {
            if (arg == name) {
                if (i + 1 >= args.size()) {
                    problem = arg + " needs a value";
                    return false;
                }
                // Only options with values are refused when repeated; a repeated flag is harmless,
                // since has() looks for one match.
                if (options.values.count(arg) > 0) {
                    problem = arg + " is given twice";
                    return false;
                }
                // Taking the value also steps past it, so it is never read as an option itself:
                // "--note --seed" stores "--seed" as the note. `arg` still refers to the option's
                // name after the step, which the comparisons that follow rely on.
                options.values[arg] = args[++i];
                known = true;
            }
        }
        for (const std::string& name : bare) {
            if (arg == name) {
                options.flags.push_back(arg);
                known = true;
            }
        }
        if (!known) {
            // An empty argument has no first character to test and is kept as a word; a lone "-"
            // is refused as an unknown option.
            if (!arg.empty() && arg[0] == '-') {
                problem = "unknown option " + arg;
                return false;
            }
            options.words.push_back(arg);
        }
    }
    return true;
}

// A whole number within [low, high], or false.
bool numberOption(const Options& options, const std::string& name, long long low, long long high,
                  long long& value) {
    const std::string text = options.get(name);
    // An option not given is fine and leaves `value` at the caller's default. The default may thus
    // lie outside the range: --budget starts at 0, meaning not set, though 1 is the least that can
    // be given.
    if (text.empty()) {
        return true;
    }
    if (!stringIsInteger(text) || text.size() > 12 || stringToInteger(text) < low ||
        stringToInteger(text) > high) {
        return false;
    }
    value = std::stoll(text);
    return true;
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

int listCommand(const std::vector<std::string>& args) {
    Options options;
    std::string problem;
    if (!parseOptions(args, {}, {"--no-random"}, options, problem)) {
        return usageError(problem);
    }
    if (options.words.size() != 1) {
        return usageError("list needs one TESTS folder");
    }
    // The second argument asks for the random tests to be included, so the flag is turned round.
    for (const JudgeTest& test : listJudgeTests(options.words[0], !options.has("--no-random"))) {
        std::cout << test.name << "\t" << test.points << "\t"
                  << (test.hidden ? "hidden" : "visible") << "\n";
    }
    return 0;
}

// Checks every option before touching the disk, then lists the tests, prepares the work folder,
// stages the built programs, grades and writes the three reports. A failed build does not stop it:
// the tests still go through gradeSubmission with `built` false, so the reports are written all
// the same.
int gradeCommand(const std::vector<std::string>& args) {
    Options options;
    std::string problem;
    if (!parseOptions(args,
                      {"--tests", "--built", "--work", "--out", "--student", "--note", "--timeout",
                       "--memory", "--slot", "--seed", "--random-cases", "--budget"},
                      {"--not-built", "--no-random"}, options, problem)) {
        return usageError(problem);
    }
    // --built is not required here, because leaving it out is treated below as a build that
    // failed. An empty value counts as missing.
    for (const char* required : {"--tests", "--work", "--out"}) {
        if (options.get(required).empty()) {
            return usageError(std::string("grade needs ") + required);
        }
    }
    if (!options.words.empty()) {
        return usageError("unexpected " + options.words[0]);
    }
    // The defaults, in seconds for the timeout and MB for the memory. A budget of 0 means it is
    // worked out from the timeout and the number of tests.
    long long timeout = 10, memory = 2048, slot = 1, seed = 1, cases = 60, budget = 0;
    if (!numberOption(options, "--timeout", 1, 86400, timeout) ||
        !numberOption(options, "--memory", 64, 1 << 20, memory) ||
        !numberOption(options, "--slot", 1, 5000, slot) ||
        !numberOption(options, "--seed", 0, 999999999999LL, seed) ||
        !numberOption(options, "--random-cases", 1, 1000, cases) ||
        !numberOption(options, "--budget", 1, 10000000, budget)) {
        return usageError("a number option is out of its range");
    }
    const std::vector<JudgeTest> tests =
        listJudgeTests(options.get("--tests"), !options.has("--no-random"));
    GradeSettings settings;
    settings.work = options.get("--work");
    settings.limits.seconds = static_cast<double>(timeout);
    // From MB to bytes: the default 2048 becomes 2147483648, which a 32-bit int could not hold,
    // hence the long long.
    settings.limits.memoryBytes = memory << 20;
    // Threads count as processes: room for a solver's threads and the runs before
    // still ending.
    settings.limits.processes = 512;
    settings.slot = static_cast<int>(slot);
    settings.seed = static_cast<std::uint64_t>(seed);
    settings.randomCases = static_cast<int>(cases);
    // By default every test may take its whole time limit, and the random ones six.
    settings.budgetSeconds = budget > 0 ? static_cast<double>(budget)
                                        : static_cast<double>(timeout) * (tests.size() + 15);
    // With the default timeout of 10 this gives 60 seconds. It follows the timeout alone; --budget
    // does not change it.
    settings.randomSeconds = static_cast<double>(timeout) * 6;
    // The runs may be made as a user of their own, who must pass through the folder.
    std::error_code failed;
    // The forms taking an error code are used because main catches only ErrorException; a
    // filesystem exception would end the program without the message below.
    std::filesystem::create_directories(settings.work, failed);
    // Replaces the folder's mode with 0711, whatever the umask left: other users can pass through
    // to a path they know but cannot list the folder.
    std::filesystem::permissions(settings.work,
                                 std::filesystem::perms::owner_all |
                                     std::filesystem::perms::group_exec |
                                     std::filesystem::perms::others_exec,
                                 failed);
    if (failed) {
        std::cerr << "recursion-lab-judge: cannot make the work folder " << settings.work << ": "
                  << failed.message() << std::endl;
        return 1;
    }
    BuildNote build;
    build.note = options.get("--note");
    build.built = !options.has("--not-built") && !options.get("--built").empty();
    if (build.built) {
        // The runs use the staged programs and not those in the --built folder, and the staged
        // folder is given to them as read-only.
        const StagedPrograms staged = stagePrograms(options.get("--built"), settings.work + "/bin");
        settings.answerer = staged.answerer;
        settings.program = staged.program;
        settings.readOnly = {staged.folder};
        // A build can finish and still lack the one program the tests need. It then counts as
        // failed, and the reason is joined to a note already there: "stubs used" becomes "stubs
        // used; no answering program was built".
        if (staged.answerer.empty()) {
            build.built = false;
            build.note +=
                (build.note.empty() ? "" : "; ") + std::string("no answering program was built");
        }
    }
    // Copied only now, since staging may just have turned `built` to false; set earlier, the
    // grading and the reports could disagree about the build.
    settings.built = build.built;
    const std::vector<TestOutcome> outcomes = gradeSubmission(tests, settings);
    const std::string prefix = options.get("--out");
    const std::string student = options.get("--student", "student");
    // The files are written in this order and the first failure skips the rest, so after an exit
    // code of 1 some of the three may be new and others absent or left from before.
    if (!writeFile(prefix + "-results.tsv", resultsTable(build, outcomes)) ||
        !writeFile(prefix + "-feedback.txt", feedbackText(student, build, outcomes)) ||
        !writeFile(prefix + "-results.json", resultsJson(build, outcomes))) {
        std::cerr << "recursion-lab-judge: cannot write the results at " << prefix << std::endl;
        return 1;
    }
    // 0 says that grading was carried out and its reports written, not that the student passed.
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Drops the program's name and the command, so each command sees only its own arguments. With
    // no command the range starts at its own end and is empty.
    const std::vector<std::string> args(argv + (argc > 1 ? 2 : 1), argv + argc);
    const std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "list") {
            return listCommand(args);
        }
        if (command == "grade") {
            return gradeCommand(args);
        }
        // The arguments go on untouched, without parseOptions, because what follows "--" belongs
        // to the command being run. The result becomes this program's exit code.
        if (command == "sandbox") {
            return runSandboxCommand(args, std::cout, std::cerr);
        }
        if (command == "mode" && args.empty()) {
            std::cout << detectSandboxMode().description << std::endl;
            return 0;
        }
        if (command == "--help") {
            std::cout << kUsage;
            return 0;
        }
    } catch (const ErrorException& ex) {
        // Errors raised through error() while listing or grading, such as a test file that cannot
        // be opened, end here as one line on stderr and the same code as a usage error.
        std::cerr << "recursion-lab-judge: " << ex.what() << std::endl;
        return 2;
    }
    return usageError(command.empty() ? "no command" : "unknown command " + command);
}
