// The call tree of a recorded minimum-vote recursion: a node per state decided with
// the votes still needed ("Ohio 121"), below its caller's choice for the state
// before ("carry>Ohio 103", "leave>Ohio 121"); a memo hit links to the call that first
// computed the same state and votes; the calls the recursion ends at are leaves:
// "carry>won" once no more votes are needed, "leave>no states" when the states ran
// out. A call succeeds when some way to win is below it; its result is the popular
// votes it returned ("8 votes", "cannot win"), or, when the search
// did not report them, "can win" or "cannot win".
//
//     CallTree tree = electionCallTree(trace, year);
#pragma once

#include "election/electiondata.h"
#include "watch/calltree.h"
#include "watch/electiontrace.h"

corvanecpplib::CallTree electionCallTree(const ElectionTrace& trace, const ElectionData& election);
// Adds the trace's calls to `builder`, their steps counted after `before` steps of
// the replay they are part of.
void addElectionCalls(corvanecpplib::CallTreeBuilder& builder, const ElectionTrace& trace,
                      const ElectionData& election, std::size_t before);
