// Checking a solver's answer beyond its yes or no: that a schedule sees every
// patient within the doctors' hours, that a set of stockpiles covers a map, and
// that the states carried win the year at the cost reported. Each returns "" when
// all is well, else one line saying what is wrong.
#pragma once

#include <string>

#include "collections/map.h"
#include "collections/set.h"
#include "doctors/doctortest.h"
#include "doctors/scheduler.h"
#include "election/electiondata.h"
#include "election/mininfo.h"

// Patients are told apart by name, as the schedule knows them.
std::string scheduleProblem(const DoctorTest& test, const Schedule& schedule);

// `stockpiles` must hold at most `allowed` cities of the map and cover every city.
std::string coverProblem(const Map<std::string, Set<std::string>>& network, int allowed,
                         const Set<std::string>& stockpiles);

// The states carried must hold a strict majority of the year's electors and cost,
// at half of each state's popular votes plus one, what `result` reports.
std::string carriedProblem(const ElectionData& data, const MinInfo& result);
