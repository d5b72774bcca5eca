// The plain search (canCoverRemainingUnpruned) walked choice by choice without
// searching: an oracle that can say whether a candidate lies in some small enough
// cover picks each choice, so only the path to the search's first set is walked.
//
// Why that is the plain search's own set. The plain search covers the first
// uncovered city (in name order) next, trying its candidates in name order, and
// returns the first set that covers everything within the count. A candidate's
// branch holds such a set exactly when some cover of at most `count` cities contains
// every city taken on the way there and the candidate: given one, each later level
// has a candidate of that cover to take for its own first uncovered city (that city
// is uncovered, so the cover's candidate for it is not taken yet), and the branch
// ends within the cover, so within the count. So a walk that takes, at each level,
// the first candidate some such cover holds takes the plain search's path and ends
// on its set.
//
//   walkPlainSearch(index, count, [&](int target, const std::vector<char>& taken) {
//       return firstCandidateInACover(target, taken);  // or -1: give up
//   });
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "collections/set.h"
#include "disaster/instructor/coveragemapindex.h"

// Picks the candidate taken to cover `target`, the first uncovered city: the first of
// its candidates (ascending) that some cover of at most the count holds along with
// every city `taken` (per city, 1 when taken), having recorded it as taken in the
// oracle's own state; or -1 to give up (no such candidate, a limit, a failure).
using ChooseCandidate = std::function<int(int target, const std::vector<char>& taken)>;

// The plain search's set for `count`, each choice made by `choose`; nothing when it
// gives up, or takes more than `count` cities (its yes was wrong).
std::optional<Set<std::string>> walkPlainSearch(const CoverageMapIndex& index, int count,
                                                const ChooseCandidate& choose);
