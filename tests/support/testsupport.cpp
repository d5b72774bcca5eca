/*
 * Takes captured standard error apart in two steps, first cutting out the stack listing, then
 * turning its lines into pairs of position and function. Other helpers read whole files and poll a
 * condition against a deadline. Directory changes are undone in destructors, which swallow file
 * system errors because a throw there would end the process.
 */
#include "testsupport.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace testsupport {

ReportParts splitStackListing(const std::string& err) {
    ReportParts parts;
    std::istringstream in(err);
    std::string line;
    bool inListing = false;
    bool listingDone = false;
    while (std::getline(in, line)) {
        // getline reaches the end of input only on a last line without a newline, so none is
        // invented and the two parts together keep every character of err.
        const std::string withEnd = line + (in.eof() ? "" : "\n");
        // listingDone leaves a second header in the report, and a listing with no closing line
        // runs to the end of the input.
        if (!inListing && !listingDone && line.rfind("*** Stack trace", 0) == 0) {
            inListing = true;
        }
        if (inListing) {
            parts.listing += withEnd;
            if (line == "***") {
                inListing = false;
                listingDone = true;
            }
        } else {
            parts.report += withEnd;
        }
    }
    return parts;
}

std::vector<ListedFrame> listedFrames(const std::string& listing) {
    std::vector<ListedFrame> frames;
    std::istringstream in(listing);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("*** Stack trace", 0) == 0 || line == "***" ||
            line == "*** (partial stack due to crash)" || line.rfind("*** ", 0) != 0) {
            continue;
        }
        const std::string rest = line.substr(4);
        const std::size_t gap = rest.find("  ");
        if (gap == std::string::npos) {
            frames.push_back({"", rest});
            continue;
        }
        // For "*** a.cpp:12  main()" rest is "a.cpp:12  main()": gap is 8 and function is 10, and
        // wider padding is skipped too.
        const std::size_t function = rest.find_first_not_of(' ', gap);
        frames.push_back(
            {rest.substr(0, gap), function == std::string::npos ? "" : rest.substr(function)});
    }
    return frames;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string resPath(const std::string& relative) {
    return std::string(CVL_RES_DIR) + "/" + relative;
}

InResourceFolder::InResourceFolder() : oldDir_(std::filesystem::current_path().string()) {
    std::filesystem::current_path(resPath(""));
}

InResourceFolder::~InResourceFolder() {
    std::error_code ignored;
    std::filesystem::current_path(oldDir_, ignored);
}

bool waitUntil(const std::function<bool()>& cond, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!cond()) {
        // The condition is tested before the clock, so it gets at least one try even when seconds
        // is 0.
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testsupport
