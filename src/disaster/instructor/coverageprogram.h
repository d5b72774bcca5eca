// The fewest stockpiles that cover every city of a road map, settled once by an
// integer program: one 0/1 variable per city (a stockpile there or not), one row
// per city (its candidates, itself and its neighbours, hold at least one
// stockpile), and the number of stockpiles minimised by GLPK's branch and cut.
//
//   const std::optional<int> fewest = fewestStockpilesByProgram(test.network);
//   if (fewest) { /* count k is feasible exactly when k >= *fewest */ }
#pragma once

#include <optional>
#include <string>

#include "collections/map.h"
#include "collections/set.h"
#include "disaster/solvelimit.h"

// The size of the smallest stockpile set covering every city (key) of `network`,
// or nothing when the program does not apply (a road listed at one end only, or to
// a name that is not a key: the search's own order then decides what covers what)
// or the solver gives no proven optimum within `limit`. A map with no cities needs 0.
std::optional<int> fewestStockpilesByProgram(const Map<std::string, Set<std::string>>& network,
                                             const SolveLimit& limit = {kProgramLimitMs});
