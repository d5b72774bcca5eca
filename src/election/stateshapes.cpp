#include "election/stateshapes.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <vector>

#include "datafiles.h"
#include "datalimits.h"
#include "election/mapprojection.h"
#include "fileplace.h"
#include "graphics/gcompound.h"
#include "graphics/gpolygon.h"
#include "system/error.h"
#include "util/stringutils.h"

namespace {

const std::string kShapeFolder = "Elections/Visualizer";
const std::string kShapeFile = "us-borders.txt";

// The shipped file has lines of at most a few tens of characters and at most a few
// hundred outlines to a state.
constexpr std::size_t kMaxLineLength = 10000;
constexpr int kMaxOutlines = 10000;

const std::string kNegativeCount = ": a negative count of outlines: ";
const std::string kVertexForm = ": a vertex should be \"LONGITUDE LATITUDE\", not \"";

// A line without its line end, a CR before the LF included, so that a file saved
// with CR LF line ends reads like one with LF alone.
bool readShapeLine(std::istream& in, std::string& line, int& lineNumber) {
    if (!readLimitedLine(in, line, lineNumber, kMaxLineLength)) {
        return false;
    }
    if (endsWith(line, '\r')) {
        line.pop_back();
    }
    return true;
}

// The shapes and the map that names them. Like the map window they are drawn in,
// they live until the process ends.
struct ShapeStore {
    StateShapeSet shapes;
    bool announced = false;  // the line asking the user to wait has been printed
};

ShapeStore& store() {
    static ShapeStore* const shapes = new ShapeStore;
    return *shapes;
}

template <typename Shape>
Shape* makeOwned(StateShapeSet& shapes) {
    auto shape = std::make_unique<Shape>();
    Shape* raw = shape.get();
    shapes.owned.push_back(std::move(shape));
    return raw;
}

// Reads one outline; false when the file has ended before its header line.
bool readPolygon(std::istream& in, int& lineNumber, GCompound& state, StateShapeSet& shapes) {
    std::string line;
    // The polygon's own header line carries nothing we use.
    if (!readShapeLine(in, line, lineNumber)) {
        return false;
    }
    GPolygon* polygon = makeOwned<GPolygon>(shapes);
    polygon->setFilled(true);
    while (readShapeLine(in, line, lineNumber) && !line.empty()) {
        const Vector<std::string> fields = stringSplit(line, " ");
        if (fields.size() != 2) {
            error("Line " + std::to_string(lineNumber) + kVertexForm +
                  escapeControlCharacters(line) + "\".");
        }
        polygon->addVertex(electionMapX(stringToReal(fields[0])),
                           electionMapY(stringToReal(fields[1])));
    }
    state.add(polygon);
    return true;
}

// Counts the lines read in `lineNumber`, so that a failure can name its line.
void readShapes(std::istream& in, int& lineNumber, StateShapeSet& shapes) {
    std::string name;
    std::string countLine;
    while (readShapeLine(in, name, lineNumber) && readShapeLine(in, countLine, lineNumber)) {
        const int polygons = stringToInteger(countLine);
        if (polygons < 0) {
            error("Line " + std::to_string(lineNumber) + kNegativeCount + std::to_string(polygons) +
                  ".");
        }
        if (polygons > kMaxOutlines) {
            refuseOverLimit(lineNumber, "too many outlines for one state", kMaxOutlines);
        }
        GCompound* state = makeOwned<GCompound>(shapes);
        // The count is only a promise: the outlines end where the file does.
        for (int i = 0; i < polygons; ++i) {
            if (!readPolygon(in, lineNumber, *state, shapes)) {
                error("Line " + std::to_string(lineNumber) + ": the file ends after " +
                      std::to_string(i) + " of the " + std::to_string(polygons) + " outlines of " +
                      escapeControlCharacters(name) + ".");
            }
        }
        shapes.byName.put(name, state);
    }
}

}  // namespace

StateShapeSet::StateShapeSet() = default;
StateShapeSet::~StateShapeSet() = default;

const Map<std::string, GCompound*>& stateShapes() {
    return store().shapes.byName;
}

void readStateShapes(std::istream& in, const std::string& fileName) {
    readStateShapes(in, fileName, store().shapes);
}

void readStateShapes(std::istream& in, const std::string& fileName, StateShapeSet& shapes) {
    int lineNumber = 0;
    try {
        readShapes(in, lineNumber, shapes);
    } catch (const ErrorException& ex) {
        failWithPlace(ex, fileName, placeInFile(fileName, lineNumber));
    }
}

void loadStateShapes() {
    if (!store().announced) {
        std::cout << "Just a moment... loading shape files... " << std::endl;
        store().announced = true;
    }
    loadStateShapesQuietly();
}

void loadStateShapesQuietly() {
    if (!store().shapes.byName.isEmpty()) {
        return;
    }
    std::ifstream in;
    const std::string path = openDataFile(in, kShapeFolder, kShapeFile);
    if (path.empty()) {
        error("Unable to load state shape file.");
    }
    readStateShapes(in, path);
}
