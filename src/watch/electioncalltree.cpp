/*
 * Converts an election trace into call tree nodes in a single pass over the steps. A stack mirrors
 * the calls that are open, and each entry remembers the latest choice until the next step shows
 * whether a call followed it. If none did, a leaf is added for the base case the recursion stopped
 * at. Results are kept per node, so that they can flow up to the caller and be looked up again for
 * memo hits.
 */
#include "watch/electioncalltree.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "election/mininfo.h"
#include "watch/steplimit.h"

namespace {

using corvanecpplib::CallKind;
using corvanecpplib::kNoCall;

const char* const kCarry = "carry>";
const char* const kLeave = "leave>";
const char* const kWon = "won";
const char* const kNoStates = "no states";
const char* const kCanWin = "can win";
const char* const kCannotWin = "cannot win";
const char* const kUnknownState = "state #";
const char* const kVote = "vote";
const char* const kVotes = "votes";

std::string stateName(const ElectionData& election, int state) {
    // An index outside the election's states gives a label such as "state #7" instead of an
    // out-of-range read.
    return state >= 0 && state < election.states.size() ? election.states[state].name
                                                        : kUnknownState + std::to_string(state);
}

// A call's state and votes needed, as one memo key.
long long keyOf(int state, int needed) {
    // The state fills the upper 32 bits and the votes the lower: state 1 with 5 needed gives
    // 4294967301. The unsigned cast matters for negative votes, which would otherwise spread their
    // sign bits over the state.
    return (static_cast<long long>(state) << 32) ^ static_cast<unsigned>(needed);
}

// A call's result: the popular votes it returned when the search reported them,
// else whether it can win.
std::string resultText(bool win, long long votes) {
    if (votes == ElectionStep::kNoVotesReported) {
        return win ? kCanWin : kCannotWin;
    }
    return votes == MinInfo::kImpossible ? kCannotWin : countOf(votes, kVote, kVotes);
}

bool votesReported(const ElectionTrace& trace) {
    // One close with a vote count is enough to treat the whole trace as reporting votes.
    for (std::size_t k = 0; k < trace.size(); ++k) {
        if (trace.step(k).kind == ElectionStep::Kind::Close &&
            trace.step(k).votes != ElectionStep::kNoVotesReported) {
            return true;
        }
    }
    return false;
}

// A call not yet closed. The choice counts as used at first, so that a call which closes before
// choosing anything gets no leaf.
struct Open {
    bool anyWin = false;
    std::string choice;  // the choice tried now, as a label prefix
    bool choiceUsed = true;
    int neededAfter = 0;
    std::size_t choiceStep = 0;
};

}  // namespace

void addElectionCalls(corvanecpplib::CallTreeBuilder& builder, const ElectionTrace& trace,
                      const ElectionData& election, std::size_t before) {
    std::vector<Open> open;
    std::vector<bool> wins;        // per node, whether it can win
    std::vector<long long> votes;  // per node, the popular votes it returned
    std::unordered_map<long long, std::uint32_t> firstComputed;
    // The calls the recursion ends at return 0 votes (won) or cannot win, when the
    // search reports the votes of the others.
    const long long wonVotes = votesReported(trace) ? 0 : ElectionStep::kNoVotesReported;
    const auto record = [&](std::uint32_t id, bool win, long long returned) {
        // A call is recorded when it closes, after the calls inside it, so the vectors grow to fit
        // the id at hand.
        if (wins.size() <= id) {
            wins.resize(id + 1, false);
            votes.resize(id + 1, ElectionStep::kNoVotesReported);
        }
        wins[id] = win;
        votes[id] = returned;
        if (!open.empty()) {
            // A call can win as soon as one of the calls under it can.
            open.back().anyWin = open.back().anyWin || win;
        }
    };
    const auto prefix = [&]() -> std::string {
        if (open.empty()) {
            return "";
        }
        // Taking the label marks the choice as used, which keeps the base case check from adding a
        // leaf for it as well.
        open.back().choiceUsed = true;
        return open.back().choice;
    };
    // A choice followed by no call: the recursion stopped at a base case.
    const auto baseCase = [&] {
        if (open.empty() || open.back().choiceUsed) {
            return;
        }
        const Open& caller = open.back();
        // The votes still needed after the choice decide the leaf: -2 gives a win, 3 means that
        // the states ran out first.
        const bool win = caller.neededAfter <= 0;
        const long long returned =
            wonVotes == ElectionStep::kNoVotesReported || win ? wonVotes : MinInfo::kImpossible;
        const std::uint32_t id = builder.leaf(win ? CallKind::Success : CallKind::Failure,
                                              prefix() + (win ? kWon : kNoStates),
                                              resultText(win, returned), caller.choiceStep);
        record(id, win, returned);
    };
    for (std::size_t k = 0; k < trace.size(); ++k) {
        const ElectionStep& step = trace.step(k);
        const std::size_t number = before + k + 1;
        // An open or a memo hit takes the pending choice for its own label. Any other step shows
        // that the choice led to no call.
        if (step.kind != ElectionStep::Kind::Open && step.kind != ElectionStep::Kind::MemoHit) {
            baseCase();
        }
        const std::string call =
            stateName(election, step.state) + " " + std::to_string(step.needed);
        switch (step.kind) {
            case ElectionStep::Kind::Open: {
                // The label must be built before the new entry is pushed, because it reads the
                // caller's choice from the top of the stack.
                const std::uint32_t id = builder.open(prefix() + call, number);
                // An existing entry is kept, so later memo hits point to the first call with the
                // same state and votes.
                firstComputed.emplace(keyOf(step.state, step.needed), id);
                open.push_back({});
                break;
            }
            case ElectionStep::Kind::MemoHit: {
                const auto source = firstComputed.find(keyOf(step.state, step.needed));
                const std::uint32_t from = source == firstComputed.end() ? kNoCall : source->second;
                // The size check prevents reading past the results when the source has none stored
                // yet.
                const bool known = from != kNoCall && from < wins.size();
                const bool win = known && wins[from];
                const long long returned = known ? votes[from] : ElectionStep::kNoVotesReported;
                record(builder.memoHit(prefix() + call, resultText(win, returned), number, from),
                       win, returned);
                break;
            }
            case ElectionStep::Kind::Skip:
            case ElectionStep::Kind::Carry:
                if (!open.empty()) {
                    Open& caller = open.back();
                    caller.choice = step.kind == ElectionStep::Kind::Carry ? kCarry : kLeave;
                    caller.choiceUsed = false;
                    // The choice step carries the votes needed after the choice, not before it.
                    caller.neededAfter = step.needed;
                    caller.choiceStep = number;
                }
                break;
            case ElectionStep::Kind::Close:
                if (!open.empty()) {
                    const bool win = open.back().anyWin;
                    // Read before closing, while this call is still the innermost.
                    const std::uint32_t id = builder.innermost();
                    builder.close(win ? CallKind::Success : CallKind::Failure,
                                  resultText(win, step.votes), number);
                    // Popped before recording, so that the result counts towards the caller and
                    // not the call itself.
                    open.pop_back();
                    record(id, win, step.votes);
                }
                break;
        }
    }
    // A choice in the very last step has no later step to trigger this check.
    baseCase();
}

corvanecpplib::CallTree electionCallTree(const ElectionTrace& trace, const ElectionData& election) {
    corvanecpplib::CallTreeBuilder builder;
    addElectionCalls(builder, trace, election, 0);
    return builder.finish(trace.size(),
                          trace.truncated() ? recordingStoppedText(trace.size()) : "");
}
