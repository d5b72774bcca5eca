// The call tree of a recorded coverage search: a node per city covered, labelled by
// the stockpile its caller placed and the city ("Inyo>Kern"; the first call by the
// city alone); a cut node where a bound stopped the branch, with the bound's reason;
// a "done" leaf where the last stockpile covered every city. A call returns true when
// the search succeeded through it.
//
//     CallTree tree = coverageCallTree(trace);
#pragma once

#include "watch/calltree.h"
#include "watch/coveragetrace.h"

corvanecpplib::CallTree coverageCallTree(const CoverageTrace& trace);
// Adds the trace's calls to `builder`, their steps counted after `before` steps of
// the replay they are part of.
void addCoverageCalls(corvanecpplib::CallTreeBuilder& builder, const CoverageTrace& trace,
                      std::size_t before);
