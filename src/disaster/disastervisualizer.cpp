#include "disaster/disastervisualizer.h"

#include <memory>
#include <vector>

#include "collections/hashmap.h"
#include "collections/stack.h"
#include "disaster/citylabel.h"
#include "disaster/mapscaling.h"
#include "graphics/gcanvas.h"
#include "graphics/gcompound.h"
#include "graphics/gline.h"
#include "graphics/goval.h"
#include "graphics/gtext.h"
#include "graphics/gwindow.h"
#include "mapwindow/mapwindow.h"
#include "system/gthread.h"

namespace {

const std::string kUnmarked = "#404040";       // ring and disc at first; uncovered disc
const std::string kPlainRoad = "#808080";      // a road that touches no stockpile
const std::string kDimLabel = "#a0a0a0";       // label of an uncovered city
const std::string kDarkLabel = "#000000";      // label on a yellow or white disc
const std::string kStockpile = "#FFCF60";      // stockpile disc; road touching a stockpile
const std::string kCovered = "#FFFFFF";        // disc of a city next to a stockpile
const std::string kCoveringTop = "#6090FF";    // ring of the city on top of the covered stack
const std::string kCoveringBelow = "#263966";  // ring of a city lower on the covered stack
const std::string kLabelFont = "Monospace-12";
const double kRingDiameter = 60;
const double kDiscDiameter = 40;
const double kPlainRoadWidth = 1;
const double kStockpileRoadWidth = 3;
const std::string kTitle = "Disaster Preparation";
const std::string kNoCities = "This map has no cities.";
const std::string kStockpileState = "stockpile";
const std::string kCoveredState = "covered";
const std::string kUncoveredState = "uncovered";
// A map drawn with at least this many shapes (three per city, one per road) is
// painted with hard edges: smoothing the edges of tens of thousands of overlapping
// shapes costs seconds and shows nothing. The largest map shipped, 159 counties
// and 416 roads, has 893 shapes and is painted smooth.
const int kHardEdgedShapes = 4000;
// Past these counts a map is drawn coarsely, so that its drawing takes memory in
// proportion to its file: past kMaxDrawnRoads the roads are left out (each line
// costs a few hundred bytes, a road in the file as little as three), and past
// kMaxDrawnCities the cities as well. A note on the map names the limit.
const int kMaxDrawnRoads = 100000;
const int kMaxDrawnCities = 20000;
const std::string kRoadsNotDrawn = "Roads not drawn: this map has more than 100,000 roads.";
const std::string kCitiesNotDrawn = "Not drawn: this map has more than 20,000 cities.";

struct GCity {
    GOval* ring = nullptr;
    GOval* disc = nullptr;
    GText* label = nullptr;
    GPoint centre;                // in window pixels
    int index = 0;                // place in the list of names
    std::vector<int> roads;       // indexes into the road list, of roads from or to here
    int stockpileNeighbours = 0;  // roads whose other end holds a stockpile
    bool isStockpile = false;
    bool isBeingCovered = false;
};

// Kept for every road, drawn or not, as the covered colour of a city depends on
// its neighbours: eight bytes a road, and four more at each end.
struct GRoad {
    int from = 0;  // indexes into the list of names
    int to = 0;
};

// What the map drawn last looks like. The shapes are owned here and live while
// they are on the window; the covered stack outlives a new drawing.
struct Visualizer {
    HashMap<std::string, GCity> cities;
    std::vector<std::string> names;  // of the cities, by index
    std::vector<GRoad> roads;
    std::vector<GLine*> lines;  // lines[i] draws roads[i]; empty when the roads are not drawn
    Stack<std::string> covered;
    MapScaling scaling;
    std::string pictureName = "disaster-map";  // file name of saved pictures
    std::string title = kTitle;                // the window's title while it shows the map
    std::vector<std::unique_ptr<GObject>> shapes;
};

// Touched only by tasks on the GUI thread (see runMapTask), apart from the
// picture name. Like the map window, it lives until the process ends.
Visualizer& visualizer() {
    static Visualizer* const state = new Visualizer;
    return *state;
}

const std::string& mapPictureName() {
    return visualizer().pictureName;
}

template <typename Shape, typename... Args>
Shape* makeShape(Args&&... args) {
    auto shape = std::make_unique<Shape>(std::forward<Args>(args)...);
    Shape* raw = shape.get();
    visualizer().shapes.push_back(std::move(shape));
    return raw;
}

const std::string& otherEnd(const GRoad& road, const std::string& city) {
    const std::vector<std::string>& names = visualizer().names;
    return names[road.from] == city ? names[road.to] : names[road.from];
}

bool isStockpile(const std::string& city) {
    Visualizer& v = visualizer();
    return v.cities.containsKey(city) && v.cities[city].isStockpile;
}

void paint(GOval* oval, const std::string& color) {
    oval->setColor(color);
    oval->setFillColor(color);
}

void recolorRoad(int index) {
    Visualizer& v = visualizer();
    if (v.lines.empty()) {
        return;
    }
    const GRoad& road = v.roads[index];
    const bool touches = isStockpile(v.names[road.from]) || isStockpile(v.names[road.to]);
    v.lines[index]->setColor(touches ? kStockpile : kPlainRoad);
    v.lines[index]->setLineWidth(touches ? kStockpileRoadWidth : kPlainRoadWidth);
}

// The disc, label and ring of one city; its roads are left as they are. Costs the
// same whatever the number of roads at the city.
void recolorCity(const std::string& name) {
    Visualizer& v = visualizer();
    if (!v.cities.containsKey(name)) {
        return;
    }
    const GCity& city = v.cities[name];
    if (city.isStockpile || city.isBeingCovered) {
        // A chosen city is drawn above its neighbours, so that no ring or label
        // of theirs hides its colour.
        for (GObject* shape : {static_cast<GObject*>(city.ring), static_cast<GObject*>(city.disc),
                               static_cast<GObject*>(city.label)}) {
            if (shape != nullptr && shape->getParent() != nullptr) {
                shape->getParent()->sendToFront(shape);
            }
        }
    }
    if (city.isStockpile) {
        paint(city.disc, kStockpile);
        city.label->setColor(kDarkLabel);
    } else if (city.stockpileNeighbours > 0) {
        paint(city.disc, kCovered);
        city.label->setColor(kDarkLabel);
    } else {
        paint(city.disc, kUnmarked);
        city.label->setColor(kDimLabel);
    }
    if (!city.isBeingCovered) {
        paint(city.ring, kUnmarked);
        return;
    }
    if (v.covered.isEmpty()) {
        throw std::string("Trying to color covered city (" + name +
                          ") that is not in covered stack");
    }
    paint(city.ring, v.covered.peek() == name ? kCoveringTop : kCoveringBelow);
}

// Sets a city's stockpile mark and recolours what it changes: the city, its roads
// and the cities at their other ends. Linear in the roads at this city only.
// False when the picture stays as it was: the mark was already so, and the city,
// neither stockpile nor on the covered stack, kept its place among the shapes.
bool changeStockpile(const std::string& name, bool stockpile) {
    Visualizer& v = visualizer();
    if (!v.cities.containsKey(name)) {
        return false;
    }
    GCity& city = v.cities[name];
    const bool changed = city.isStockpile != stockpile;
    if (changed) {
        // The marks are all set before any colour, which can throw.
        city.isStockpile = stockpile;
        for (int index : city.roads) {
            recolorRoad(index);
            v.cities[otherEnd(v.roads[index], name)].stockpileNeighbours += stockpile ? 1 : -1;
        }
    }
    recolorCity(name);
    if (changed) {
        for (int index : city.roads) {
            const std::string& other = otherEnd(v.roads[index], name);
            if (other != name) {
                recolorCity(other);
            }
        }
    }
    return changed || city.isStockpile || city.isBeingCovered;
}

// "Salt Lake: stockpile" for the city whose ring holds the point (the one whose
// centre is nearest when rings overlap), "" away from every city.
std::string describeCityAt(double x, double y) {
    Visualizer& v = visualizer();
    const double reach = kRingDiameter / 2;
    std::string found;
    double nearest = reach * reach;
    for (const std::string& name : v.cities) {
        const GPoint& c = v.cities[name].centre;
        const double dx = c.getX() - x;
        const double dy = c.getY() - y;
        const double distance = dx * dx + dy * dy;
        if (distance <= nearest) {
            nearest = distance;
            found = name;
        }
    }
    if (found.empty()) {
        return "";
    }
    const GCity& city = v.cities[found];
    const std::string& state = city.isStockpile               ? kStockpileState
                               : city.stockpileNeighbours > 0 ? kCoveredState
                                                              : kUncoveredState;
    return found + ": " + state;
}

GText* makeNote(const std::string& text) {
    GText* note = makeShape<GText>(text, 0, 0);
    note->setColor(kCovered);
    note->setFont(kLabelFont);
    return note;
}

void drawCentredNote(GWindow* window, const std::string& text) {
    GText* note = makeNote(text);
    window->add(note, (window->getCanvasWidth() - note->getWidth()) / 2,
                window->getCanvasHeight() / 2);
}

// Above the map, in the top margin, where no city is drawn.
void drawTopNote(GWindow* window, const std::string& text) {
    GText* note = makeNote(text);
    window->add(note, (window->getCanvasWidth() - note->getWidth()) / 2, note->getFontAscent() + 4);
}

// Takes every shape off the window before the shapes are freed.
void discardDrawing() {
    Visualizer& v = visualizer();
    clearVisualizerWindow();
    v.cities.clear();
    v.names.clear();
    v.roads.clear();
    v.roads.shrink_to_fit();
    v.lines.clear();
    v.lines.shrink_to_fit();
    v.shapes.clear();
    v.scaling = MapScaling();
}

// Gives every city of the map its index, in the network's order.
void indexCities(const DisasterTest& map) {
    Visualizer& v = visualizer();
    for (const std::string& name : map.network) {
        GCity& city = v.cities[name];
        city.index = static_cast<int>(v.names.size());
        city.roads.reserve(static_cast<std::size_t>(map.network.find(name)->size()));
        v.names.push_back(name);
    }
}

// Records every road, and draws it when `drawn`. Every road is listed at both of
// its ends; it is taken once, from the end that comes first.
void drawRoads(const DisasterTest& map, int roadCount, bool drawn) {
    Visualizer& v = visualizer();
    GWindow* const window = visualizerWindow();
    v.roads.reserve(static_cast<std::size_t>(roadCount));
    if (drawn) {
        v.lines.reserve(static_cast<std::size_t>(roadCount));
    }
    for (const std::string& from : map.network) {
        GCity& fromCity = v.cities[from];
        for (const std::string& to : *map.network.find(from)) {
            if (to < from || !v.cities.containsKey(to)) {
                continue;
            }
            GCity& toCity = v.cities[to];
            if (drawn) {
                GLine* line =
                    makeShape<GLine>(v.scaling.toWindowPoint(*map.cityLocations.find(from)),
                                     v.scaling.toWindowPoint(*map.cityLocations.find(to)));
                line->setColor(kPlainRoad);
                window->add(line);
                v.lines.push_back(line);
            }
            v.roads.push_back(GRoad{fromCity.index, toCity.index});
            const int index = static_cast<int>(v.roads.size()) - 1;
            fromCity.roads.push_back(index);
            if (to != from) {
                toCity.roads.push_back(index);
            }
        }
    }
}

// The roads of the map: listed at both ends, once for a road from a city to itself.
int roadCount(const DisasterTest& map) {
    long long ends = 0;
    int loops = 0;
    for (const std::string& city : map.network) {
        const Set<std::string>& neighbours = *map.network.find(city);
        ends += neighbours.size();
        loops += neighbours.contains(city) ? 1 : 0;
    }
    return static_cast<int>((ends + loops) / 2);
}

GOval* makeCircle(const GPoint& centre, double diameter) {
    GOval* oval = makeShape<GOval>(centre.getX() - diameter / 2, centre.getY() - diameter / 2,
                                   diameter, diameter);
    oval->setFilled(true);
    paint(oval, kUnmarked);
    return oval;
}

}  // namespace

