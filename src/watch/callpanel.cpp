/*
 * Turns a list of call lines into text shapes stacked down a rectangle. Setting the calls refits
 * the text and makes shapes only when there are more lines than before, so a shape already on a
 * window keeps its place. Adding and removing share a count of attached shapes, while drawing
 * paints the same shapes without attaching them.
 */
#include "watch/callpanel.h"

#include <algorithm>

#include "graphics/gtext.h"
#include "graphics/gwindow.h"
#include "watch/fittedtext.h"

namespace {

const std::string kCallColor = "#C0D0FF";
const std::string kCallFont = "Monospace-10";
const double kLineHeight = 15;

}  // namespace

CallPanel::CallPanel(const GRectangle& area) : area_(area) {}

CallPanel::~CallPanel() = default;

void CallPanel::setCalls(const std::vector<std::string>& calls) {
    // An area 640 high has 42 rows of 15. With 50 calls, 41 are shown and the last row holds the
    // mark.
    const auto rows = static_cast<std::size_t>(std::max(0.0, area_.getHeight() / kLineHeight));
    const bool cut = calls.size() > rows;
    const std::size_t shown = cut ? (rows > 0 ? rows - 1 : 0) : calls.size();
    lines_.clear();
    for (std::size_t i = 0; i < shown; ++i) {
        lines_.push_back(fittedText(calls[i], kCallFont, area_.getWidth()));
    }
    if (cut && rows > 0) {
        lines_.push_back(kCutMark);
    }
    while (shapes_.size() < lines_.size()) {
        auto line = std::make_unique<GText>();
        line->setColor(kCallColor);
        line->setFont(kCallFont);
        line->setLocation(area_.getX(),
                          area_.getY() + kLineHeight * static_cast<double>(shapes_.size() + 1));
        shapes_.push_back(std::move(line));
    }
    // Shapes left over from a deeper stack are blanked, not destroyed, since a window may still
    // hold them.
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        shapes_[i]->setText(i < lines_.size() ? lines_[i] : "");
    }
}

void CallPanel::addTo(GWindow* window) {
    // Resumes at the first shape not yet attached, so a second call adds no shape twice.
    for (; added_ < shapes_.size(); ++added_) {
        window->add(shapes_[added_].get());
    }
}

void CallPanel::removeFrom(GWindow* window) {
    for (std::size_t i = 0; i < added_; ++i) {
        window->remove(shapes_[i].get());
    }
    added_ = 0;
}

void CallPanel::drawInto(GWindow* window) {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        window->draw(shapes_[i].get());
    }
}
