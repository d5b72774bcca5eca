// The "Schedule" window of a watched doctors search: its pixels for a hand-made
// trace of a two-doctor day, and its replay driven with keys on the real window.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "graphics/gcanvas.h"
#include "graphics/gwindow.h"
#include "mapwindow/mapwindow.h"
#include "system/gthread.h"
#include "testsupport.h"
#include "watch/replay.h"
#include "watch/replaysettings.h"
#include "watch/scheduletrace.h"
#include "watch/schedulewindow.h"
#include "watch/watchmode.h"

namespace {

const QRgb kBackground = qRgb(0x00, 0x00, 0x00);
const QRgb kEmptyColumn = qRgb(0x2A, 0x2A, 0x2A);
const QRgb kBlock = qRgb(0x3C, 0x9A, 0x5F);
const QRgb kPlacing = qRgb(0x60, 0x90, 0xFF);

// Lee has 8 free hours, Kim 4; Ann needs 3, Bo 2.
const Vector<Doctor> kDoctors = {{"Lee", 8}, {"Kim", 4}};
const Vector<Patient> kPatients = {{"Ann", 3}, {"Bo", 2}};

// Bo goes to Lee; Ann tries Kim, is taken out again and goes to Lee.
ScheduleTrace twoDoctorDay() {
    ScheduleTrace trace;
    trace.patientPushed(1, 0);  // 1: Bo
    trace.patientPlaced(0);     // 2: Bo with Lee
    trace.patientPushed(0, 1);  // 3: Ann
    trace.patientPlaced(1);     // 4: Ann with Kim
    trace.patientTakenOut(1);   // 5: Ann out of Kim's column
    trace.patientPlaced(0);     // 6: Ann with Lee
    return trace;
}

QRgb colorAt(const QImage& image, int x, int y) {
    return image.pixel(x, y);
}

void showStep(ScheduleWindow& view, const ScheduleTrace& trace, std::size_t steps) {
    const SchedulePicture picture = scheduleAfter(trace, kDoctors.size(), steps);
    view.show(picture, scheduleStatus(trace, picture, kPatients, steps),
              scheduleCallLines(picture, kDoctors, kPatients));
}

}  // namespace

// Worked out by hand: two slots of 270 pixels from x = 20, columns 90 wide in their
// middle (Lee 110..200, Kim 380..470) standing on y = 430; 390 pixels for Lee's 8
// hours, 48.75 an hour: Lee's column from y = 40, Kim's from 235; a 2-hour block
// 97.5 high, a 3-hour block 146.25. Labels sit at the blocks' top left, so the
// probes keep to the right edge of the columns.
TEST(ScheduleWindowPixels, PatientBlocksStandInTheirDoctorsColumnsAtTheirHours) {
    GWindow window(kScheduleWindowWidth, kScheduleWindowHeight, false);
    window.setAutoRepaint(false);
    ScheduleWindow view(&window, kDoctors, kPatients);
    const ScheduleTrace trace = twoDoctorDay();

    const struct {
        std::size_t steps;
        int x;
        int y;
        QRgb color;
        const char* what;
    } probes[] = {
        {0, 195, 425, kEmptyColumn, "Lee's empty column at its foot"},
        {0, 195, 45, kEmptyColumn, "Lee's empty column at its top"},
        {0, 195, 35, kBackground, "above Lee's column"},
        {0, 465, 240, kEmptyColumn, "Kim's column at its top"},
        {0, 465, 230, kBackground, "above Kim's column"},
        {0, 300, 425, kBackground, "between the columns"},
        {2, 195, 425, kPlacing, "Bo being placed with Lee"},
        {2, 195, 336, kPlacing, "the top of Bo's block"},
        {2, 195, 329, kEmptyColumn, "just above Bo's block"},
        {3, 195, 425, kBlock, "Bo placed, Ann not yet"},
        {4, 195, 425, kBlock, "Bo placed while Ann is tried with Kim"},
        {4, 465, 425, kPlacing, "Ann being placed with Kim"},
        {4, 465, 287, kPlacing, "the top of Ann's block"},
        {4, 465, 280, kEmptyColumn, "just above Ann's block in Kim's column"},
        {5, 465, 425, kEmptyColumn, "Ann taken out of Kim's column"},
        {6, 195, 425, kBlock, "Bo under Ann in Lee's column"},
        {6, 195, 329, kPlacing, "Ann stacked on Bo in Lee's column"},
        {6, 195, 190, kPlacing, "the top of Ann's block on Bo"},
        {6, 195, 183, kEmptyColumn, "Lee's hours left above both"},
    };
    for (const auto& probe : probes) {
        showStep(view, trace, probe.steps);
        EXPECT_EQ(probe.color, colorAt(view.grab(), probe.x, probe.y))
            << "step " << probe.steps << ": " << probe.what;
    }
    EXPECT_EQ(
        (std::vector<std::string>{"place Ann (3 hours): with Lee", "place Bo (2 hours): with Lee"}),
        view.panelLines());
}