void nameDisasterMap(const std::string& name, const std::string& fileName) {
    visualizer().pictureName = name;
    visualizer().title = fileName.empty() ? kTitle : kTitle + ": " + fileName;
}

std::string disasterMapName() {
    return mapPictureName();
}

void drawDisasterMap(const DisasterTest& map) {
    if (!isMapDrawingEnabled()) {
        return;
    }
    // The window is made and shown (on first use) before any shape is on it, so
    // that the first painting that showing it brings about is of an empty window.
    visualizerWindow();
    // Hundreds of shapes: made and added in one task on the GUI thread.
    runMapTask([&map] {
        Visualizer& v = visualizer();
        GWindow* const window = visualizerWindow();
        discardDrawing();
        showMapWindow(v.title);
        setMapHoverText(describeCityAt);
        if (map.network.isEmpty()) {
            drawCentredNote(window, kNoCities);
            return;
        }
        if (map.network.size() > kMaxDrawnCities) {
            drawCentredNote(window, kCitiesNotDrawn);
            return;
        }
        const int roads = roadCount(map);
        const bool roadsDrawn = roads <= kMaxDrawnRoads;
        const int shapes = 3 * map.network.size() + (roadsDrawn ? roads : 0);
        window->getCanvas()->setShapesAntiAliased(shapes < kHardEdgedShapes);
        v.scaling =
            MapScaling::fit(map.cityLocations, window->getCanvasWidth(), window->getCanvasHeight());
        indexCities(map);
        drawRoads(map, roads, roadsDrawn);
        for (const std::string& name : map.network) {
            const GPoint p = v.scaling.toWindowPoint(map.cityLocations.get(name));
            GCity& city = v.cities[name];
            city.centre = p;
            city.ring = makeCircle(p, kRingDiameter);
            city.disc = makeCircle(p, kDiscDiameter);
            window->add(city.ring);
            window->add(city.disc);
            city.isStockpile = false;
            city.isBeingCovered = false;
        }
        const Map<std::string, std::string> labels = uniqueCityLabels(v.names);
        for (const std::string& name : map.network) {
            const GPoint p = v.scaling.toWindowPoint(map.cityLocations.get(name));
            GText* label = makeShape<GText>(*labels.find(name), 0, 0, kLabelFont);
            label->setColor(kDimLabel);
            window->add(label, p.getX() - label->getWidth() / 2,
                        p.getY() + label->getFontAscent() / 2);
            v.cities[name].label = label;
        }
        if (!roadsDrawn) {
            drawTopNote(window, kRoadsNotDrawn);
        }
    });
    repaintMapWindow(mapPictureName());
}

