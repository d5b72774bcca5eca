// The outlines of the states for the election map, read from the shape file
// "us-borders.txt" (folder "Elections/Visualizer") once per run and kept until the
// process ends: one GCompound per state name, holding one filled GPolygon per part
// of the state, its vertices already projected to map-window pixels.
//
//     loadStateShapes();                          // reads the file the first time
//     GCompound* texas = stateShapes().get("Texas");
//
// The file: a name line (taken whole but for a CR before its LF), a polygon-count line, then per
// polygon one line that is skipped and "longitude latitude" lines up to an empty line or the end of
// the file; the next state follows directly.
#pragma once

#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "collections/map.h"

class GCompound;
class GObject;

// States by name and the shapes that make them up, owned here.
struct StateShapeSet {
    StateShapeSet();
    ~StateShapeSet();
    StateShapeSet(const StateShapeSet&) = delete;
    StateShapeSet& operator=(const StateShapeSet&) = delete;

    Map<std::string, GCompound*> byName;
    std::vector<std::unique_ptr<GObject>> owned;
};

// Every state read so far, by name; pointers stay valid until the process ends.
const Map<std::string, GCompound*>& stateShapes();

// Reads the shape file unless states are loaded already, after telling the user
// to wait. Raises "Unable to load state shape file." when it opens nowhere, and
// the conversion message or a message naming the line for a malformed line, with a
// line naming the file and the line; states read before the failure are kept.
void loadStateShapes();

// The same without the line, which the next loadStateShapes prints instead: a watched
// search draws the map before its report, and its text stays that of an unwatched run.
void loadStateShapesQuietly();

// Adds every state of an open shape file (a repeated name replaces the earlier one).
// Lines may end in CR LF. Given the file's name, an error's message ends with a
// line naming the file and the line.
void readStateShapes(std::istream& in, const std::string& fileName = "");
// The same into a set of the caller's, which owns what is read (the process's own set
// lives until it ends; a set of one's own is freed with it).
void readStateShapes(std::istream& in, const std::string& fileName, StateShapeSet& shapes);
