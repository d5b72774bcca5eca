// The short label drawn on a city of a disaster map: the first three letters of a
// one-word name ("Tucson" -> "Tuc"), or up to three initials of a name of several
// words ("San Luis Obispo" -> "SLO"). Blanks in a row add nothing.
//
// On one map every label is different: cities whose labels would be the same get
// the shortest beginning of their names, blanks left out, that tells them apart
// ("Bartow" and "Barrow" -> "Bart" and "Barr"), and the whole name when nothing
// shorter does.
#pragma once

#include <string>

#include <vector>
#include "collections/map.h"

std::string cityLabel(const std::string& name);

// The label of each of `names` (all different), unique among them.
Map<std::string, std::string> uniqueCityLabels(const std::vector<std::string>& names);
