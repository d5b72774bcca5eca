// A program built on the library's entry (without the console window) that fails
// in the way named on its standard input, for the call-stack listing's tests.
// Lines marked "// at:NAME" are looked up by the tests to know where each call is.
#include <cstdint>
#include <iostream>
#include <string>

#include "console/console.h"
#include "mapwindow/mapwindow.h"
#include "system/error.h"
#include "system/gthread.h"
#include "system/stacktrace.h"

namespace {

volatile int sink = 0;

__attribute__((noinline)) int level3(int depth) {
    if (depth >= 0) {
        error("level3: failed on purpose");  // at:level3
    }
    return depth;
}

__attribute__((noinline)) int level2(int depth) {
    const int result = level3(depth + 1);  // at:level2
    sink = result;
    return result + 1;
}

__attribute__((noinline)) int level1(int depth) {
    const int result = level2(depth + 1);  // at:level1
    sink = result;
    return result + 1;
}

// A real fault, hidden from the undefined-behaviour sanitizer.
__attribute__((noinline, no_sanitize("undefined"))) void writeThroughNull(std::uintptr_t address) {
    volatile std::uintptr_t hidden = address;
    *reinterpret_cast<volatile int*>(hidden) = 1;  // at:null-write
    sink = 1;
}

__attribute__((noinline)) int takesString(std::string text) {
    if (!text.empty()) {
        error("takesString: " + text);  // at:takes-string
    }
    return 0;
}

__attribute__((noinline)) void abortNow() {
    std::abort();  // at:abort
}

__attribute__((noinline)) int recurse(int depth) {
    volatile char frame[512];
    frame[depth % sizeof frame] = static_cast<char>(depth);
    if (frame[0] == 127 && depth < 0) {
        return 0;
    }
    return recurse(depth + 1) + frame[1];
}

__attribute__((noinline)) int nested(int depth) {
    if (depth <= 0) {
        if (depth == 0) {
            error("nested: bottom reached");
        }
        return 0;
    }
    const int result = nested(depth - 1);
    sink = result;
    return result + 1;
}

// A map drawing step that fails inside its task on the GUI thread.
__attribute__((noinline)) void drawInTask() {
    runMapTask([] { sink = level1(0); });  // at:map-task
    sink = 2;
}

}  // namespace

int main() {
    std::string scenario;
    std::getline(std::cin, scenario);
    std::cout << "scenario " << scenario << std::endl;
    if (scenario == "error-program") {
        sink = level1(0);  // at:main
    } else if (scenario == "error-gui") {
        GThread::runOnQtGuiThread([] { sink = level1(0); });
    } else if (scenario == "error-map-task") {
        drawInTask();  // at:call-map-task
    } else if (scenario == "error-thread") {
        GThread::runInNewThread([] { sink = level1(0); }, "probe worker");
    } else if (scenario == "null-write") {
        writeThroughNull(0);
    } else if (scenario == "string-argument") {
        sink = takesString("no good");
    } else if (scenario == "abort") {
        abortNow();
    } else if (scenario == "overflow") {
        sink = recurse(0);
    } else if (scenario == "deep") {
        sink = nested(30);
    } else if (scenario == "print") {
        printStackTrace(std::cerr);
    } else if (scenario == "print-to-output") {
        printStackTrace(std::cout);
    }
    return 0;
}
