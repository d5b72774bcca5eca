#include "election/electionvisualizer.h"

#include "collections/map.h"
#include "disaster/visualizerwindow.h"
#include "election/stateshapes.h"
#include "election/withcommas.h"
#include "graphics/gcompound.h"
#include "graphics/gpolygon.h"
#include "graphics/gtext.h"
#include "graphics/gwindow.h"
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

// Draws every named state, gold when mapped to true and dark gray otherwise, on a
// freshly cleared window. The colours stay set on the shared shapes.
void colorStates(const Map<std::string, bool>& carried) {
    clearVisualizerWindow();
    GWindow* const window = visualizerWindow();
    for (const std::string& name : carried) {
        if (!stateShapes().containsKey(name)) {
            error("State not found: " + name);
        }
        const bool isCarried = carried.get(name);
        GCompound* const state = stateShapes().get(name);
        for (int i = 0; i < state->getElementCount(); ++i) {
            auto* polygon = dynamic_cast<GPolygon*>(state->getElement(i));
            if (polygon == nullptr) {
                error("Expected a GPolygon underlying type.");
            }
            polygon->setColor(isCarried ? kCarriedOutline : kOtherOutline);
            polygon->setFillColor(isCarried ? kCarriedFill : kOtherFill);
        }
        window->draw(state);
    }
}

void drawFigures(int year, int totalPopularVotes, int minimumPopularVotes) {
    GWindow* const window = visualizerWindow();
    GText figures("", 0, 0);
    figures.setColor(kFigureColor);
    figures.setFont(kFigureFont);
    figures.setText("Year: " + integerToString(year));
    window->draw(&figures, kFigureX, kFigureY[0]);
    figures.setText("Popular Votes Cast: " + withCommas(totalPopularVotes));
    window->draw(&figures, kFigureX, kFigureY[1]);
    figures.setText("Minimum to Win:     " + withCommas(minimumPopularVotes));
    window->draw(&figures, kFigureX, kFigureY[2]);
}

}  // namespace

void drawElectionMap(const ElectionData& data, const Vector<State>& carried, int year,
                     int totalPopularVotes, int minimumPopularVotes) {
    loadStateShapes();
    Map<std::string, bool> isCarried;
    for (const State& state : data.states) {
        isCarried.put(state.name, false);
    }
    for (const State& state : carried) {
        isCarried.put(state.name, true);
    }
    colorStates(isCarried);
    drawFigures(year, totalPopularVotes, minimumPopularVotes);
    repaintMapWindow(integerToString(year));
}
