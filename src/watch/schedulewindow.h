// The "Schedule" window of a watched doctors search: one column per doctor, as tall
// as the doctor's free hours with the doctor's name under it, and each placed
// patient a labelled block of its hours stacked in its doctor's column, bottom
// first. The block of the patient being placed is filled bright blue "#6090FF".
// A status line runs under the columns; the call stack panel, innermost call on
// top, stands to their right.
//
//     ScheduleWindow schedule(scheduleWindow(), doctors, patients);
//     schedule.show(picture, status, calls);  // clears, draws, repaints
//
// Every picture is painted afresh into the canvas, so the last one stays on show
// when the ScheduleWindow goes.
#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "collections/vector.h"
#include "doctors/doctor.h"
#include "doctors/patient.h"
#include "graphics/grectangle.h"
#include "watch/callpanel.h"
#include "watch/scheduletrace.h"

class GWindow;

constexpr int kScheduleWindowWidth = 940;
constexpr int kScheduleWindowHeight = 520;

// The one "Schedule" window, with its "Search" menu, made hidden on first use (from
// any thread) and kept until the process ends. Shown by ScheduleWindow.
GWindow* scheduleWindow();

class ScheduleWindow {
  public:
    // Draws on `window` (not owned), which it titles "Schedule", sizes and shows.
    ScheduleWindow(GWindow* window, const Vector<Doctor>& doctors, const Vector<Patient>& patients);

    // Draws `picture` with the status line and the call lines (innermost first).
    void show(const SchedulePicture& picture, const std::string& status,
              const std::vector<std::string>& calls);

    // The lines of the call stack panel as last drawn (a cut-off deep stack ends
    // with "...").
    const std::vector<std::string>& panelLines() const { return calls_.lines(); }
    // The doctor's column on the canvas.
    GRectangle columnBounds(int doctor) const;
    GWindow* window() const { return window_; }
    // The canvas as painted now.
    QImage grab() const;

  private:
    void drawOnGuiThread(const SchedulePicture& picture, const std::string& status,
                         const std::vector<std::string>& calls);

    GWindow* window_;
    Vector<Doctor> doctors_;
    Vector<Patient> patients_;
    double hourHeight_ = 0;  // pixels per hour
    CallPanel calls_;        // drawn into the pixels with the rest of each picture
};
