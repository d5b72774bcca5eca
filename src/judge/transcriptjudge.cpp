/*
 * Runs the student's program on a copy of the input script and compares the record it writes with
 * the expected output. The judge reads both of its own files before the run and hands the sandbox
 * only the copied script, the program and its read-only data. Each step that fails ends the
 * judging with a problem in words.
 */
#include "judge/transcriptjudge.h"

#include <fstream>
#include <sstream>

#include "util/difftext.h"
#include "util/fileutils.h"

namespace {

const char* const kTranscript = "transcript.txt";
const char* const kScript = "input.txt";

// Binary mode keeps the bytes as they are, line ends included.
bool readWhole(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream out;
    out << in.rdbuf();
    text = out.str();
    return true;
}

bool writeWhole(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

FileVerdict judgeTranscript(const TranscriptPlace& place, const std::string& input,
                            const std::string& expected) {
    FileVerdict verdict;
    std::string script;
    std::string wanted;
    if (!readWhole(input, script) || !readWhole(expected, wanted)) {
        verdict.problem = "the judge could not read " + getTail(input) + " or its expected output";
        return verdict;
    }
    prepareWorkFolder(place.work, place.slot);
    const std::string scriptCopy = place.work + "/" + kScript;
    const std::string transcript = place.work + "/" + kTranscript;
    if (!writeWhole(scriptCopy, script)) {
        verdict.problem = "the judge could not copy " + getTail(input) + " for the run";
        return verdict;
    }
    SandboxRequest request;
    request.command = {place.program, "--save-output", transcript};
    request.workFolder = place.work;
    request.readOnly = place.readOnly;
    request.stdinFile = scriptCopy;
    request.limits = place.limits;
    request.environment = {{"QT_QPA_PLATFORM", "offscreen"}};
    const SandboxResult result = runSandboxed(request, place.slot);
    verdict.seconds = result.seconds;
    verdict.timedOut = result.end == SandboxEnd::TimedOut;
    // A run that was stopped fails without a look at its record, even if part of one was written.
    if (result.end != SandboxEnd::Exited) {
        verdict.problem = noAnswerReason(result, ReadAnswer(), place.limits);
        return verdict;
    }
    std::string recorded;
    // The exit status alone does not fail a test: a program that ends with status 1 but leaves a
    // record is still judged by that record, and the status is mentioned only when there is none.
    if (!readWhole(transcript, recorded)) {
        verdict.problem =
            "the run left no record (it ended with status " + std::to_string(result.status) + ")";
        return verdict;
    }
    const std::string differences = diffText(wanted, recorded);
    verdict.passed = differences == kNoDifferences;
    if (!verdict.passed) {
        verdict.problem = differences;
    }
    return verdict;
}
