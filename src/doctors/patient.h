// A patient of the scheduling problem: a name and the hours of a doctor's time the
// patient needs. Plain value record; names may be empty and hours may be any int.
#pragma once

#include <ostream>
#include <string>

#include "collections/collectionio.h"

struct Patient {
    std::string name;
    int hoursNeeded = 0;
};

// {"Ann", 3}: how a watched call prints a patient.
inline std::ostream& operator<<(std::ostream& out, const Patient& patient) {
    out << "{";
    writeValueText(out, patient.name);
    return out << ", " << patient.hoursNeeded << "}";
}
