#include "console/platform.h"

#include <iostream>
#include <memory>
#include <vector>

#include "console/limitedstreambuf.h"
#include "system/error.h"

void Platform::setConsoleOutputLimit(int limit) {
    if (limit <= 0) {
        error("Platform::setConsoleOutputLimit: limit must be a positive integer");
    }
    // Never destroyed: the streams point at these buffers until the process ends
    // and are flushed once more after static destruction has begun.
    static auto& installed = *new std::vector<std::unique_ptr<plainconsole::LimitedStreambuf>>();
    installed.push_back(std::make_unique<plainconsole::LimitedStreambuf>(std::cout.rdbuf(), limit));
    std::cout.rdbuf(installed.back().get());
    installed.push_back(std::make_unique<plainconsole::LimitedStreambuf>(std::cerr.rdbuf(), limit));
    std::cerr.rdbuf(installed.back().get());
}
