/*
 * Turns a command line into one SandboxRequest, runs it once and translates how it ended into an
 * exit status and, unless the command exited by itself, a message on `err`. Parsing finishes
 * before anything is started, and it signals a bad command line by throwing; runSandboxCommand
 * catches that, prints the message with the usage text and returns 126. After a good parse the
 * request and the slot go to runSandboxed, and the limits kept in the request are read again for
 * the messages.
 */
#include "judge/sandboxcommand.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "judge/sandbox.h"

namespace {

const char kUsage[] =
    "usage: sandbox [--rw PATH]... [--ro PATH]... [--work DIR] [--timeout SECONDS] "
    "[--memory MB] [--output-bytes N] [--processes N] [--file-bytes N] [--slot N] [--as-caller] -- "
    "COMMAND "
    "ARGS...";

struct Parsed {
    SandboxRequest request;
    int slot = 1;
};

// Resolves against the current folder and removes "." and ".." by text alone, so the path need not
// exist and symbolic links stay as written. From /srv/grade, "runs/../bin" becomes /srv/grade/bin.
std::string absolute(const std::string& path) {
    return std::filesystem::absolute(path).lexically_normal().string();
}

// COMMAND as the sandbox runs it: an absolute path, or "" when it cannot be found.
std::string commandPath(const std::string& command) {
    // A slash marks a path, as in a shell; whether the file exists is not checked here.
    if (command.find('/') != std::string::npos) {
        return absolute(command);
    }
    // The caller's own PATH plays no part: these are the folders of the sandbox's PATH, in its
    // order.
    for (const char* folder : {"/usr/bin/", "/bin/"}) {
        const std::string candidate = folder + command;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return "";
}

// The whole text must be a number: "10s" stops strtod at the "s" and is refused. Writing the test
// as !(value >= low) also refuses NaN, which value < low would let through.
double number(const std::string& option, const std::string& text, double low) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(value >= low)) {
        throw std::invalid_argument(option + " wants a number of at least " +
                                    std::to_string(static_cast<long long>(low)) + ", not \"" +
                                    text + "\"");
    }
    return value;
}

// Repeating --rw or --ro adds another path, while for the other options that take a value the last
// one wins.
Parsed parse(const std::vector<std::string>& args) {
    Parsed parsed;
    SandboxRequest& request = parsed.request;
    std::size_t i = 0;
    // Moves the shared index onto the value, so the loop's own ++i then steps past it.
    const auto value = [&](const std::string& option) -> const std::string& {
        if (i + 1 >= args.size()) {
            throw std::invalid_argument(option + " wants a value");
        }
        return args[++i];
    };
    for (; i < args.size() && args[i] != "--"; ++i) {
        const std::string& option = args[i];
        if (option == "--rw") {
            request.readWrite.push_back(absolute(value(option)));
        } else if (option == "--ro") {
            request.readOnly.push_back(absolute(value(option)));
        } else if (option == "--work") {
            request.workFolder = absolute(value(option));
        } else if (option == "--timeout") {
            request.limits.seconds = number(option, value(option), 0);
        } else if (option == "--memory") {
            // The fraction is dropped before the shift: 1.5 counts as 1 MB, and 2048 gives
            // 2147483648 bytes.
            request.limits.memoryBytes = static_cast<long long>(number(option, value(option), 1))
                                         << 20;
        } else if (option == "--output-bytes") {
            request.limits.outputBytes = static_cast<long long>(number(option, value(option), 0));
        } else if (option == "--processes") {
            request.limits.processes = static_cast<int>(number(option, value(option), 1));
        } else if (option == "--slot") {
            parsed.slot = static_cast<int>(number(option, value(option), 1));
        } else if (option == "--file-bytes") {
            request.limits.fileBytes = static_cast<long long>(number(option, value(option), 0));
        } else if (option == "--as-caller") {
            request.asCaller = true;
        } else {
            throw std::invalid_argument("unknown option " + option);
        }
    }
    // Catches both a missing "--" (i equals the size) and a "--" with nothing after it, so
    // command[0] and args[i + 1] exist below.
    if (i + 1 >= args.size()) {
        throw std::invalid_argument("no command after --");
    }
    // With --slot 2 -- make all, i stops at 2 and the command is {"make", "all"}.
    request.command.assign(args.begin() + static_cast<long>(i) + 1, args.end());
    request.command[0] = commandPath(request.command[0]);
    if (request.command[0].empty()) {
        throw std::invalid_argument("no " + args[i + 1] + " in /usr/bin or /bin");
    }
    if (request.workFolder.empty()) {
        request.workFolder = absolute(".");
    }
    request.environment = {{"QT_QPA_PLATFORM", "offscreen"}};
    return parsed;
}

}  // namespace

int runSandboxCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Parsed parsed;
    try {
        parsed = parse(args);
    } catch (const std::exception& e) {
        err << "sandbox: " << e.what() << "\n" << kUsage << "\n";
        return 126;
    }
    const SandboxResult result = runSandboxed(parsed.request, parsed.slot);
    // Written before the switch, so a run that was cut short still shows what it printed, and
    // flushed so that it comes ahead of the message on `err`.
    out << result.output << std::flush;
    const SandboxLimits& limits = parsed.request.limits;
    switch (result.end) {
        // Passed through unchanged: a command that itself exits with 124 differs from a timeout
        // only by the missing message.
        case SandboxEnd::Exited:
            return result.status;
        case SandboxEnd::Signaled:
            err << "sandbox: the command died of signal " << result.status << " ("
                << strsignal(result.status) << ")\n";
            // Signal 9 gives 137.
            return 128 + result.status;
        case SandboxEnd::TimedOut:
            err << "sandbox: the command ran past its time limit of " << limits.seconds
                << " s and was ended\n";
            return 124;
        case SandboxEnd::OutputCapped:
            err << "sandbox: the command printed more than " << limits.outputBytes
                << " bytes and was ended\n";
            return 125;
        case SandboxEnd::CouldNotStart:
            break;
    }
    err << "sandbox: the command could not start: " << result.problem << "\n";
    return 126;
}
