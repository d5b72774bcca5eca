#include "system/failurehandlers.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <string>

#include "system/consolestate.h"
#include "system/error.h"
#include "system/failurehold.h"
#include "system/failurenote.h"
#include "system/failurereport.h"
#include "system/signalhooks.h"
#include "system/stackcapture.h"
#include "system/stacktrace.h"

namespace {

bool handlersInstalled = false;
std::terminate_handler savedTerminate = nullptr;
bool savedOnce = false;

template <typename T>
std::string printfText(const char* format, T value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Added to the text of std::bad_alloc, which says only its own name.
const char* const kOutOfMemory = ": the program ran out of memory";

// The thrown value's kind and text, as the unexpected handler records them.
struct ThrownValue {
    std::string kind;
    std::string text;
};

// Rethrows the exception and describes it by its type.
ThrownValue describeThrown(const std::exception_ptr& thrownPtr) {
    if (!thrownPtr) {
        return {"unknown", ""};
    }
    try {
        std::rethrow_exception(thrownPtr);
    } catch (const ErrorException& ex) {
        return {"error", ex.what()};
    } catch (const std::bad_alloc& ex) {
        // A failed allocation is most often a large one, so the few small strings
        // of the report still fit.
        return {"exception", std::string(ex.what()) + kOutOfMemory};
    } catch (const std::exception& ex) {
        return {"exception", ex.what()};
    } catch (const std::string& text) {
        return {"string", text};
    } catch (const char* text) {
        return {"string", text != nullptr ? text : ""};
    } catch (int value) {
        return {"int", printfText("%d", value)};
    } catch (long value) {
        return {"long", printfText("%ld", value)};
    } catch (char value) {
        return {"char", std::string(1, value)};
    } catch (bool value) {
        return {"bool", value ? "true" : "false"};
    } catch (double value) {
        return {"double", printfText("%f", value)};
    } catch (...) {
        return {"unknown", ""};
    }
}

std::string kindPhrase(const std::string& kind) {
    if (kind == "error") {
        return "An ErrorException";
    }
    if (kind == "exception") {
        return "A C++ exception";
    }
    if (kind == "string") {
        return "A string exception";
    }
    if (kind == "int") {
        return "An int exception";
    }
    if (kind == "long") {
        return "A long exception";
    }
    if (kind == "char") {
        return "A char exception";
    }
    if (kind == "bool") {
        return "A bool exception";
    }
    if (kind == "double") {
        return "A double exception";
    }
    return "An exception";
}

// Texts from the program (messages, what()) may span lines; numbers never do.
bool isText(const std::string& kind) {
    return kind == "error" || kind == "exception" || kind == "string";
}

}  // namespace

void installFailureHandlers(bool enabled, bool force) {
    const bool current = handlersInstalled;
    if (current && !force) {
        if (!enabled) {
            std::set_terminate(savedTerminate);
        }
        handlersInstalled = enabled;
        return;
    }
    if (enabled) {
        std::terminate_handler previous = std::set_terminate(corvaneCppLibTerminateHandler);
        if (!savedOnce) {
            savedTerminate = previous;
            savedOnce = true;
        }
        // C++17 has no unexpected-handler hook; corvaneCppLibUnexpectedHandler is
        // kept for code that converts a foreign exception itself.
        corvanecpplib::installSignalStackForThisThread();
        corvanecpplib::hookFatalSignals();
        handlersInstalled = true;
        return;
    }
    if (current || force) {
        std::set_terminate(savedTerminate);
    }
    handlersInstalled = false;
}

void setConsolePrintExceptions(bool enabled, bool force) {
    if (corvanecpplib::isConsoleLocked()) {
        return;
    }
    installFailureHandlers(enabled, force);
}

bool failureHandlersInstalled() {
    return handlersInstalled;
}

void writeExceptionReport() {
    std::string kind;
    std::string details;
    // An ErrorException knows the stack it was made on; any other exception is
    // listed from here, which is still its throw site unless a catch-all above
    // it (the GUI thread's event dispatch) unwound the stack first.
    stacktrace::FrameAddresses frames = stacktrace::captureCurrentStack();
    if (const std::exception_ptr thrownPtr = std::current_exception()) {
        try {
            std::rethrow_exception(thrownPtr);
        } catch (const ErrorException& ex) {
            if (ex.hasStackTrace()) {
                std::cout.flush();
                ex.dump();
                return;
            }
            frames = ex.getThrowSite();
        } catch (...) {
        }
        const ThrownValue thrown = describeThrown(thrownPtr);
        kind = kindPhrase(thrown.kind);
        details = isText(thrown.kind) ? prefixLines(thrown.text) : thrown.text;
    }
    const std::string report = exceptionReportFrame(kind, details);
    std::cout.flush();
    std::cerr << report;
    printStackTrace(std::cerr, frames);
    std::cerr.flush();
}

void corvaneCppLibTerminateHandler() {
    // A fault while reporting, or the abort below, must end the process, not
    // come back here.
    corvanecpplib::resetFatalSignals();
    if (corvanecpplib::failureNoteWanted()) {
        corvanecpplib::noteUncaughtException(describeThrown(std::current_exception()).text);
    }
    writeExceptionReport();
    // The windowed program keeps the report on screen until the window is closed.
    corvanecpplib::holdAfterFailure();
    std::abort();
}

void corvaneCppLibUnexpectedHandler() {
    const ThrownValue thrown = describeThrown(std::current_exception());
    ErrorException converted(thrown.text);
    converted.setKind(thrown.kind);
    throw converted;
}

// Runs inside a signal handler, possibly on a broken heap: the report is written
// from constant texts and the listing is made in a copy of the process (see
// printStackTrace after a recorded fault), so nothing here allocates.
void corvaneCppLibSignalHandler(int signum) {
    corvanecpplib::resetFatalSignals();
    corvanecpplib::noteFatalSignal(signum);
    std::cout.flush();
    writeSignalReport(std::cerr, signum);
    printStackTrace(std::cerr);
    std::cerr.flush();
    corvanecpplib::holdAfterFailure();
    std::raise(signum == kStackOverflowSignal ? SIGABRT : signum);
}
