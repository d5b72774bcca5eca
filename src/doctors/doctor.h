// A doctor of the scheduling problem: a name and the hours the doctor has free.
// Plain value record; names may be empty and hours may be any int.
#pragma once

#include <ostream>
#include <string>

#include "collections/collectionio.h"

struct Doctor {
    std::string name;
    int hoursFree = 0;
};

// {"Dr. Lee", 8}: how a watched call prints a doctor.
inline std::ostream& operator<<(std::ostream& out, const Doctor& doctor) {
    out << "{";
    writeValueText(out, doctor.name);
    return out << ", " << doctor.hoursFree << "}";
}
