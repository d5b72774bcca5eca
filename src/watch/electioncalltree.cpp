#include "watch/electioncalltree.h"

#include <string>
#include <unordered_map>
#include <vector>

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

std::string stateName(const ElectionData& election, int state) {
    return state >= 0 && state < election.states.size() ? election.states[state].name
                                                        : kUnknownState + std::to_string(state);
}

// A call's state and votes needed, as one memo key.
long long keyOf(int state, int needed) {
    return (static_cast<long long>(state) << 32) ^ static_cast<unsigned>(needed);
}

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
    std::vector<bool> wins;  // per node, whether it can win
    std::unordered_map<long long, std::uint32_t> firstComputed;
    const auto record = [&](std::uint32_t id, bool win) {
        if (wins.size() <= id) {
            wins.resize(id + 1, false);
        }
        wins[id] = win;
        if (!open.empty()) {
            open.back().anyWin = open.back().anyWin || win;
        }
    };
    const auto prefix = [&]() -> std::string {
        if (open.empty()) {
            return "";
        }
        open.back().choiceUsed = true;
        return open.back().choice;
    };
    // A choice followed by no call: the recursion stopped at a base case.
    const auto baseCase = [&] {
        if (open.empty() || open.back().choiceUsed) {
            return;
        }
        const Open& caller = open.back();
        const bool win = caller.neededAfter <= 0;
        const std::uint32_t id = builder.leaf(win ? CallKind::Success : CallKind::Failure,
                                              prefix() + (win ? kWon : kNoStates),
                                              win ? kCanWin : kCannotWin, caller.choiceStep);
        record(id, win);
    };
    for (std::size_t k = 0; k < trace.size(); ++k) {
        const ElectionStep& step = trace.step(k);
        const std::size_t number = before + k + 1;
        if (step.kind != ElectionStep::Kind::Open && step.kind != ElectionStep::Kind::MemoHit) {
            baseCase();
        }
        const std::string call =
            stateName(election, step.state) + " " + std::to_string(step.needed);
        switch (step.kind) {
            case ElectionStep::Kind::Open: {
                const std::uint32_t id = builder.open(prefix() + call, number);
                firstComputed.emplace(keyOf(step.state, step.needed), id);
                open.push_back({});
                break;
            }
            case ElectionStep::Kind::MemoHit: {
                const auto source = firstComputed.find(keyOf(step.state, step.needed));
                const std::uint32_t from = source == firstComputed.end() ? kNoCall : source->second;
                const bool win = from != kNoCall && from < wins.size() && wins[from];
                record(builder.memoHit(prefix() + call, win ? kCanWin : kCannotWin, number, from),
                       win);
                break;
            }
            case ElectionStep::Kind::Skip:
            case ElectionStep::Kind::Carry:
                if (!open.empty()) {
                    Open& caller = open.back();
                    caller.choice = step.kind == ElectionStep::Kind::Carry ? kCarry : kLeave;
                    caller.choiceUsed = false;
                    caller.neededAfter = step.needed;
                    caller.choiceStep = number;
                }
                break;
            case ElectionStep::Kind::Close:
                if (!open.empty()) {
                    const bool win = open.back().anyWin;
                    const std::uint32_t id = builder.innermost();
                    builder.close(win ? CallKind::Success : CallKind::Failure,
                                  win ? kCanWin : kCannotWin, number);
                    open.pop_back();
                    record(id, win);
                }
                break;
        }
    }
    baseCase();
}

corvanecpplib::CallTree electionCallTree(const ElectionTrace& trace, const ElectionData& election) {
    corvanecpplib::CallTreeBuilder builder;
    addElectionCalls(builder, trace, election, 0);
    return builder.finish(trace.size(),
                          trace.truncated() ? recordingStoppedText(trace.size()) : "");
}
