/*
 * Turns the callbacks of the minimum-vote recursion into a flat log of steps, and a prefix of that
 * log back into the chain of calls open at that moment. ElectionTrace only appends; electionAfter
 * replays the log from its first step onto a stack, so a replay can step backwards without undoing
 * anything. The remaining functions read the resulting picture for the carried states, the call
 * lines and the status line.
 */
#include "watch/electiontrace.h"

#include <algorithm>

namespace {

const char* const kDecide = "decide ";
const char* const kTryingCarry = "; trying: carry it";
const char* const kTryingSkip = "; trying: leave it";
const char* const kDeciding = ", deciding ";
const char* const kStepFault = "step ";
const char* const kChoiceWithNoState = "a choice tried with no state being decided";
const char* const kClosedWithNoState = "a decision closed with no state being decided";
const char* const kNoSuchState = "a state opened that no year has, #";
const char* const kUnknownState = "state #";

// electionAfter refuses only negative indexes, so one past the end of the year's list can reach
// this and is written as a number instead of being looked up.
std::string stateName(const ElectionData& election, int state) {
    return state >= 0 && state < election.states.size() ? election.states[state].name
                                                        : kUnknownState + std::to_string(state);
}

std::string electoralVotes(int count) {
    return countOf(count, "electoral vote", "electoral votes") + " needed";
}

}  // namespace

void ElectionTrace::decisionOpened(int stateIndex, const std::string& /*state*/,
                                   int electoralVotesNeeded) {
    log_.add({ElectionStep::Kind::Open, stateIndex, electoralVotesNeeded});
}

void ElectionTrace::choiceTried(bool carry, int electoralVotesNeeded) {
    // The step names no state (-1): electionAfter applies it to the innermost open decision.
    log_.add(
        {carry ? ElectionStep::Kind::Carry : ElectionStep::Kind::Skip, -1, electoralVotesNeeded});
}

void ElectionTrace::memoHit(int stateIndex, const std::string& /*state*/,
                            int electoralVotesNeeded) {
    log_.add({ElectionStep::Kind::MemoHit, stateIndex, electoralVotesNeeded});
}

// Held until decisionClosed, so an answer has to be reported before the close it belongs to.
void ElectionTrace::decisionAnswered(long long popularVotesNeeded) {
    answered_ = popularVotesNeeded;
}

void ElectionTrace::decisionClosed() {
    log_.add({ElectionStep::Kind::Close, -1, 0, answered_});
    // Without this reset, a call that closes with no answer would be logged with the votes of an
    // earlier one.
    answered_ = ElectionStep::kNoVotesReported;
}

ElectionPicture electionAfter(const ElectionTrace& trace, std::size_t steps) {
    ElectionPicture picture;
    steps = std::min(steps, trace.size());
    // The first fault ends the loop, so later steps are not applied to a stack that has lost its
    // place. Fault numbers start at 1: k = 39 is named step 40.
    for (std::size_t k = 0; k < steps && picture.fault.empty(); ++k) {
        const ElectionStep& step = trace.step(k);
        const auto misplaced = [&](const std::string& what) {
            picture.fault = kStepFault + std::to_string(k + 1) + ": " + what;
        };
        switch (step.kind) {
            case ElectionStep::Kind::Open:
                if (step.state < 0) {
                    misplaced(kNoSuchState + std::to_string(step.state));
                } else {
                    picture.stack.push_back({step.state, step.needed, false, false, 0});
                }
                break;
            case ElectionStep::Kind::Skip:
            case ElectionStep::Kind::Carry:
                if (picture.stack.empty()) {
                    misplaced(kChoiceWithNoState);
                } else {
                    // A later choice overwrites the earlier one for the same state: with 121
                    // needed, a leave sets neededAfter to 121, and a carry logged with 103 then
                    // makes carried true and neededAfter 103.
                    picture.stack.back().decided = true;
                    picture.stack.back().carried = step.kind == ElectionStep::Kind::Carry;
                    picture.stack.back().neededAfter = step.needed;
                }
                break;
            case ElectionStep::Kind::MemoHit:
                // A memo hit pushes no frame, so it must not be followed by a Close of its own,
                // which would pop the caller.
                ++picture.memoHits;
                break;
            case ElectionStep::Kind::Close:
                if (picture.stack.empty()) {
                    misplaced(kClosedWithNoState);
                } else {
                    picture.stack.pop_back();
                }
                break;
        }
    }
    // With no call open votesNeeded stays 0, as it does before the first step.
    if (!picture.stack.empty()) {
        const ElectionFrame& top = picture.stack.back();
        picture.votesNeeded = top.decided ? top.neededAfter : top.needed;
    }
    return picture;
}

std::vector<int> carriedStates(const ElectionPicture& picture) {
    std::vector<int> states;
    for (const ElectionFrame& frame : picture.stack) {
        if (frame.decided && frame.carried) {
            states.push_back(frame.state);
        }
    }
    return states;
}

std::vector<std::string> electionCallLines(const ElectionPicture& picture,
                                           const ElectionData& election) {
    std::vector<std::string> lines;
    for (auto frame = picture.stack.rbegin(); frame != picture.stack.rend(); ++frame) {
        std::string line =
            kDecide + stateName(election, frame->state) + ": " + electoralVotes(frame->needed);
        if (frame->decided) {
            line += frame->carried ? kTryingCarry : kTryingSkip;
        }
        lines.push_back(line);
    }
    return lines;
}

std::string electionStatus(const ElectionTrace& trace, const ElectionPicture& picture,
                           const ElectionData& election, std::size_t steps) {
    // Limited to the trace's size as in electionAfter, so the step named is the step pictured.
    std::string text =
        stepCountText(std::min(steps, trace.size()), trace.size(), trace.truncated()) + ", " +
        countOf(picture.memoHits, "memo hit", "memo hits") + ", " +
        electoralVotes(picture.votesNeeded);
    if (!picture.stack.empty()) {
        text += kDeciding + stateName(election, picture.stack.back().state);
    }
    if (!picture.fault.empty()) {
        text += ", " + picture.fault;
    }
    return text;
}
