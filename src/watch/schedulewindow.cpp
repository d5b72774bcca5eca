/*
 * Draws a schedule picture to scale, with hours as heights. The ScheduleWindow constructor fixes
 * the pixels per hour from the longest free time, and columns and blocks both use that scale, so a
 * block fills the share of its column that its hours take. show passes the drawing to the GUI
 * thread, where drawOnGuiThread clears the canvas and paints it from the background up to the call
 * panel. The window itself is made once, and each ScheduleWindow gets a pointer to the window it
 * draws on.
 */
#include "watch/schedulewindow.h"

#include <QMainWindow>
#include <QWidget>
#include <algorithm>

#include "graphics/gcanvas.h"
#include "graphics/grect.h"
#include "graphics/gtext.h"
#include "graphics/gwindow.h"
#include "mapwindow/mapwindow.h"
#include "system/gthread.h"
#include "watch/fittedtext.h"
#include "watch/replay.h"

namespace {

const std::string kTitle = "Schedule";
const std::string kBackground = "#000000";
const std::string kColumnFill = "#2A2A2A";
const std::string kColumnOutline = "#A0A0A0";
const std::string kBlockFill = "#3C9A5F";
const std::string kPlacingFill = "#6090FF";
const std::string kBlockOutline = "#000000";
const std::string kTextColor = "#FFFFFF";
const std::string kPanelTitle = "Calls, innermost first:";
const std::string kLabelFont = "SansSerif-11";
const std::string kStatusFont = "SansSerif-13";
const std::string kPanelTitleFont = "Monospace-11";

// The columns stand on one base line in the left part of the canvas, the panel
// takes the right part.
const double kColumnsLeft = 20;
// The columns' area ends at x = 560, which leaves 20 pixels before the panel. Moving either means
// checking the other.
const double kColumnsWidth = 540;
const double kColumnsTop = 40;
const double kColumnsBase = 430;
const double kWidestColumn = 90;
const double kColumnShare = 0.7;  // of a doctor's slot; the rest is the gap
const double kNameBaseline = 450;
const double kStatusBaseline = 495;
const double kKeysBaseline = 513;
const std::string kKeysColor = "#FFE080";
const std::string kKeysFont = "Monospace-10";
const double kPanelLeft = 580;
const double kPanelTop = 30;  // the panel's title; the calls below it
const double kLabelInset = 4;
const double kLabelBaseline = 13;

// Negative hours count as none, so that no column or block gets a negative height.
int positiveHours(int hours) {
    return std::max(hours, 0);
}

void drawText(GWindow* window, const std::string& text, double x, double y, const std::string& font,
              const std::string& color) {
    GText label(text, x, y);
    label.setFont(font);
    label.setColor(color);
    window->draw(label);
}

void drawBox(GWindow* window, const GRectangle& box, const std::string& fill,
             const std::string& outline) {
    GRect rect(box.getX(), box.getY(), box.getWidth(), box.getHeight());
    rect.setFilled(true);
    rect.setFillColor(fill);
    rect.setColor(outline);
    window->draw(rect);
}

GWindow* makeScheduleWindow() {
    // Its menu bar is added and its size fixed while it is hidden: a shown window
    // would tell the platform about its size limits at each change.
    auto* window = new GWindow(kScheduleWindowWidth, kScheduleWindowHeight, false);
    window->setAutoRepaint(false);
    window->setTitle(kTitle);
    addSearchMenu(window);
    // Qt widgets may be touched only on the GUI thread, and this function can run on another. The
    // size is adjusted after the menu is added and before resizing is turned off.
    GThread::runOnQtGuiThread([window] { window->getWidget()->adjustSize(); });
    window->setResizable(false);
    return window;
}

}  // namespace

// The static is initialized once even when several threads call at the same time, so they all get
// the same window.
GWindow* scheduleWindow() {
    // Lives until the process ends, like the map window.
    static GWindow* const window = makeScheduleWindow();
    return window;
}

ScheduleWindow::ScheduleWindow(GWindow* window, const Vector<Doctor>& doctors,
                               const Vector<Patient>& patients)
    : window_(window),
      doctors_(doctors),
      patients_(patients),
      calls_(GRectangle(kPanelLeft, kPanelTop, kScheduleWindowWidth - kPanelLeft - kLabelInset,
                        kScheduleWindowHeight - kPanelTop - kLabelInset)) {
    // Starts at 1, so the division below is never by zero, even with no doctors or none with free
    // hours.
    int mostHours = 1;
    for (const Doctor& doctor : doctors_) {
        mostHours = std::max(mostHours, positiveHours(doctor.hoursFree));
    }
    // The doctor with the most hours gets the full 390 pixels. If that is 8 hours, an hour is
    // 48.75 pixels and a doctor with 4 gets a column of 195.
    hourHeight_ = (kColumnsBase - kColumnsTop) / mostHours;
    window_->setTitle(kTitle);
    if (!window_->isVisible()) {
        window_->setVisible(true);
    }
}

