#include "election/stateshapes.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <vector>

#include "datafiles.h"
#include "election/mapprojection.h"
#include "graphics/gcompound.h"
#include "graphics/gpolygon.h"
#include "system/error.h"
#include "util/stringutils.h"

namespace {

const std::string kShapeFolder = "Elections/Visualizer";
const std::string kShapeFile = "us-borders.txt";

// The shapes and the map that names them. Like the map window they are drawn in,
// they live until the process ends.
struct ShapeStore {
    Map<std::string, GCompound*> byName;
    std::vector<std::unique_ptr<GObject>> owned;
};

ShapeStore& store() {
    static ShapeStore* const shapes = new ShapeStore;
    return *shapes;
}

template <typename Shape>
Shape* makeOwned() {
    auto shape = std::make_unique<Shape>();
    Shape* raw = shape.get();
    store().owned.push_back(std::move(shape));
    return raw;
}

GPolygon* readPolygon(std::istream& in) {
    GPolygon* polygon = makeOwned<GPolygon>();
    polygon->setFilled(true);
    std::string line;
    std::getline(in, line);  // the polygon's own header line carries nothing we use
    while (std::getline(in, line) && !line.empty()) {
        const Vector<std::string> fields = stringSplit(line, " ");
        polygon->addVertex(electionMapX(stringToReal(fields[0])),
                           electionMapY(stringToReal(fields[1])));
    }
    return polygon;
}

}  // namespace

const Map<std::string, GCompound*>& stateShapes() {
    return store().byName;
}

void readStateShapes(std::istream& in) {
    std::string name;
    std::string countLine;
    while (std::getline(in, name) && std::getline(in, countLine)) {
        const int polygons = stringToInteger(countLine);
        GCompound* state = makeOwned<GCompound>();
        for (int i = 0; i < polygons; ++i) {
            state->add(readPolygon(in));
        }
        store().byName.put(name, state);
    }
}

void loadStateShapes() {
    if (!store().byName.isEmpty()) {
        return;
    }
    std::cout << "Just a moment... loading shape files... " << std::endl;
    std::ifstream in;
    if (openDataFile(in, kShapeFolder, kShapeFile).empty()) {
        error("Unable to load state shape file.");
    }
    readStateShapes(in);
}
