// Draws a disaster map in the shared map window and colours it to show a
// stockpile set: stockpile cities yellow, cities covered by a neighbouring
// stockpile white, uncovered cities dark grey, roads touching a stockpile thick
// and yellow. A stack of cities being covered can be shown in blue.
//
//     DisasterTest map = loadDisasterTest(in);
//     drawDisasterMap(map);                  // every city unmarked
//     markStockpiles(stockpiles, true);      // colour the answer, repaint once
//
// Every name passed in must be a city of the map drawn last. The two consistency
// errors of the covered stack are thrown as std::string on the calling thread.
#pragma once

#include <string>

#include "collections/set.h"
#include "disaster/disastertest.h"

// The name under which pictures of the maps drawn from now on are saved (see
// setMapSaveFolder), normally the map file's name without its suffix, and the
// file's name for the window's title ("Disaster Preparation: utah-counties.dst").
void nameDisasterMap(const std::string& name, const std::string& fileName = "");

// The name set by nameDisasterMap.
std::string disasterMapName();

// Discards the previous drawing and draws `map`, every city unmarked, scaled to
// keep its proportions inside a 60-pixel margin, and shows the window again when it
// was closed or minimised. A map without cities shows "This map has no cities.".
// Pointing at a city names it and its state in the status line under the map:
// "Provo: stockpile", "Provo: covered" (next to a stockpile) or "Provo: uncovered".
void drawDisasterMap(const DisasterTest& map);

// Sets the stockpile mark of every listed city to `value`, empties the covered
// stack, and repaints.
void markStockpiles(const Set<std::string>& cities, bool value);

// Marks or unmarks one city and recolours it and its neighbours.
void setStockpileInCity(const std::string& city, bool stockpile, bool repaint);

// true pushes the city on the covered stack; false takes it off, which must be
// the city on top (else "Error: unexpected city being uncovered: ..." is thrown).
void setTryingToCoverCity(const std::string& city, bool trying, bool repaint);
