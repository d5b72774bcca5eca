// One state of one election year, as read from its data-file line.
#pragma once

#include <string>

struct State {
    std::string name;        // exactly as written in the file, surrounding blanks kept
    int electoralVotes = 0;  // electors of the state that year
    int popularVotes = 0;    // popular votes cast in the state that year (0: none held)
};
