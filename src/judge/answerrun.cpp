/*
 * Runs an answering program in a sandbox on copies of test files and turns the outcome into either
 * an answer or a sentence saying why there is none. A single run prepares the work folder, copies
 * the test in, starts the program and accepts what it answered only after a clean exit. A batch
 * sends many tests through one run and reports just success or failure, without a reason. Both
 * build their request the same way, so they share the place's limits and slot.
 */
#include "judge/answerrun.h"

#include <signal.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#include "util/fileutils.h"

namespace {

// With the 100 ms pause before each retry, a run is started at most 21 times and waits about two
// seconds in all.
const int kStartRetries = 20;
const char* const kEndless = "a recursion that never ends, or a loop that never moves on?";
const char* const kNoBase = "a recursion that never reaches its base case?";

// Stream formatting drops trailing zeros: 2.0 gives "2", where std::to_string would give
// "2.000000".
std::string secondsText(double seconds) {
    std::ostringstream out;
    out << seconds;
    return out.str();
}

std::string signalText(int signum) {
    // Null for a number without a known signal name; the text then ends after the number. Signal
    // 11 reads "crashed with signal 11 (SIGSEGV)".
    const char* abbreviation = sigabbrev_np(signum);
    return "crashed with signal " + std::to_string(signum) +
           (abbreviation == nullptr ? std::string() : std::string(" (SIG") + abbreviation + ")");
}

bool copyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
    // Reading through rdbuf leaves the state of `in` as opening set it, so `in` tells whether the
    // source opened and `out` whether the copying worked. An empty source counts as a failure too,
    // since inserting no characters sets failbit.
    return in.good() || in.eof() ? static_cast<bool>(out) : false;
}

// A run of the answering program in its folder, with the answer pipe open.
SandboxRequest answerRequest(const AnswerPlace& place, const std::vector<std::string>& arguments) {
    SandboxRequest request;
    request.command = {place.answerer};
    request.command.insert(request.command.end(), arguments.begin(), arguments.end());
    request.workFolder = place.work;
    request.readOnly = {place.answerer};
    request.answerPipe = true;
    request.limits = place.limits;
    return request;
}

}  // namespace

std::string sizeText(long long bytes) {
    if (bytes < 1024) {
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    }
    // Whole units from 10 on ("2048 MB"), one decimal below ("1.5 KB").
    const bool kilo = bytes < 1024 * 1024;
    const double units = kilo ? bytes / 1024.0 : bytes / (1024.0 * 1024.0);
    std::ostringstream out;
    out.setf(std::ios::fixed);
    // The decimal is dropped for whole values: 2048 bytes give "2 KB", 1536 give "1.5 KB" and
    // 20000 give "20 KB".
    out.precision(units < 10 && units != static_cast<long long>(units) ? 1 : 0);
    out << units << (kilo ? " KB" : " MB");
    return out.str();
}

std::string noAnswerReason(const SandboxResult& result, const ReadAnswer& read,
                           const SandboxLimits& limits) {
    // How the sandbox ended is judged first; only a program that exited by itself reaches the
    // checks below, which go from the most specific cause to the least.
    switch (result.end) {
        case SandboxEnd::TimedOut:
            return "did not return within " + secondsText(limits.seconds) + " s: " + kEndless +
                   " (it printed " + sizeText(result.outputTotal) + ")";
        case SandboxEnd::OutputCapped:
            return "printed more than " + sizeText(limits.outputBytes) + ", so it was stopped";
        case SandboxEnd::CouldNotStart:
            return "could not be started: " + result.problem;
        case SandboxEnd::Signaled:
            // The failure kind read from the answer says more than the bare signal number, so it
            // goes first.
            if (read.failureKind == "stack-overflow") {
                return std::string("stack overflow: ") + kNoBase;
            }
            return signalText(result.status);
        case SandboxEnd::Exited:
            break;
    }
    // Checked before the exit status, which would otherwise hide the exception's own text behind a
    // number.
    if (read.failureKind == "exception") {
        if (read.failureDetail == "std::bad_alloc") {
            return "ran out of memory (the limit is " + sizeText(limits.memoryBytes) + ")";
        }
        return "uncaught exception: " + read.failureDetail;
    }
    if (result.status != 0) {
        return "exited early with status " + std::to_string(result.status);
    }
    if (result.answer.empty()) {
        return "exited early with status 0, before answering";
    }
    return "gave no well-formed answer (" + read.problem + ")";
}