// Each doctor has an equal slot with the column centred in it. For two doctors a slot is 270 wide,
// 0.7 of it is 189, and the cap makes the column 90, so doctor 1 starts at 20 + 270 + 90 = 380.
// `doctor` must be an index into the doctors; it is not checked here.
GRectangle ScheduleWindow::columnBounds(int doctor) const {
    const double slot = kColumnsWidth / std::max(doctors_.size(), 1);
    const double width = std::min(kWidestColumn, slot * kColumnShare);
    const double height = positiveHours(doctors_[doctor].hoursFree) * hourHeight_;
    return GRectangle(kColumnsLeft + doctor * slot + (slot - width) / 2, kColumnsBase - height,
                      width, height);
}

void ScheduleWindow::show(const SchedulePicture& picture, const std::string& status,
                          const std::vector<std::string>& calls) {
    // The arguments are captured by reference, so the drawing has to be finished before this
    // returns.
    GThread::runOnQtGuiThread(
        [this, &picture, &status, &calls] { drawOnGuiThread(picture, status, calls); });
}

void ScheduleWindow::drawOnGuiThread(const SchedulePicture& picture, const std::string& status,
                                     const std::vector<std::string>& calls) {
    window_->clear();
    window_->setColor(kBackground);
    window_->fillRect(0, 0, kScheduleWindowWidth, kScheduleWindowHeight);
    // The patient being placed, when the innermost call has a doctor for them.
    int placingDoctor = -1;
    int placingPatient = -1;
    if (!picture.stack.empty()) {
        placingDoctor = picture.stack.back().doctor;
        placingPatient = picture.stack.back().patient;
    }
    for (int d = 0; d < doctors_.size(); ++d) {
        const GRectangle column = columnBounds(d);
        drawBox(window_, column, kColumnFill, kColumnOutline);
        // A name keeps to its doctor's slot, which ends half a gap right of the column.
        const double slot = kColumnsWidth / std::max(doctors_.size(), 1);
        // With five doctors the slot is 108 and the column 75.6, so a name may take 75.6 + 16.2 -
        // 4 = 87.8 pixels before it would near the next slot.
        const double nameWidth = column.getWidth() + (slot - column.getWidth()) / 2 - kLabelInset;
        drawText(window_, fittedText(doctors_[d].name, kLabelFont, nameWidth), column.getX(),
                 kNameBaseline, kLabelFont, kTextColor);
        // A picture made for fewer doctors still shows the remaining ones, as empty columns.
        if (d >= static_cast<int>(picture.columns.size())) {
            continue;
        }
        // The edge the next block stands on. At 48.75 pixels an hour, a 3-hour patient moves it
        // from 430 up to 283.75.
        double bottom = kColumnsBase;
        const std::vector<int>& placed = picture.columns[d];
        for (std::size_t i = 0; i < placed.size(); ++i) {
            if (placed[i] < 0 || placed[i] >= patients_.size()) {
                continue;  // a patient the test does not have: the status line names it
            }
            const Patient& patient = patients_[placed[i]];
            const double height = positiveHours(patient.hoursNeeded) * hourHeight_;
            // The doctor alone is not enough, because a frame keeps its doctor after the patient
            // is taken out. The block must also be that patient's and the top one in the column.
            const bool placing =
                d == placingDoctor && placed[i] == placingPatient && i + 1 == placed.size();
            const GRectangle block(column.getX(), bottom - height, column.getWidth(), height);
            drawBox(window_, block, placing ? kPlacingFill : kBlockFill, kBlockOutline);
            drawText(window_,
                     fittedText(patient.name, kLabelFont, block.getWidth() - 2 * kLabelInset,
                                " (" + std::to_string(patient.hoursNeeded) + ")"),
                     block.getX() + kLabelInset, block.getY() + kLabelBaseline, kLabelFont,
                     kTextColor);
            bottom -= height;
        }
    }
    drawText(window_, status, kColumnsLeft, kStatusBaseline, kStatusFont, kTextColor);
    if (mapSaveFolder().empty()) {  // saved pictures play no keys
        drawText(window_, kReplayKeys, kColumnsLeft, kKeysBaseline, kKeysFont, kKeysColor);
    }
    drawText(window_, kPanelTitle, kPanelLeft, kPanelTop, kPanelTitleFont, kTextColor);
    // The panel is painted into the same canvas, so it has to come after the background fill,
    // which would cover it.
    calls_.setCalls(calls);
    calls_.drawInto(window_);
}

QImage ScheduleWindow::grab() const {
    return grabCanvas(window_);
}
