// Writing test cases back out as the text of their files, so that the matching
// loader reads the same case again: a doctors file (".dwo"), a road map (".dst")
// and an election year ("<year>.csv").
//
//     const std::string text = doctorTestText(test);
//     std::istringstream in(text);
//     loadDoctorTest(in);   // the same doctors, patients and answer
//
// A case the format cannot hold (a name with a colon in a doctors file, a city name
// with a digit, a road to a city that is not on the map ...) raises ErrorException
// through `error`, naming what cannot be written; nothing is written half.
#pragma once

#include <string>

#include "collections/vector.h"
#include "disaster/disastertest.h"
#include "doctors/doctortest.h"
#include "election/state.h"

// Doctors, then patients, in vector order, then the answer line.
std::string doctorTestText(const DoctorTest& test);

// One line per city in ascending name order, listing every neighbour of its set,
// then the solution line. Positions are written in the fewest digits that read
// back as the same double, never with an exponent.
std::string disasterTestText(const DisasterTest& test);

// The whole of one year's file: its header line holds the year, the minimum that
// wins with every state, and the minimum that wins with the first ten states only.
struct ElectionYearFile {
    int year = 0;
    Vector<State> states;  // in file order
    long long minimum = 0;
    long long firstTenMinimum = 0;
};

// The header, then one line per state (its second field, which the loader ignores,
// left empty).
std::string electionYearText(const ElectionYearFile& file);
