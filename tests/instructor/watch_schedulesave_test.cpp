// The terminal program watching a doctors search with --watch --save-maps: one
// picture of the "Schedule" window per step, the text unchanged.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "testsupport.h"

namespace {

namespace fs = std::filesystem;

// Menu 1 on a two-doctor day, no other test case, then Quit. Worked out by hand:
// Osei (3 hours) is pushed and placed with Brennan (Haddad has no hours), Novak
// (0 hours) is pushed and placed with Haddad, both calls return: six steps.
const std::string kSession = "1\nzero-hour-patient.dwo\nn\n7\n";
const int kSteps = 6;
const QRgb kBlock = qRgb(0x3C, 0x9A, 0x5F);
const QRgb kPlacing = qRgb(0x60, 0x90, 0xFF);

testsupport::ChildResult runSession(const fs::path& folder, bool watch) {
    std::vector<std::string> args = {"--save-maps", folder.string()};
    if (watch) {
        args.insert(args.begin(), "--watch");
    }
    return testsupport::runProgram(CVL_TERM_PROGRAM, args, kSession, {"QT_QPA_PLATFORM=offscreen"});
}

std::string frameName(int number) {
    char name[64];
    std::snprintf(name, sizeof name, "zero-hour-patient-watch-%04d.png", number);
    return name;
}

}  // namespace

// Brennan's column (3 hours, the most) is 390 pixels high at x 380..470; Osei's
// 3-hour block fills it. It is blue while Osei is being placed (step 2) and green
// once Novak is (step 4) and after the search (step 6).
TEST(ScheduleFrames, OnePicturePerStepAndTheSameText) {
    const testsupport::ScratchDir watchedDir("schedule-watched");
    const testsupport::ScratchDir plainDir("schedule-plain");
    const fs::path watched = watchedDir.path();
    const fs::path plain = plainDir.path();
    const testsupport::ChildResult withWatch = runSession(watched, true);
    const testsupport::ChildResult without = runSession(plain, false);
    ASSERT_TRUE(withWatch.exited);
    EXPECT_EQ(0, withWatch.status) << withWatch.err;
    EXPECT_EQ(without.out, withWatch.out);
    EXPECT_EQ(without.err, withWatch.err);
    EXPECT_TRUE(fs::is_empty(plain));

    for (int number = 1; number <= kSteps; ++number) {
        EXPECT_TRUE(fs::is_regular_file(watched / frameName(number))) << frameName(number);
    }
    EXPECT_FALSE(fs::exists(watched / frameName(kSteps + 1)));
    const struct {
        int frame;
        QRgb color;
    } probes[] = {{2, kPlacing}, {4, kBlock}, {6, kBlock}};
    for (const auto& probe : probes) {
        const QImage image(QString::fromStdString((watched / frameName(probe.frame)).string()));
        ASSERT_FALSE(image.isNull()) << frameName(probe.frame);
        EXPECT_EQ(probe.color, image.pixel(465, 425)) << frameName(probe.frame);
        EXPECT_EQ(probe.color, image.pixel(465, 45)) << frameName(probe.frame);
    }
}
