// Test cases written out as the files the program loads (.dwo, .dst, .csv), so
// that a case a self-check made up can be saved, opened in the program and run
// with --test-solvers. Each text loads back into the same case.
#pragma once

#include <string>

#include "collections/map.h"
#include "collections/set.h"
#include "doctors/doctortest.h"
#include "election/electiondata.h"
#include "election/withcommas.h"

// The project's own writers (solvercheck/testfiletext.h) behind a comment: `comment`
// becomes the file's first lines, each after "# ".
std::string doctorFileText(const DoctorTest& test, const std::string& comment);

// Cities are placed around a circle, in name order.
std::string mapFileText(const Map<std::string, Set<std::string>>& network, int solution,
                        const std::string& comment);

// A year's file: its header holds the two minimums given, every state and the
// first ten; a state's second field is the first two letters of its name.
std::string yearFileText(const ElectionData& data, long long minimum, long long minimumOfTen);
