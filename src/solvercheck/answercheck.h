// Checking a solver's answer beyond its yes or no: that a schedule sees every
// patient within the doctors' hours, that a set of stockpiles covers a map, and
// that the states carried win the year at the cost reported. Each returns "" when
// all is well, else one line saying what is wrong.
#pragma once

#include <string>
#include <vector>

#include "collections/map.h"
#include "collections/set.h"
#include "doctors/doctortest.h"
#include "doctors/scheduler.h"
#include "election/electiondata.h"
#include "election/mininfo.h"

// Every fault of `schedule`, one line each, naming the doctor or patient: names
// not in the file, then doctors given more than their free hours (in file order),
// then patients no doctor sees or more doctors see than the file has of that name
// (in file order). Patients are told apart by name, as the schedule knows them: a
// doctor who sees a name that several patients share is charged the least those
// patients could cost them. Empty when the schedule sees everyone in their hours.
//   "Patient Bo is scheduled with two doctors: Doctor Ash and Doctor Lee"
std::vector<std::string> scheduleProblems(const DoctorTest& test, const Schedule& schedule);
// The first of scheduleProblems, or "".
std::string scheduleProblem(const DoctorTest& test, const Schedule& schedule);

// `stockpiles` must hold at most `allowed` cities of the map and cover every city.
std::string coverProblem(const Map<std::string, Set<std::string>>& network, int allowed,
                         const Set<std::string>& stockpiles);

// The states carried must hold a strict majority of the year's electors and cost,
// at half of each state's popular votes plus one, what `result` reports.
std::string carriedProblem(const ElectionData& data, const MinInfo& result);
