/*
 * Stores a coverage search as compact steps and rebuilds from them what the search looked like at
 * a given moment. Each observer call appends one step, with city names replaced by indexes into a
 * shared name list. A picture is made by replaying the steps from the first one, and the text
 * functions turn that picture into call lines and a status line.
 */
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
const char* const kTrying = "trying ";
// A step that cannot be applied: "step 12: a stockpile taken back from Kern that
// was never placed".
const char* const kStepFault = "step ";
const std::string kPlacedWithNoCall = "a stockpile placed with no city being covered, in ";
const std::string kPlacedTwice = "a second stockpile placed at once for ";
const std::string kTakenBack = "a stockpile taken back from ";
const std::string kNeverPlaced = " that was never placed";
const std::string kPoppedEmpty = " popped with no city being covered";
const std::string kPoppedWhile = " popped while ";
const std::string kIsCovered = " is being covered";

std::string stockpiles(int count) {
    return countOf(count, "stockpile", "stockpiles");
}

}  // namespace

void CoverageTrace::cityPushed(const std::string& city, int depth, int stockpilesLeft) {
    log_.add({CoverageStep::Kind::Push, indexOf(city), depth, stockpilesLeft});
}

void CoverageTrace::stockpilePlaced(const std::string& city) {
    log_.add({CoverageStep::Kind::Place, indexOf(city)});
}

void CoverageTrace::stockpileTakenBack(const std::string& city) {
    log_.add({CoverageStep::Kind::TakeBack, indexOf(city)});
}

void CoverageTrace::cityPopped(const std::string& city) {
    log_.add({CoverageStep::Kind::Pop, indexOf(city)});
}

void CoverageTrace::branchCut(int needed, int left) {
    // A cut belongs to no city, so its index is -1 and must not be looked up as a name.
    log_.add({CoverageStep::Kind::Cut, -1, needed, left});
}

std::size_t CoverageTrace::memoryBytes() const {
    std::size_t bytes = log_.memoryBytes();
    for (const std::string& name : names_) {
        bytes += sizeof(std::string) + name.capacity() + sizeof(int);
    }
    return bytes;
}

int CoverageTrace::indexOf(const std::string& city) {
    // A new city gets the current length of the name list as its index, and a known one keeps its
    // own: Kern, Inyo, Kern gives 0, 1, 0. The name must be appended right after, or indexes and
    // names would drift apart.
    const auto [at, added] = indexes_.emplace(city, static_cast<int>(names_.size()));
    if (added) {
        names_.push_back(city);
    }
    return at->second;
}

// Replays into a stack of calls and a list of stockpiles, stopping at the first step that does not
// fit. For example, push Kern with 3 left, place Inyo, push Fresno with 2 left: the stack holds
// Kern, trying Inyo with 2 left, then Fresno with 2 left, and the total is 3 - 1 = 2.
CoveragePicture coverageAfter(const CoverageTrace& trace, std::size_t steps) {
    // Indexes while replaying; names only for the result.
    struct Frame {
        int city;
        int left;
        int trying;  // -1 while no stockpile is placed for it
    };
    std::vector<Frame> stack;
    std::vector<int> placed;
    int allowed = 0;
    bool cutLast = false;
    CoverageStep cut;
    std::string fault;
    // A count past the end gives the picture after the last step.
    steps = std::min(steps, trace.size());
    for (std::size_t k = 0; k < steps && fault.empty(); ++k) {
        const CoverageStep& step = trace.step(k);
        // Setting the fault also ends the loop, through its condition. Each case that reports one
        // leaves the stack and stockpiles untouched.
        const auto misplaced = [&](const std::string& what) {
            fault = kStepFault + std::to_string(k + 1) + ": " + what;
        };
        // Read by the take-back case only. The placement case may reallocate the list, after which
        // this iterator is no longer valid.
        const auto isPlaced = std::find(placed.begin(), placed.end(), step.city);
        switch (step.kind) {
            case CoverageStep::Kind::Push:
                if (k == 0) {
                    // The first call has placed nothing yet, so what it has left is the whole
                    // allowance.
                    allowed = step.second;
                }
                stack.push_back({step.city, step.second, -1});
                break;
            case CoverageStep::Kind::Place:
                // A placement needs an open call that has no stockpile of its own out; the earlier
                // one must be taken back first.
                if (stack.empty()) {
                    misplaced(kPlacedWithNoCall + trace.name(step.city));
                } else if (stack.back().trying >= 0) {
                    misplaced(kPlacedTwice + trace.name(stack.back().city));
                } else {
                    placed.push_back(step.city);
                    stack.back().trying = step.city;
                }
                break;
            case CoverageStep::Kind::TakeBack:
                if (isPlaced == placed.end()) {
                    misplaced(kTakenBack + trace.name(step.city) + kNeverPlaced);
                } else {
                    placed.erase(isPlaced);
                    // The call that placed it is searched for through the whole stack, since it
                    // need not be the innermost.
                    for (Frame& frame : stack) {
                        if (frame.trying == step.city) {
                            frame.trying = -1;
                        }
                    }
                }
                break;
            case CoverageStep::Kind::Pop:
                if (stack.empty()) {
                    misplaced(trace.name(step.city) + kPoppedEmpty);
                } else if (stack.back().city != step.city) {
                    misplaced(trace.name(step.city) + kPoppedWhile + trace.name(stack.back().city) +
                              kIsCovered);
                } else {
                    // The call's stockpile stays in the placed list: a search that succeeds
                    // returns through its calls without taking anything back.
                    stack.pop_back();
                }
                break;
            case CoverageStep::Kind::Cut:
                cut = step;
                break;
        }
        // Recomputed at each step, so a cut's reason disappears as soon as another step follows
        // it.
        cutLast = fault.empty() && step.kind == CoverageStep::Kind::Cut;
    }
    CoveragePicture picture;
    for (const Frame& frame : stack) {
        const bool trying = frame.trying >= 0;
        // The frame keeps the count from before its own placement, so a stockpile being tried
        // takes one off: 3 becomes 2.
        picture.stack.push_back({trace.name(frame.city), frame.left - (trying ? 1 : 0),
                                 trying ? trace.name(frame.trying) : ""});
    }
    for (const int city : placed) {
        picture.stockpiles.push_back(trace.name(city));
    }
    // With no steps replayed, both numbers are 0.
    picture.stockpilesLeft = allowed - static_cast<int>(placed.size());
    if (cutLast) {
        picture.cutReason = coverageCutReason(cut.first, cut.second);
    }
    picture.fault = fault;
    return picture;
}

std::string coverageCutReason(int needed, int left) {
    return kNeeds + std::to_string(needed) + kMore + (needed == 1 ? "stockpile" : "stockpiles") +
           ", " + std::to_string(left) + kLeftSuffix;
}

std::vector<std::string> coverageCallLines(const CoveragePicture& picture) {
    std::vector<std::string> lines;
    // The stack is stored bottom first, so it is read backwards to put the innermost call on top.
    for (auto frame = picture.stack.rbegin(); frame != picture.stack.rend(); ++frame) {
        const std::string trying = frame->trying.empty() ? "" : kTrying + frame->trying + ", ";
        lines.push_back(kCover + frame->city + ": " + trying + stockpiles(frame->stockpilesLeft) +
                        kLeftSuffix);
    }
    return lines;
}

std::string coverageStatus(const CoverageTrace& trace, const CoveragePicture& picture,
                           std::size_t steps) {
    // The same clamp as in the replay, so the step shown agrees with the picture.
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
    if (!picture.fault.empty()) {
        text += ", " + picture.fault;
    }
    return text;
}