AnswerRun runAnswer(const AnswerPlace& place, const std::string& testFile, AnswerProblem problem,
                    int count) {
    prepareWorkFolder(place.work, place.slot);
    const std::string copy = place.work + "/" + getTail(testFile);
    AnswerRun run;
    if (!copyFile(testFile, copy)) {
        run.noAnswer = "the judge could not copy " + getTail(testFile) + " for the run";
        // Returns with `answered` not set and the reason filled in, before any program is started.
        return run;
    }
    std::vector<std::string> arguments = {copy};
    // Only this problem takes a count; for the others the copied file is the sole argument.
    if (problem == AnswerProblem::Disaster) {
        arguments.push_back(std::to_string(count));
    }
    const SandboxRequest request = answerRequest(place, arguments);
    SandboxResult result = runSandboxed(request, place.slot);
    // A start refused for a while (the processes of the run before still ending
    // count against the slot's process limit) is the machine's, never the student's.
    for (int retry = 0; retry < kStartRetries && result.end == SandboxEnd::CouldNotStart; ++retry) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        result = runSandboxed(request, place.slot);
    }
    // Taken from the last start and filled in for failed runs as well, so a caller can report time
    // and output either way.
    run.seconds = result.seconds;
    run.printed = result.outputTotal;
    run.timedOut = result.end == SandboxEnd::TimedOut;
    const ReadAnswer read = readAnswer(result.answer, problem);
    // A well-formed answer is not enough: the program must also have exited with status 0 and, for
    // Disaster, have answered for the count it was asked about.
    if (result.end == SandboxEnd::Exited && result.status == 0 && read.wellFormed &&
        (problem != AnswerProblem::Disaster || read.answer.count == count)) {
        run.answered = true;
        run.answer = read.answer;
        return run;
    }
    run.noAnswer = noAnswerReason(result, read, place.limits);
    // noAnswerReason knows nothing of the requested count and would call such an answer malformed,
    // so a clean, well-formed answer for another count gets its own text here.
    if (run.noAnswer.empty() ||
        (read.wellFormed && result.end == SandboxEnd::Exited && result.status == 0)) {
        run.noAnswer = "answered about " + std::to_string(read.answer.count) +
                       " stockpiles when asked about " + std::to_string(count);
    }
    return run;
}

// One sandbox run, under one set of limits, covers all the asks, and a single failure fails the
// whole batch. `seconds` is left untouched when copying fails, because nothing has run by then.
bool runAnswerBatch(const AnswerPlace& place, const std::vector<BatchAsk>& asks,
                    AnswerProblem problem, std::vector<SolverAnswer>& answers, double& seconds) {
    prepareWorkFolder(place.work, place.slot);
    // Each file in a folder of its own, under its own name (a year is read from it).
    std::string list;
    for (std::size_t i = 0; i < asks.size(); ++i) {
        const std::string folder = place.work + "/" + std::to_string(i);
        // The numbered folder keeps two asks with the same file name from overwriting each other's
        // copy.
        const std::string copy = folder + "/" + getTail(asks[i].testFile);
        std::error_code failed;
        std::filesystem::create_directory(folder, failed);
        if (failed || !copyFile(asks[i].testFile, copy)) {
            return false;
        }
        // One line per ask, in order: the copy's path, followed for Disaster by a tab and the
        // count.
        list += copy +
                (problem == AnswerProblem::Disaster ? "\t" + std::to_string(asks[i].count)
                                                    : std::string()) +
                "\n";
    }
    const std::string listFile = place.work + "/batch.txt";
    // The temporary stream is destroyed at the end of this statement, so the list is flushed and
    // closed before the program starts.
    std::ofstream(listFile, std::ios::binary) << list;
    const SandboxRequest request = answerRequest(place, {"--batch", listFile});
    const SandboxResult result = runSandboxed(request, place.slot);
    seconds = result.seconds;
    if (result.end != SandboxEnd::Exited || result.status != 0 ||
        !readAnswers(result.answer, problem, asks.size(), answers)) {
        return false;
    }
    for (std::size_t i = 0; i < asks.size(); ++i) {
        // Answers are matched to asks by position, so a count that differs means the two lists do
        // not line up.
        if (problem == AnswerProblem::Disaster && answers[i].count != asks[i].count) {
            return false;
        }
    }
    return true;
}
