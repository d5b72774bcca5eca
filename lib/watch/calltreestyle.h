// How a call tree looks, in every place it is drawn (window, PNG, SVG): the sizes of
// a node at zoom 1, the colour of each kind of call, and the legend's words.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "watch/calltree.h"

namespace corvanecpplib {

constexpr double kCallColumnWidth = 108;  // pixels between neighbouring leaves
constexpr double kCallRowHeight = 54;     // pixels between depths
constexpr double kCallBoxWidth = 100;
constexpr double kCallBoxHeight = 30;
// A subtree narrower than this many pixels is drawn as one mark.
constexpr double kCallMarkPixels = 4;

// What a node shows at a step: its kind once returned, else where the replay is.
enum class CallShade : std::uint8_t {
    Path,  // made and not yet returned
    Success,
    Failure,
    Cut,
    MemoHit,
    Unfinished,  // never returned, shown once the replay is past the recording's end
    NotYet,      // not made yet
};

struct CallShadeStyle {
    std::string fill;    // "#RRGGBB"
    std::string text;    // the label's colour on the fill
    std::string legend;  // its line in the legend
};

const CallShadeStyle& callShadeStyle(CallShade shade);
// The shades in the legend's order.
const std::vector<CallShade>& legendShades();

// The shade of a call at `step` (from 1).
CallShade callShade(const CallTree& tree, std::uint32_t id, std::size_t step);

// Colours shared by the drawings.
extern const char* const kCallEdgeColor;
extern const char* const kCallCurrentRing;  // around the call of the step shown
extern const char* const kCallMarkColor;    // a subtree too small to draw
extern const char* const kCallFoldedText;   // "+120" under a folded call
// "+120": the calls hidden under a folded call.
std::string foldedCallsText(const CallTree& tree, std::uint32_t id);

}  // namespace corvanecpplib
