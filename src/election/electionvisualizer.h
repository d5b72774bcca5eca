// Draws one election year in the shared map window: states carried in gold, the
// year's other states dark grey, and the year's figures at the top. The state
// outlines are read once per run from "Elections/Visualizer/us-borders.txt".
//
//     MinInfo best = minimumVotesToWin(data);
//     drawElectionMap(data, best.statesUsed, data.year,
//                     totalPopularVotes(data.states), best.popularVotesNeeded);
//
// The window is titled "Election of <year>" and shown again when it was closed or
// minimised.
// Raises ErrorException when the shape file cannot be read or lacks a state of
// the year ("State not found: <name>").
#pragma once

#include <vector>

#include "collections/vector.h"
#include "election/electiondata.h"
#include "election/state.h"

void drawElectionMap(const ElectionData& data, const Vector<State>& carried, int year,
                     long long totalPopularVotes, long long minimumPopularVotes);

// A search on the year's map, for watching it. beginElectionSearchMap reads the
// outlines and clears the window, titled as for the year; each
// drawElectionSearchStep then paints the states in `carried` (places in the
// year's list) gold, the others dark grey, and the state at place `deciding`
// (-1: none) outlined bright blue, without repainting. States without an outline
// are left out: the year's own drawing reports them. Both draw nothing with
// drawing off.
void beginElectionSearchMap(const ElectionData& data);
void drawElectionSearchStep(const ElectionData& data, const std::vector<int>& carried,
                            int deciding);
