#include "watch/callswindow.h"

#include <QWidget>
#include <algorithm>
#include <utility>

#include "graphics/gcanvas.h"
#include "graphics/grect.h"
#include "graphics/gtext.h"
#include "graphics/gwindow.h"
#include "system/gthread.h"
#include "watch/calltreeshape.h"
#include "watch/recordingcalltree.h"

namespace corvanecpplib {

namespace {

const std::string kTitle = "Calls";
const std::string kStep = "Step ";
const std::string kOf = " of ";
const std::string kDepth = ", depth ";
const std::string kMore = "...";
const std::string kBackground = "#000000";
const std::string kStatusColor = "#FFFFFF";
const std::string kProblemColor = "#FFB060";
const std::string kLineColor = "#C0D0FF";
const std::string kHighlightFill = "#3050A0";
const std::string kHighlightText = "#FFFFFF";
const std::string kStatusFont = "SansSerif-13";
const std::string kProblemFont = "SansSerif-11";
const std::string kLineFont = "Monospace-11";

const double kLeft = 12;
const double kStatusBaseline = 24;
const double kProblemHeight = 18;
const double kListGap = 26;  // from the last heading line to the first list line
const double kLineHeight = 16;
const double kBarAscent = 12;  // the bar's top above a baseline, for the line's height
const double kBottomMargin = 8;
const double kIndent = 16;  // pixels per level of depth
// Deeper steps stand at this depth's indentation, so their text stays on the canvas.
const int kMostIndentedDepth = 24;
const std::size_t kMostProblemLines = 4;  // more end with "..."

void drawText(GWindow* window, const std::string& text, double x, double y, const std::string& font,
              const std::string& color) {
    GText label(text, x, y);
    label.setFont(font);
    label.setColor(color);
    window->draw(label);
}

GWindow* makeCallsWindow() {
    auto* window = new GWindow(kCallsWindowWidth, kCallsWindowHeight, false);
    // The picture is brought up to date by the single repaint() that ends drawOnGuiThread, not
    // after each item drawn.
    window->setAutoRepaint(false);
    window->setTitle(kTitle);
    window->setResizable(false);
    return window;
}

}  // namespace

GWindow* callsWindow() {
    // Lives until the process ends, like the program's other windows.
    static GWindow* const window = makeCallsWindow();
    return window;
}

// step counts from 1 and the recording from 0, so step 5 reads calls.step(4). It must lie within 1
// .. size(): 0 would wrap round to a huge index.
std::string callsStatus(const CallRecording& calls, std::size_t step) {
    return kStep + std::to_string(step) + kOf + std::to_string(calls.size()) + kDepth +
           std::to_string(calls.step(step - 1).depth);
}

CallsWindow::CallsWindow(GWindow* window, CallRecording calls)
    : window_(window),
      calls_(std::move(calls)),
      tree_(
          std::make_unique<CallTreeView>(callTreeOf(calls_), kCallsTreeWidth, kCallsWindowHeight)) {
    problems_ = calls_.problems();
    if (problems_.size() > kMostProblemLines) {
        problems_.resize(kMostProblemLines - 1);
        problems_.push_back(kMore);
    }
    listTop_ = kStatusBaseline + kProblemHeight * static_cast<double>(problems_.size()) + kListGap;
    window_->setTitle(kTitle);
    if (!window_->isVisible()) {
        window_->setVisible(true);
    }
}

void CallsWindow::show(std::size_t step) {
    if (calls_.empty()) {
        return;  // nothing to show, and no step 1
    }
    step = std::clamp<std::size_t>(step, 1, calls_.size());
    const std::size_t current = step - 1;
    // The page: as many lines as fit, the current one in the middle where it can be.
    const std::size_t fit =
        1 + static_cast<std::size_t>((kCallsWindowHeight - kBottomMargin - listTop_) / kLineHeight);
    std::size_t top = 0;
    if (calls_.size() > fit && current > fit / 2) {
        top = std::min(current - fit / 2, calls_.size() - fit);
    }
    const std::size_t end = std::min(calls_.size(), top + fit);
    std::vector<CallsLine> lines;
    for (std::size_t k = top; k < end; ++k) {
        CallsLine line;
        line.text = calls_.describe(k);
        line.x = kLeft + kIndent * std::min(calls_.step(k).depth, kMostIndentedDepth);
        line.baseline = listTop_ + kLineHeight * static_cast<double>(k - top);
        line.highlighted = k == current;
        lines.push_back(std::move(line));
    }
    const std::string status = callsStatus(calls_, step);
    tree_->setStep(step);
    GThread::runOnQtGuiThread([this, &status, &lines] { drawOnGuiThread(status, lines); });
    {
        std::lock_guard<std::mutex> guard(lock_);
        status_ = status;
        lines_ = std::move(lines);
    }
    shown_ = step;
}

void CallsWindow::drawOnGuiThread(const std::string& status, const std::vector<CallsLine>& lines) {
    window_->clear();
    window_->setColor(kBackground);
    window_->fillRect(0, 0, kCallsWindowWidth, kCallsWindowHeight);
    drawText(window_, status, kLeft, kStatusBaseline, kStatusFont, kStatusColor);
    for (std::size_t i = 0; i < problems_.size(); ++i) {
        drawText(window_, problems_[i], kLeft,
                 kStatusBaseline + kProblemHeight * static_cast<double>(i + 1), kProblemFont,
                 kProblemColor);
    }
    for (const CallsLine& line : lines) {
        if (line.highlighted) {
            GRect bar(0, line.baseline - kBarAscent, kCallsListWidth, kLineHeight);
            bar.setFilled(true);
            bar.setFillColor(kHighlightFill);
            bar.setColor(kHighlightFill);
            window_->draw(bar);
        }
        drawText(window_, line.text, line.x, line.baseline, kLineFont,
                 line.highlighted ? kHighlightText : kLineColor);
    }
    drawTreeOnGuiThread();
}

void CallsWindow::drawTreeOnGuiThread() {
    CallTreeShape pane(*tree_, kCallsListWidth, 0, kCallsTreeWidth, kCallsWindowHeight);
    window_->draw(pane);
    window_->repaint();
}

void CallsWindow::redrawTree() {
    GThread::runOnQtGuiThread([this] { drawTreeOnGuiThread(); });
}

// Returns a copy, made before the guard lets go of the lock.
std::string CallsWindow::status() const {
    std::lock_guard<std::mutex> guard(lock_);
    return status_;
}

std::vector<CallsLine> CallsWindow::lines() const {
    std::lock_guard<std::mutex> guard(lock_);
    return lines_;
}

// The widget may be touched on the GUI thread only, so the picture is taken there and handed back
// through the captured image.
QImage CallsWindow::grab() const {
    QImage image;
    GThread::runOnQtGuiThread(
        [this, &image] { image = window_->getCanvas()->getWidget()->grab().toImage(); });
    return image;
}

}  // namespace corvanecpplib
