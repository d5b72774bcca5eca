// Loading one election year from its data file, "Elections/Data/<year>.csv".
// A load either returns a complete record or raises ErrorException; the simplified
// form keeps only the first ten states and the header's reference for those ten.
#pragma once

#include <istream>
#include <string>

#include "collections/vector.h"
#include "election/state.h"

struct ElectionData {
    Vector<State> states;           // in file order
    long long expectedMinimum = 0;  // reference answer from the header line
    int year = 0;                   // the year that was asked for
};

// Looks for the year's file beside the executable, then relative to the working
// directory, then under its bare name, and parses the first that opens.
ElectionData loadElectionData(int year, bool simplified);

// Parses an already opened data file; the year must match the header's first field.
// Given the file's name, an error's message ends with a line naming the file and line.
ElectionData parseElectionData(std::istream& in, int year, bool simplified,
                               const std::string& fileName = "");
