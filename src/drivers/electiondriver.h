// The election drivers behind the main menu: the report of one solved year (text,
// then the map) and the dialogue that asks for years to solve.
#pragma once

#include "election/electiondata.h"
#include "election/mininfo.h"

// Prints the year's totals, the minimum found (checked against the file's
// reference), the electoral votes earned and the states carried, then draws the map.
void reportElection(const ElectionData& data, const MinInfo& result);

// Asks for election years (1828 to 2016, every fourth) until the user declines
// another; `simplified` keeps only the first ten states of each year.
void runElectionTest(bool simplified);

// Solves and reports every year from the first to the last, waiting for ENTER
// after each.
void viewHistoricalElections();
