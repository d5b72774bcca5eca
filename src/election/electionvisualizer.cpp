#include "election/electionvisualizer.h"

#include <algorithm>
#include <vector>

#include "collections/map.h"
#include "election/stateshapes.h"
#include "election/withcommas.h"
#include "graphics/gcompound.h"
#include "graphics/gpolygon.h"
#include "graphics/gtext.h"
#include "graphics/gwindow.h"
#include "mapwindow/mapwindow.h"
#include "system/error.h"
#include "util/stringutils.h"

namespace {

const std::string kCarriedFill = "#FFCF60";
const std::string kCarriedOutline = "#806030";
const std::string kOtherFill = "#404040";
const std::string kOtherOutline = "#202020";
const std::string kFigureColor = "#FFCF60";
const std::string kFigureFont = "Monospace-BOLD-20";
const double kFigureX = 481;
const double kFigureY[] = {50, 80, 110};
const double kFigureRightMargin = 10;
const std::string kTitlePrefix = "Election of ";
const std::string kBackground = "#000000";
// The state a search is deciding: ringed like the city a disaster search covers.
const std::string kDecidingOutline = "#6090FF";
const double kDecidingOutlineWidth = 3;

// Sets the outline and fill of every part of a state.
void colorState(GCompound* state, const std::string& outline, const std::string& fill) {
    for (int i = 0; i < state->getElementCount(); ++i) {
        auto* polygon = dynamic_cast<GPolygon*>(state->getElement(i));
        if (polygon == nullptr) {
            error("Expected a GPolygon underlying type.");
        }
        polygon->setColor(outline);
        polygon->setFillColor(fill);
    }
}

// Draws a state with its outline `width` pixels wide, leaving the shared shapes'
// widths as they were.
void drawWithOutlineWidth(GWindow* window, GCompound* state, double width) {
    std::vector<double> before;
    for (int i = 0; i < state->getElementCount(); ++i) {
        before.push_back(state->getElement(i)->getLineWidth());
        state->getElement(i)->setLineWidth(width);
    }
    window->draw(state);
    for (int i = 0; i < state->getElementCount(); ++i) {
        state->getElement(i)->setLineWidth(before[i]);
    }
}

// Draws every named state, gold when mapped to true and dark gray otherwise, on a
// freshly cleared window. The colours stay set on the shared shapes.
void colorStates(const Map<std::string, bool>& carried) {
    clearVisualizerWindow();
    GWindow* const window = visualizerWindow();
    for (const std::string& name : carried) {
        const bool isCarried = carried.get(name);
        GCompound* const state = stateShapes().get(name);
        colorState(state, isCarried ? kCarriedOutline : kOtherOutline,
                   isCarried ? kCarriedFill : kOtherFill);
        window->draw(state);
    }
}

void drawFigures(int year, long long totalPopularVotes, long long minimumPopularVotes) {
    GWindow* const window = visualizerWindow();
    const std::string lines[] = {
        "Year: " + integerToString(year),
        "Popular Votes Cast: " + withCommas(totalPopularVotes),
        "Minimum to Win:     " + votesNeededText(minimumPopularVotes),
    };
    GText figures("", 0, 0);
    figures.setColor(kFigureColor);
    figures.setFont(kFigureFont);
    // The lines start mid-window; where the widest would run past the right edge
    // (a nine-digit vote count in a wide font), all three move left together.
    double widest = 0;
    for (const std::string& line : lines) {
        figures.setText(line);
        widest = std::max(widest, figures.getWidth());
    }
    const double x = std::min(kFigureX, window->getCanvasWidth() - kFigureRightMargin - widest);
    for (int i = 0; i < 3; ++i) {
        figures.setText(lines[i]);
        window->draw(&figures, x, kFigureY[i]);
    }
}

}  // namespace

void drawElectionMap(const ElectionData& data, const Vector<State>& carried, int year,
                     long long totalPopularVotes, long long minimumPopularVotes) {
    // The outlines are read and the names checked also with drawing off, so that the
    // program's text is the same either way.
    loadStateShapes();
    Map<std::string, bool> isCarried;
    for (const State& state : data.states) {
        isCarried.put(state.name, false);
    }
    for (const State& state : carried) {
        isCarried.put(state.name, true);
    }
    for (const std::string& name : isCarried) {
        if (!stateShapes().containsKey(name)) {
            error("State not found: " + escapeControlCharacters(name));
        }
    }
    if (!isMapDrawingEnabled()) {
        return;
    }
    // Some fifty states and three lines: drawn in one task on the GUI thread.
    runMapTask([&] {
        colorStates(isCarried);
        showMapWindow(kTitlePrefix + integerToString(year));
        setMapHoverText(nullptr);
        drawFigures(year, totalPopularVotes, minimumPopularVotes);
    });
    repaintMapWindow(integerToString(year));
}

void beginElectionSearchMap(const ElectionData& data) {
    loadStateShapesQuietly();
    if (!isMapDrawingEnabled()) {
        return;
    }
    runMapTask([&] {
        clearVisualizerWindow();
        showMapWindow(kTitlePrefix + integerToString(data.year));
        setMapHoverText(nullptr);
    });
}

void drawElectionSearchStep(const ElectionData& data, const std::vector<int>& carried,
                            int deciding) {
    if (!isMapDrawingEnabled()) {
        return;
    }
    runMapTask([&] {
        GWindow* const window = visualizerWindow();
        // Painted over rather than cleared: the shapes on the window (the search's
        // status line and call panel) stay.
        window->setColor(kBackground);
        window->fillRect(0, 0, window->getWidth(), window->getHeight());
        const Map<std::string, GCompound*>& shapes = stateShapes();
        for (int i = 0; i < data.states.size(); ++i) {
            const std::string& name = data.states[i].name;
            if (i == deciding || !shapes.containsKey(name)) {
                continue;
            }
            const bool isCarried = std::find(carried.begin(), carried.end(), i) != carried.end();
            colorState(shapes.get(name), isCarried ? kCarriedOutline : kOtherOutline,
                       isCarried ? kCarriedFill : kOtherFill);
            window->draw(shapes.get(name));
        }
        // Last, so that no neighbour covers its outline.
        if (deciding >= 0 && deciding < data.states.size() &&
            shapes.containsKey(data.states[deciding].name)) {
            const bool isCarried =
                std::find(carried.begin(), carried.end(), deciding) != carried.end();
            GCompound* const state = shapes.get(data.states[deciding].name);
            colorState(state, kDecidingOutline, isCarried ? kCarriedFill : kOtherFill);
            drawWithOutlineWidth(window, state, kDecidingOutlineWidth);
        }
    });
}
