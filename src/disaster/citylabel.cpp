/*
 * Builds the label from the pieces between blanks; a lone piece shorter than three characters is
 * returned whole.
 */
#include "disaster/citylabel.h"

#include "util/stringutils.h"

namespace {
const std::size_t kLabelLength = 3;
}  // namespace

std::string cityLabel(const std::string& name) {
    const Vector<std::string> pieces = stringSplit(name, " ");
    if (pieces.size() == 1) {
        return pieces[0].substr(0, kLabelLength);
    }
    std::string label;
    for (const std::string& piece : pieces) {
        // An empty piece has no first character to take.
        if (!piece.empty() && label.size() < kLabelLength) {
            label += piece[0];
        }
    }
    return label;
}
