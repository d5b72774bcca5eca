// Pictures of a whole call tree as files: an SVG of every call (streamed, so a tree
// of a million calls costs its layout in memory, never its text), and a PNG folded
// to fit a readable size. Both show the tree as it stands after its last step.
//
//     writeCallTreeSvg(tree, out);
//     QImage glance = callTreePicture(tree);
//     saveCallTreeFiles(tree, "maps", "georgia-1");  // maps/georgia-1-calls.png, .svg
#pragma once

#include <QImage>
#include <iosfwd>
#include <string>

#include "watch/calltree.h"

namespace corvanecpplib {

// The PNG's largest size; a tree too wide even at its outermost calls is drawn smaller.
constexpr int kCallPictureMostWidth = 2400;
constexpr int kCallPictureMostHeight = 1600;

// The SVG document of every call, with each call's label, result and (as a tooltip)
// its step and a cut's reason; memo hits have a dashed line to their source.
void writeCallTreeSvg(const CallTree& tree, std::ostream& out);

// The tree folded to the deepest depth that fits the most width and height, with its
// legend under it.
QImage callTreePicture(const CallTree& tree);

// Writes DIR/NAME-calls.png and DIR/NAME-calls.svg; false when either cannot be written.
bool saveCallTreeFiles(const CallTree& tree, const std::string& directory, const std::string& name);

// "2016-calls.png": the name of the PNG that saveCallTreeFiles writes for NAME.
std::string callTreePngName(const std::string& name);

// The same for a name a person chose ("slides/2016-calls.png", "slides/2016.svg" or
// "slides/2016"): both files of that name, ending "-calls.png" and "-calls.svg".
bool saveCallTreeAs(const CallTree& tree, const std::string& chosen);

}  // namespace corvanecpplib
