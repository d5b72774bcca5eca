/*
 * Compares the library's fixed project date, as text, with the oldest date the caller accepts. An
 * equal or newer date returns silently; an older one prints both dates to standard error and
 * leaves through libraryExit.
 */
#include "system/projectversion.h"

#include <cstdio>

#include "system/libraryexit.h"

namespace {

constexpr int kProjectYear = 2018;
constexpr int kProjectMonth = 10;
constexpr int kProjectDay = 23;
const char* const kDefaultMinimum = "2018/10/23";

}  // namespace

std::string getProjectVersion() {
    char text[32];
    // Zero padding makes text order match date order: "2018/09/30" sorts before "2018/10/23",
    // while "2018/9/30" would sort after it.
    std::snprintf(text, sizeof text, "%d/%02d/%02d", kProjectYear, kProjectMonth, kProjectDay);
    return text;
}

void checkProjectVersion(const std::string& minimum) {
    const std::string wanted = minimum.empty() ? kDefaultMinimum : minimum;
    const std::string found = getProjectVersion();
    // std::string compares as unsigned bytes, the shorter string first on a tie.
    if (found.compare(wanted) >= 0) {
        return;
    }
    std::fputs("\n***\n", stderr);
    std::fputs("*** CORVANE C++ LIBRARY ERROR:\n", stderr);
    std::fputs("*** Your project's properties (from your .pro file) are too old\n", stderr);
    std::fputs("*** and are not compatible with this version of the C++ library.\n", stderr);
    std::fputs("*** Exiting immediately to avoid compatibility errors.\n", stderr);
    std::fputs("*** Please update your .pro to a newer compatible version.\n", stderr);
    std::fprintf(stderr, "*** Your .pro version found : %s\n", found.c_str());
    std::fprintf(stderr, "*** Minimum version accepted: %s\n", wanted.c_str());
    std::fputs("***\n\n", stderr);
    std::fflush(stderr);
    // While exit is disabled this raises an error instead, after the block has been written.
    libraryExit(1);
}
