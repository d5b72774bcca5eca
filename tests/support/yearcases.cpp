/*
 * Makes random small election years, prints them as year files and checks an answer to one without
 * solving it again. smallYears draws a year, and yearProblem returns at the first rule the answer
 * breaks, going from the states carried to their votes and then to single changes that would win
 * more cheaply. The exhaustive search serves only the printed file; it and the single-change
 * checks share one cost function and count a win as strictly more than half of the electors.
 */
#include "yearcases.h"

#include <ostream>
#include <set>
#include <vector>

#include "casefiles.h"
#include "solvercheck/answercheck.h"

namespace {

constexpr int kYear = 2001;  // not an election year: no shipped file has its name

// The fewest votes that carry a state: the division drops the half, so 7 popular votes cost 4, 8
// cost 5 and 0 still cost 1.
long long cost(const State& state) {
    return state.popularVotes / 2 + 1;
}

// Only to write the file's header: the years printed are small enough to try
// every choice of states.
long long fewestByEveryChoice(const Vector<State>& states, int count) {
    long long electors = 0;
    for (int i = 0; i < count; ++i) {
        electors += states[i].electoralVotes;
    }
    long long best = MinInfo::kImpossible;
    // Each bit of `choice` stands for one state, so 3 states give the choices 0 to 7, and 5
    // (binary 101) carries the first and the third.
    for (unsigned choice = 0; choice < (1u << count); ++choice) {
        long long won = 0;
        long long votes = 0;
        for (int i = 0; i < count; ++i) {
            if ((choice >> i) & 1) {
                won += states[i].electoralVotes;
                votes += cost(states[i]);
            }
        }
        // Doubling avoids a rounded half: with 4 electors, 2 won is a tie and loses (4 > 4 is
        // false), while 3 wins.
        if (2 * won > electors && votes < best) {
            best = votes;
        }
    }
    return best;
}

}  // namespace

void showValue(const YearCase& year, std::ostream& out) {
    const int count = year.data.states.size();
    out << "this year's file (save it as " << kYear
        << ".csv and run recursion-lab-term --test-solvers " << kYear << ".csv):\n"
        << yearFileText(year.data, fewestByEveryChoice(year.data.states, count),
                        fewestByEveryChoice(year.data.states, std::min(count, 10)));
}

rc::Gen<YearCase> smallYears() {
    return rc::gen::exec([] {
        YearCase year;
        year.data.year = kYear;
        // inRange leaves out its upper bound, so this draws 1 to 8 states; below, electors run to
        // 11 and votes to 99.
        const int count = *rc::gen::inRange(1, 9);
        long long electors = 0;
        for (int i = 0; i < count; ++i) {
            State state;
            state.name = "State " + std::string(1, static_cast<char>('A' + i));
            state.electoralVotes = *rc::gen::inRange(0, 12);
            state.popularVotes = *rc::gen::inRange(0, 100);
            electors += state.electoralVotes;
            year.data.states.add(state);
        }
        // The memo has a column per elector: a year needs 3 for its first one.
        if (electors < 3) {
            year.data.states[0].electoralVotes += static_cast<int>(3 - electors);
        }
        return year;
    });
}

std::string yearProblem(const ElectionData& data, const MinInfo& result) {
    if (result.popularVotesNeeded == MinInfo::kImpossible) {
        return "minimumVotesToWin answered impossible, but carrying every state wins";
    }
    std::set<std::string> carried;
    for (const State& state : result.statesUsed) {
        bool ofTheYear = false;
        for (const State& own : data.states) {
            ofTheYear = ofTheYear ||
                        (own.name == state.name && own.electoralVotes == state.electoralVotes &&
                         own.popularVotes == state.popularVotes);
        }
        if (!ofTheYear) {
            return "the states carried include " + state.name + ", which is not this year's";
        }
        if (!carried.insert(state.name).second) {
            return "the states carried list " + state.name + " twice";
        }
    }
    const std::string problem = carriedProblem(data, result);
    if (!problem.empty()) {
        return "minimumVotesToWin answered " + votesText(result.popularVotesNeeded) + ", but " +
               problem;
    }
    long long electors = 0;
    long long won = 0;
    for (const State& state : data.states) {
        electors += state.electoralVotes;
        won += carried.count(state.name) ? state.electoralVotes : 0;
    }
    for (const State& out : data.states) {
        if (carried.count(out.name) == 0) {
            continue;
        }
        // What is left without this state must not win: of 10 electors with 7 won, a carried state
        // of 1 leaves 6, and 12 > 10 means its votes were wasted.
        if (2 * (won - out.electoralVotes) > electors) {
            return "minimumVotesToWin answered " + votesText(result.popularVotesNeeded) +
                   ", but the states carried still win without " + out.name + ", for " +
                   votesText(result.popularVotesNeeded - cost(out)) + " votes";
        }
        // Only a strictly cheaper state counts, so a swap at equal cost passes and ties between
        // answers are accepted.
        for (const State& in : data.states) {
            if (carried.count(in.name) == 0 && cost(in) < cost(out) &&
                2 * (won - out.electoralVotes + in.electoralVotes) > electors) {
                return "minimumVotesToWin answered " + votesText(result.popularVotesNeeded) +
                       ", but carrying " + in.name + " instead of " + out.name +
                       " also wins, for " +
                       votesText(result.popularVotesNeeded - cost(out) + cost(in)) + " votes";
            }
        }
    }
    return "";
}