// Whether any pixel of the rectangle from (left, top) to (right, bottom), both included,
// differs from the background: text drawn there.
bool inkIn(const QImage& image, int left, int top, int right, int bottom) {
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (image.pixel(x, y) != kBackground) {
                return true;
            }
        }
    }
    return false;
}

// Long names stay in their places: a patient's label in its block, a doctor's name in the
// doctor's slot, a call line inside the window. With the two slots above, Lee's column is
// 110..200 and its slot ends at 290; the labels' rows are the top 15 pixels of Bo's block
// (from y = 332.5) and the names' row around y = 450; the panel starts at x = 580.
TEST(ScheduleWindowPixels, LongNamesAreCutToTheirColumnSlotAndWindow) {
    const Vector<Doctor> doctors = {{"Leopoldina Featherstonehaugh-Bergstrom", 8}, {"Kim", 4}};
    const Vector<Patient> patients = {{"Ann", 3}, {"Bonaventura Adeyemi-Okonkwo", 2}};
    GWindow window(kScheduleWindowWidth, kScheduleWindowHeight, false);
    window.setAutoRepaint(false);
    ScheduleWindow view(&window, doctors, patients);
    const ScheduleTrace trace = twoDoctorDay();
    const SchedulePicture picture = scheduleAfter(trace, doctors.size(), 2);  // Bo with Lee
    std::vector<std::string> calls = scheduleCallLines(picture, doctors, patients);
    calls.push_back(std::string(200, 'x'));
    view.show(picture, scheduleStatus(trace, picture, patients, 2), calls);
    const QImage image = view.grab();

    EXPECT_TRUE(inkIn(image, 110, 335, 200, 347)) << "no label in Bo's block";
    EXPECT_FALSE(inkIn(image, 202, 335, 378, 347)) << "Bo's label runs out of Lee's column";
    EXPECT_TRUE(inkIn(image, 110, 438, 290, 454)) << "no name under Lee's column";
    EXPECT_FALSE(inkIn(image, 291, 438, 378, 454)) << "Lee's name runs into Kim's slot";
    EXPECT_TRUE(inkIn(image, 580, 40, 935, 80)) << "no call lines";
    EXPECT_FALSE(inkIn(image, 937, 30, kScheduleWindowWidth - 1, 100))
        << "a call line runs off the window";
}

// The replay on the real "Schedule" window, driven by keys sent to its canvas.
class ScheduleReplayKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        // Stepped key by key from step 0; the speed a key chooses is kept apart.
        static const testsupport::ScratchDir settings("schedule-window-settings");
        ::setenv("TMPDIR", settings.path().c_str(), 1);
        setReplaysStartPlaying(false);
        view_ = std::make_unique<ScheduleWindow>(scheduleWindow(), kDoctors, kPatients);
        replay_ = std::thread([this] {
            replaySearch(
                scheduleWindow(), trace_.size(),
                [this](std::size_t steps) {
                    showStep(*view_, trace_, steps);
                    std::lock_guard<std::mutex> guard(lock_);
                    painted_.push_back(static_cast<int>(steps));
                    shown_ = static_cast<int>(steps);
                },
                "keys");
            ended_ = true;
        });
        ASSERT_TRUE(testsupport::waitUntil([this] { return shown_ == 0; }));
    }

    void TearDown() override {
        if (!ended_) {
            press(Qt::Key_Escape);
        }
        replay_.join();
        setReplaysStartPlaying(true);
    }

    void press(int key) {
        GThread::runOnQtGuiThread(
            [key] { QTest::keyClick(scheduleWindow()->getCanvas()->getWidget(), Qt::Key(key)); });
    }

    bool reaches(int step) {
        return testsupport::waitUntil([this, step] { return shown_ == step; });
    }

    std::vector<int> paintedSince(std::size_t count) {
        std::lock_guard<std::mutex> guard(lock_);
        return std::vector<int>(painted_.begin() + static_cast<std::ptrdiff_t>(count),
                                painted_.end());
    }

    std::size_t paintCount() {
        std::lock_guard<std::mutex> guard(lock_);
        return painted_.size();
    }

    const ScheduleTrace trace_ = twoDoctorDay();
    std::unique_ptr<ScheduleWindow> view_;
    std::thread replay_;
    std::atomic<int> shown_{-1};
    std::atomic<bool> ended_{false};
    std::mutex lock_;
    std::vector<int> painted_;
};

