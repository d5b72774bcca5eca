// One generated test case, as the file a student could save and load: its name and
// its text, with the reference answer in it.
#pragma once

#include <string>

struct RandomCase {
    std::string fileName;  // "random-doctors.dwo", "random-map.dst", or "<year>.csv"
    // The file's contents, with the reference answer (the doctors' answer line, the
    // map's solution, the year's header minima) worked out by the program's solvers.
    std::string text;
};