void markStockpiles(const Set<std::string>& cities, bool value) {
    if (!isMapDrawingEnabled()) {
        return;
    }
    bool changed = false;
    runMapTask([&cities, value, &changed] {
        for (const std::string& city : cities) {
            changed = changeStockpile(city, value) || changed;
        }
        Visualizer& v = visualizer();
        while (!v.covered.isEmpty()) {
            changed = true;
            const std::string top = v.covered.peek();  // a copy: taking it off frees the original
            setTryingToCoverCity(top, false, false);
        }
    });
    // Clearing the marks of a map just drawn changes nothing on it: painting it
    // again would cost as much as the drawing.
    if (changed) {
        repaintMapWindow(mapPictureName());
    } else {
        saveMapWindowPicture(mapPictureName());
    }
}

void setStockpileInCity(const std::string& name, bool stockpile, bool repaint) {
    if (!isMapDrawingEnabled()) {
        return;
    }
    runMapTask([&] { changeStockpile(name, stockpile); });
    if (repaint) {
        repaintMapWindow(mapPictureName());
    }
}

void setTryingToCoverCity(const std::string& name, bool trying, bool repaint) {
    if (!isMapDrawingEnabled()) {
        return;
    }
    runMapTask([&] {
        Visualizer& v = visualizer();
        if (v.cities.containsKey(name)) {
            v.cities[name].isBeingCovered = trying;
        }
        if (trying) {
            if (v.covered.isEmpty()) {
                v.covered.push(name);
                recolorCity(name);
            } else {
                const std::string formerTop = v.covered.peek();
                v.covered.push(name);
                recolorCity(formerTop);
                recolorCity(name);
            }
        } else if (!v.covered.isEmpty()) {
            const std::string popped = v.covered.pop();
            if (popped != name) {
                throw std::string("Error: unexpected city being uncovered: " + name +
                                  ", expected (" + popped + ")");
            }
            recolorCity(name);
            if (!v.covered.isEmpty()) {
                recolorCity(v.covered.peek());
            }
        }
    });
    if (repaint) {
        repaintMapWindow(mapPictureName());
    }
}
