// A doctor of the scheduling problem: a name and the hours the doctor has free.
// Plain value record; names may be empty and hours may be any int.
#pragma once

#include <string>

struct Doctor {
    std::string name;
    int hoursFree = 0;
};
