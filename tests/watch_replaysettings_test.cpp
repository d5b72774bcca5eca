// The replay speed kept between replays and runs in the console's settings file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "console/consolesettingsfile.h"
#include "testsupport.h"
#include "watch/replaycursor.h"
#include "watch/replaysettings.h"

namespace {

using corvanecpplib::ConsoleSettingsFile;

// Replaces whatever the file held, so a test can call it again for each new text. The temporary
// stream closes at the end of the statement, so the text is written out before a store reads it.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class ReplaySpeedFile : public ::testing::Test {
  protected:
    testsupport::ScratchDir dir{"replay-speed"};
    // Built from dir, so it has to be declared after it: members are initialised in the order of
    // their declaration.
    std::string path = dir.path() + "/" + ConsoleSettingsFile::kFileName;
};

TEST_F(ReplaySpeedFile, TheSpeedChosenIsTheNextRunsAndTheOtherSettingsStay) {
    writeText(path, "font=Serif-14\nbackground=white\n");
    ReplaySpeedStore store{ConsoleSettingsFile(path)};
    EXPECT_EQ(ReplayCursor(3, store.speedIndex()).stepsPerSecond(), 8);

    // The store takes a speed index, while the settings file holds the steps a second, 125, as the
    // check of watchSpeed below shows.
    store.remember(speedIndexOf(125));
    EXPECT_EQ(ReplayCursor(3, store.speedIndex()).stepsPerSecond(), 125);
    // A later run reads it back, and the console's own settings are still there.
    const ReplaySpeedStore nextRun{ConsoleSettingsFile(path)};
    EXPECT_EQ(ReplayCursor(3, nextRun.speedIndex()).stepsPerSecond(), 125);
    const corvanecpplib::ConsoleSettings saved = ConsoleSettingsFile(path).load();
    EXPECT_EQ(saved.font, "Serif-14");
    EXPECT_EQ(saved.background, "white");
    EXPECT_EQ(saved.watchSpeed, 125);
}

// No entry at all, a word, a number that is no speed of the list and a negative number all end in
// 8 steps a second.
TEST_F(ReplaySpeedFile, AMissingOrGarbledSpeedGivesTheDefault) {
    for (const std::string text : {"", "watchspeed=fast\n", "watchspeed=7\n", "watchspeed=-2\n"}) {
        SCOPED_TRACE(text);
        writeText(path, text);
        const ReplaySpeedStore store{ConsoleSettingsFile(path)};
        EXPECT_EQ(ReplayCursor(3, store.speedIndex()).stepsPerSecond(), 8);
    }
}

// The test never creates the folder, so the speed can only come back from the store itself. 32
// differs from the default 8, so falling back to the default would fail the check.
TEST_F(ReplaySpeedFile, AFileThatCannotBeWrittenStillKeepsTheSpeedForThisRun) {
    ReplaySpeedStore store{ConsoleSettingsFile(dir.path() + "/no-such-folder/settings.txt")};
    store.remember(speedIndexOf(32));
    EXPECT_EQ(ReplayCursor(3, store.speedIndex()).stepsPerSecond(), 32);
}

}  // namespace
