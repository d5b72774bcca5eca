// The short label drawn on a city of a disaster map: the first three letters of a
// one-word name ("Tucson" -> "Tuc"), or up to three initials of a name of several
// words ("San Luis Obispo" -> "SLO"). Blanks in a row add nothing.
#pragma once

#include <string>

std::string cityLabel(const std::string& name);
