// A patient of the scheduling problem: a name and the hours of a doctor's time the
// patient needs. Plain value record; names may be empty and hours may be any int.
#pragma once

#include <string>

struct Patient {
    std::string name;
    int hoursNeeded = 0;
};
