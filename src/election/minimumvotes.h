// The fewest popular votes that carry a strict majority of the electoral votes,
// where a state's electors go to whoever wins a strict majority of its popular
// votes. Memoized over (first open state, electoral votes still needed).
#pragma once

#include "collections/sparsegrid.h"
#include "collections/vector.h"
#include "election/electiondata.h"
#include "election/minimumvotesobserver.h"
#include "election/mininfo.h"
#include "election/state.h"

// The cheapest win of the year. Raises the memo's bounds error when the states'
// electoral votes total less than 3. With an `observer`, the recursion reports
// its steps to it.
MinInfo minimumVotesToWin(const ElectionData& election);
MinInfo minimumVotesToWin(const ElectionData& election, MinimumVotesObserver* observer);

// The cheapest way to reach `electoralVotesNeeded` with the states from
// `firstState` on. `memo` has one row per state and one column per electoral vote
// of the year; on a tie between carrying and skipping a state, it is skipped.
MinInfo minimumVotesFor(int electoralVotesNeeded, const ElectionData& election, int firstState,
                        SparseGrid<MinInfo>& memo, MinimumVotesObserver* observer = nullptr);

// Summed in 64 bits, so no total wraps whatever the states hold.
long long totalElectoralVotes(const Vector<State>& states);
long long totalPopularVotes(const Vector<State>& states);