TEST_F(ScheduleReplayKeys, StepsForwardAndBackPlaysAndFinishes) {
    press(Qt::Key_Right);
    ASSERT_TRUE(reaches(1));
    press(Qt::Key_N);
    ASSERT_TRUE(reaches(2));
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    ASSERT_TRUE(reaches(4));
    const QImage forward = view_->grab();
    const std::vector<std::string> forwardPanel = view_->panelLines();

    press(Qt::Key_Right);
    press(Qt::Key_Right);
    ASSERT_TRUE(reaches(6));
    EXPECT_NE(forward, view_->grab());
    press(Qt::Key_Left);
    ASSERT_TRUE(reaches(5));
    press(Qt::Key_B);
    ASSERT_TRUE(reaches(4));
    EXPECT_EQ(forward, view_->grab());
    EXPECT_EQ(forwardPanel, view_->panelLines());
    EXPECT_EQ(
        (std::vector<std::string>{"place Ann (3 hours): with Kim", "place Bo (2 hours): with Lee"}),
        forwardPanel);

    // Escape, even while playing, shows the last step and ends the replay. (That
    // Space pauses is the cursor's: a paused replay differs from a playing one only
    // over time, which its own tests hold without a clock.)
    press(Qt::Key_Home);
    ASSERT_TRUE(reaches(0));
    press(Qt::Key_Space);
    ASSERT_TRUE(testsupport::waitUntil([this] { return shown_ >= 1; }));
    std::size_t before = paintCount();
    press(Qt::Key_Escape);
    ASSERT_TRUE(testsupport::waitUntil([this] { return ended_.load(); }));
    EXPECT_EQ(6, shown_.load());
    const std::vector<int> last = paintedSince(before);
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(6, last.back());
}

// Space plays on by itself to the last step, holds it and ends the replay with no
// other key.
TEST_F(ScheduleReplayKeys, PlayedToTheEndItEndsByItself) {
    press(Qt::Key_End);
    ASSERT_TRUE(reaches(6));
    press(Qt::Key_Home);
    ASSERT_TRUE(reaches(0));
    const std::size_t before = paintCount();
    press(Qt::Key_Space);
    ASSERT_TRUE(testsupport::waitUntil([this] { return ended_.load(); }, 30));
    // Each step once, in order (the last may be painted again as the replay ends).
    std::vector<int> painted = paintedSince(before);
    painted.erase(std::unique(painted.begin(), painted.end()), painted.end());
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6}), painted);
}

// The keys are named under the status line, in their own colour.
TEST_F(ScheduleReplayKeys, TheKeysAreNamedUnderTheStatusLine) {
    const QImage image = view_->grab();
    int yellow = 0;
    for (int y = 500; y < kScheduleWindowHeight; ++y) {
        for (int x = 0; x < kScheduleWindowWidth; ++x) {
            const QRgb rgb = image.pixel(x, y);
            yellow += qRed(rgb) > 160 && qGreen(rgb) > 120 && qBlue(rgb) < qGreen(rgb) - 40;
        }
    }
    EXPECT_GT(yellow, 50);
}

// The map window and the "Schedule" window each have a "Watch the Search" item for
// the one setting: turned off in one, the other shows it off when its menu opens.
TEST(SearchMenu, EachWindowsWatchItemShowsTheOneSettingWhenItsMenuOpens) {
    addSearchMenu(visualizerWindow());
    addSearchMenu(scheduleWindow());
    QAction* const onMap = visualizerWindow()->getMenuItem("Search", "Watch the Search");
    QAction* const onSchedule = scheduleWindow()->getMenuItem("Search", "Watch the Search");
    ASSERT_NE(onMap, nullptr);
    ASSERT_NE(onSchedule, nullptr);
    bool scheduleShown = true;
    bool mapShown = false;
    GThread::runOnQtGuiThread([&] {
        onMap->setChecked(true);
        onSchedule->setChecked(true);
        onMap->trigger();  // as a click on the map window's item: watching off
        for (QWidget* widget : onSchedule->associatedWidgets()) {
            if (auto* menu = qobject_cast<QMenu*>(widget)) {
                emit menu->aboutToShow();
            }
        }
        scheduleShown = onSchedule->isChecked();
        mapShown = onMap->isChecked();
    });
    EXPECT_FALSE(isWatchingEnabled());
    EXPECT_FALSE(mapShown);
    EXPECT_FALSE(scheduleShown);
    setWatchingEnabled(false);
}
