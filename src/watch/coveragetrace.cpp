#include "watch/coveragetrace.h"

#include <algorithm>

#include "watch/steplimit.h"

namespace {

const char* const kCover = "cover ";
const char* const kDepth = ", depth ";
const char* const kCovering = ", covering ";
const char* const kCut = "cut: ";
const char* const kNeeds = "needs at least ";
const char* const kMore = " more ";
const char* const kLeftSuffix = " left";

std::string stockpiles(int count) {
    return countOf(count, "stockpile", "stockpiles");
}

}  // namespace

void CoverageTrace::cityPushed(const std::string& city, int depth, int stockpilesLeft) {
    add(CoverageStep::Kind::Push, indexOf(city), depth, stockpilesLeft);
}

void CoverageTrace::stockpilePlaced(const std::string& city) {
    add(CoverageStep::Kind::Place, indexOf(city));
}

void CoverageTrace::stockpileTakenBack(const std::string& city) {
    add(CoverageStep::Kind::TakeBack, indexOf(city));
}

void CoverageTrace::cityPopped(const std::string& city) {
    add(CoverageStep::Kind::Pop, indexOf(city));
}

void CoverageTrace::branchCut(int needed, int left) {
    add(CoverageStep::Kind::Cut, -1, needed, left);
}

std::size_t CoverageTrace::memoryBytes() const {
    std::size_t bytes = steps_.capacity() * sizeof(CoverageStep);
    for (const std::string& name : names_) {
        bytes += sizeof(std::string) + name.capacity() + sizeof(int);
    }
    return bytes;
}

void CoverageTrace::add(CoverageStep::Kind kind, int city, int first, int second) {
    if (steps_.size() >= limit_) {
        truncated_ = true;
        return;
    }
    steps_.push_back({kind, city, first, second});
}

int CoverageTrace::indexOf(const std::string& city) {
    const auto [at, added] = indexes_.emplace(city, static_cast<int>(names_.size()));
    if (added) {
        names_.push_back(city);
    }
    return at->second;
}

CoveragePicture coverageAfter(const CoverageTrace& trace, std::size_t steps) {
    // Indexes while replaying; names only for the result.
    struct Frame {
        int city;
        int left;
    };
    std::vector<Frame> stack;
    std::vector<int> placed;
    int allowed = 0;
    bool cutLast = false;
    CoverageStep cut;
    steps = std::min(steps, trace.size());
    for (std::size_t k = 0; k < steps; ++k) {
        const CoverageStep& step = trace.step(k);
        cutLast = step.kind == CoverageStep::Kind::Cut;
        switch (step.kind) {
            case CoverageStep::Kind::Push:
                if (k == 0) {
                    allowed = step.second;
                }
                stack.push_back({step.city, step.second});
                break;
            case CoverageStep::Kind::Place:
                placed.push_back(step.city);
                break;
            case CoverageStep::Kind::TakeBack:
                placed.erase(std::find(placed.begin(), placed.end(), step.city));
                break;
            case CoverageStep::Kind::Pop:
                stack.pop_back();
                break;
            case CoverageStep::Kind::Cut:
                cut = step;
                break;
        }
    }
    CoveragePicture picture;
    for (const Frame& frame : stack) {
        picture.stack.push_back({trace.name(frame.city), frame.left});
    }
    for (const int city : placed) {
        picture.stockpiles.push_back(trace.name(city));
    }
    picture.stockpilesLeft = allowed - static_cast<int>(placed.size());
    if (cutLast) {
        picture.cutReason = kNeeds + std::to_string(cut.first) + kMore +
                            (cut.first == 1 ? "stockpile" : "stockpiles") + ", " +
                            std::to_string(cut.second) + kLeftSuffix;
    }
    return picture;
}

std::vector<std::string> coverageCallLines(const CoveragePicture& picture) {
    std::vector<std::string> lines;
    for (auto frame = picture.stack.rbegin(); frame != picture.stack.rend(); ++frame) {
        lines.push_back(kCover + frame->city + ": " + stockpiles(frame->stockpilesLeft) +
                        kLeftSuffix);
    }
    return lines;
}

std::string coverageStatus(const CoverageTrace& trace, const CoveragePicture& picture,
                           std::size_t steps) {
    std::string text =
        stepCountText(std::min(steps, trace.size()), trace.size(), trace.truncated()) + kDepth +
        std::to_string(picture.stack.size());
    if (!picture.stack.empty()) {
        text += kCovering + picture.stack.back().city;
    }
    text += ", " + stockpiles(picture.stockpilesLeft) + kLeftSuffix;
    if (!picture.cutReason.empty()) {
        text += ", " + std::string(kCut) + picture.cutReason;
    }
    return text;
}
