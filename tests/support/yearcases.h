// Random small election years for the self-checks of minimumVotesToWin, checked by
// the answer's own states, with no reference solver: the states carried must be
// the year's, each once, hold a strict majority of the electors and cost exactly
// the votes reported (half of each state's popular votes plus one); and no single
// change makes a cheaper win: leaving out one state carried, or carrying another
// state in its place.
// A case shows (in rapidcheck's report) as the .csv file it is.
#pragma once

#include <iosfwd>
#include <string>

#include <rapidcheck.h>

#include "election/electiondata.h"
#include "election/mininfo.h"

struct YearCase {
    ElectionData data;  // a year of 1 to 8 states and at least 3 electors
};

void showValue(const YearCase& year, std::ostream& out);

rc::Gen<YearCase> smallYears();

// "" when `result` passes the checks above for `data`; else what is wrong.
std::string yearProblem(const ElectionData& data, const MinInfo& result);
