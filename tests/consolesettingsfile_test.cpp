// The console's settings file: its text format, and loading and saving it in a
// directory of the test's own, including files that must not be trusted.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/consolesettingsfile.h"
#include "testsupport.h"

namespace {

using corvanecpplib::ConsoleSettings;
using corvanecpplib::ConsoleSettingsFile;

// The watch flag and the replay speed keep their defaults, so an expected value built here also
// stands for watching off and no speed set.
ConsoleSettings settingsOf(const std::string& background, const std::string& foreground,
                           const std::string& font, const std::string& updateUrl = "") {
    ConsoleSettings settings;
    settings.background = background;
    settings.foreground = foreground;
    settings.font = font;
    settings.updateUrl = updateUrl;
    return settings;
}

// The same settings with watching searches on.
ConsoleSettings watching(ConsoleSettings settings) {
    settings.watch = true;
    return settings;
}

// Binary mode writes carriage returns and NUL bytes as they are. The temporary stream closes at
// the end of the statement, so the text is complete on disk before a test loads it.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string contentOf(const std::string& path) {
    return testsupport::readFile(path);
}

// lstat() looks at the link itself; stat() would follow it and report the kind of its target. A
// missing path gives false.
bool isSymlink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// A fresh directory per test, removed afterwards.
class SettingsFileTest : public ::testing::Test {
  protected:
    // mkdtemp() writes the chosen name over the X characters, so the pattern must be a writable
    // array and not a pointer to a literal. The settings path is only named here; whether anything
    // exists at it is up to each test.
    void SetUp() override {
        char pattern[] = "/tmp/cvl-settings-test-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        dir = pattern;
        path = dir + "/cvl-jar-settings.txt";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string dir;
    std::string path;
};

TEST(ConsoleSettingsParse, ReadsKeysInAnyCaseAndSkipsCommentsAndJunk) {
    struct Case {
        const char* name;
        // A std::string can hold NUL bytes. The garbage case passes its length explicitly, since
        // building it from a plain literal would stop at the first NUL.
        std::string text;
        ConsoleSettings expected;
    };
    // Values are checked but not rewritten: "Light_Gray" is a valid colour and keeps its spelling,
    // while "chartreuse" becomes empty without affecting the font line after it. Only the first
    // '=' splits a line, and blanks around key and value are dropped, so "  WATCH = True \r\n"
    // turns watching on. For watch only the word true counts, in any case.
    const Case cases[] = {
        {"font in mixed case after a comment", "# saved by hand\nFont=Monospace-14\n",
         settingsOf("", "", "Monospace-14")},
        {"the file the console writes",
         "# Corvane C++ library configuration file\nbackground=white\nforeground=#FFCF60\n"
         "font=Monospace-12\n",
         settingsOf("white", "#FFCF60", "Monospace-12")},
        {"blanks around lines, keys and values, CR LF endings",
         "  BACKGROUND = gray \r\n\r\n\tforeground=blue\r\n", settingsOf("gray", "blue", "")},
        {"a commented-out key is not read", "#font=Serif-30\nfont=Dialog-13",
         settingsOf("", "", "Dialog-13")},
        {"lines without '=' and unknown keys are ignored",
         "font Serif-30\ncolour=red\n=black\nfont=\n", settingsOf("", "", "")},
        {"a later line overrides an earlier one", "font=A-10\nfont=B-20\n",
         settingsOf("", "", "B-20")},
        {"the update address keeps everything after the first '='",
         "updateurl=http://example.test/v?x=1&y=2\n",
         settingsOf("", "", "", "http://example.test/v?x=1&y=2")},
        {"colours that are not colours are left out",
         "background=chartreuse\nforeground=#12345G\nfont=Serif-12\n",
         settingsOf("", "", "Serif-12")},
        {"colour names in any spelling, hexadecimal with alpha",
         "background=Light_Gray\nforeground=#80ff0000\n",
         settingsOf("Light_Gray", "#80ff0000", "")},
        {"binary garbage", std::string("\x01\xff\0=\0\n\x7f==\n", 11), settingsOf("", "", "")},
        {"a bare CR ends a line, as a saved value never holds one",
         "updateurl=http://a.test\rfont=Serif-9\r", settingsOf("", "", "Serif-9", "http://a.test")},
        {"a file from before watching could be remembered: watching off",
         "background=white\nforeground=black\nfont=Monospace-12\n",
         settingsOf("white", "black", "Monospace-12")},
        {"watching on as the console writes it", "font=Serif-9\nwatch=true\n",
         watching(settingsOf("", "", "Serif-9"))},
        {"watching on written by hand, in any case and with blanks", "  WATCH = True \r\n",
         watching(settingsOf("", "", ""))},
        {"any other watch value is off", "watch=yes\nfont=A-10\n", settingsOf("", "", "A-10")},
        {"a number is not a watch value", "watch=1\n", settingsOf("", "", "")},
        {"a watch value with more after it is off", "watch=true false\n", settingsOf("", "", "")},
        {"an empty watch value is off", "watch=\n", settingsOf("", "", "")},
        {"a later watch line overrides an earlier one", "watch=true\nwatch=false\n",
         settingsOf("", "", "")},
        {"a commented-out watch line is not read", "#watch=true\n", settingsOf("", "", "")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, ConsoleSettingsFile::parse(c.text)) << c.name;
    }
}

// The speed a search's replay last ran at: a plain whole number of steps a second,
// anything else read as not set (0) so that the replay starts at its default.
TEST(ConsoleSettingsParse, ReadsTheReplaySpeedOnlyWhenItIsAPlainNumber) {
    // The whole value must be digits, so "8.5" does not become 8 and "0x20" does not become 32.
    // The largest speed accepted is 100000; 100001 and a number too long for an integer give 0
    // instead of being cut down to the limit. The last line wins even when it is junk: 16 followed
    // by "junk" gives 0.
    const struct {
        const char* text;
        int speed;
    } cases[] = {
        {"watchspeed=32\n", 32},
        {"WatchSpeed = 500\r\n", 500},
        {"font=Serif-12\nwatchspeed=2\n", 2},
        {"watchspeed=\n", 0},
        {"watchspeed=fast\n", 0},
        {"watchspeed=-8\n", 0},
        {"watchspeed=8.5\n", 0},
        {"watchspeed=0x20\n", 0},
        {"watchspeed=99999999999999999999\n", 0},
        {"watchspeed=100001\n", 0},
        {"watchspeed=100000\n", 100000},
        {"watchspeed=16\nwatchspeed=junk\n", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.speed, ConsoleSettingsFile::parse(c.text).watchSpeed) << c.text;
    }
    // The file an older program wrote, with no speed in it, still loads all it has.
    const ConsoleSettings old = ConsoleSettingsFile::parse(
        "# Corvane C++ library configuration file\nbackground=white\nforeground=black\n"
        "font=Monospace-12\n");
    EXPECT_EQ(settingsOf("white", "black", "Monospace-12"), old);
    // A missing speed line gives the same 0 as an invalid one, so a caller has one value to test
    // for "not set".
    EXPECT_EQ(0, old.watchSpeed);
}

// A size no one can read (thousands of points, or a negative one, written after a
// second "-" and read as its digits) would start the window with its text invisible:
// it is moved into 6 to 72 points, and the rest of the font string is kept as written.
TEST(ConsoleSettingsParse, FontSizesAreKeptReadable) {
    // The size need not come last: in "Serif-73-Italic" the 73 becomes 72 and the style stays
    // behind it. Of two dashes the first is kept as text, so "Monospace--3" has its 3 raised to 6
    // and becomes "Monospace--6". The limits 6 and 72 themselves pass unchanged, and so does a
    // font without a size.
    const struct {
        const char* text;
        const char* font;
    } cases[] = {
        {"font=Monospace-3000\n", "Monospace-72"},
        {"font=Monospace--3\n", "Monospace--6"},
        {"font=Monospace--3000\n", "Monospace--72"},
        {"font=Monospace-0\n", "Monospace-6"},
        {"font=Serif-Bold-5\n", "Serif-Bold-6"},
        {"font=Serif-73-Italic\n", "Serif-72-Italic"},
        {"font=Serif-Bold-2147483647\n", "Serif-Bold-72"},
        {"font=Dialog-6\n", "Dialog-6"},
        {"font=Dialog-72\n", "Dialog-72"},
        {"font=Dialog- 14\n", "Dialog- 14"},
        {"font=Monospace\n", "Monospace"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.font, ConsoleSettingsFile::parse(c.text).font) << c.text;
    }
}

TEST(ConsoleSettingsFormat, WritesTheReplaySpeedOnlyWhenSetAndReadsItBack) {
    ConsoleSettings settings = settingsOf("white", "black", "Monospace-12");
    // 64 lies within the range the parser accepts, so the written line must come back as the same
    // number.
    settings.watchSpeed = 64;
    EXPECT_EQ(
        "# Corvane C++ library configuration file\nbackground=white\nforeground=black\n"
        "font=Monospace-12\nwatchspeed=64\n",
        ConsoleSettingsFile::format(settings));
    EXPECT_EQ(settings, ConsoleSettingsFile::parse(ConsoleSettingsFile::format(settings)));
    settings.watchSpeed = 0;
    // 0 means not set and is expressed by leaving the line out, not by writing "watchspeed=0".
    EXPECT_EQ(std::string::npos, ConsoleSettingsFile::format(settings).find("watchspeed"));
}

TEST(ConsoleSettingsFormat, WritesTheThreeSettingsAndTheAddressOnlyWhenSet) {
    EXPECT_EQ(
        "# Corvane C++ library configuration file\nbackground=white\nforeground=black\n"
        "font=Monospace-12\n",
        ConsoleSettingsFile::format(settingsOf("white", "black", "Monospace-12")));
    // The three basic keys are written even when empty, and "font=" reads back as an empty font.
    // The address line appears only when there is an address.
    EXPECT_EQ(
        "# Corvane C++ library configuration file\nbackground=\nforeground=\nfont=\n"
        "updateurl=http://127.0.0.1:1/v.txt\n",
        ConsoleSettingsFile::format(settingsOf("", "", "", "http://127.0.0.1:1/v.txt")));
    // Watching on adds its line last; off, the file is as it was before the key.
    EXPECT_EQ(
        "# Corvane C++ library configuration file\nbackground=\nforeground=\nfont=A-1\n"
        "updateurl=http://u.test/\nwatch=true\n",
        ConsoleSettingsFile::format(watching(settingsOf("", "", "A-1", "http://u.test/"))));
    // A line break inside a value cannot add a key of its own.
    const ConsoleSettings smuggled = settingsOf("white", "black", "Serif-12\nupdateurl=http://x/");
    EXPECT_EQ("", ConsoleSettingsFile::parse(ConsoleSettingsFile::format(smuggled)).updateUrl);
}

TEST(ConsoleSettingsPath, LivesInTheTemporaryDirectory) {
    const char* old = std::getenv("TMPDIR");
    // The value is copied at once because the pointer from getenv() may no longer be valid after
    // setenv() changes the variable.
    const std::string saved = old != nullptr ? old : "";
    ::setenv("TMPDIR", "/var/tmp/somewhere", 1);
    EXPECT_EQ("/var/tmp/somewhere/cvl-jar-settings.txt", ConsoleSettingsFile::defaultPath());
    // A variable that was not set is removed again rather than set to an empty string, which is a
    // different state for later tests. The check above is an EXPECT, so this restoring also runs
    // when it fails.
    if (old != nullptr) {
        ::setenv("TMPDIR", saved.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
}

TEST_F(SettingsFileTest, LoadsWhatItSavedAndReplacesTheWholeFile) {
    // The old contents hold a font, a colour and a junk line, so a save that merged or appended
    // would leave something of them behind.
    writeText(path, "font=Serif-99\nforeground=red\nold junk\n");
    const ConsoleSettingsFile file(path);
    const ConsoleSettings settings = settingsOf("#203040", "blue", "Monospace-14");
    ASSERT_TRUE(file.save(settings));
    EXPECT_EQ(settings, file.load());
    // The comparison of the whole text is stricter than load(), which would skip a leftover such
    // as "old junk" without a sign.
    EXPECT_EQ(ConsoleSettingsFile::format(settings), contentOf(path));
    // Nothing is left behind beside it.
    EXPECT_EQ("cvl-jar-settings.txt\n", testsupport::runProgram("/bin/ls", {"-A", dir}).out);
}

TEST_F(SettingsFileTest, WatchingSavedOnAndThenOffLoadsAsSaved) {
    const ConsoleSettingsFile file(path);
    const ConsoleSettings on = watching(settingsOf("white", "black", "Monospace-12"));
    ASSERT_TRUE(file.save(on));
    EXPECT_EQ(on, file.load());
    // Watching off is stored as the absence of its line. The second save must therefore drop the
    // "watch=true" written by the first, or the load would still report it as on.
    const ConsoleSettings off = settingsOf("white", "black", "Monospace-12");
    ASSERT_TRUE(file.save(off));
    EXPECT_EQ(off, file.load());
}

TEST_F(SettingsFileTest, AFileWrittenByHandWithAComment) {
    writeText(path, "# my settings\nFont=Monospace-14\n");
    EXPECT_EQ(settingsOf("", "", "Monospace-14"), ConsoleSettingsFile(path).load());
}

// One path is used in turn for nothing at all, garbage, an oversized file, a directory, a pipe and
// an unreadable file. Each has to be removed before the next kind can be created under the same
// name.
TEST_F(SettingsFileTest, MissingGarbledOrUnreadableFilesGiveDefaultsAndStayAsTheyAre) {
    const ConsoleSettingsFile file(path);
    EXPECT_EQ(ConsoleSettings{}, file.load());
    // F_OK asks only whether the path exists, so a nonzero result means that loading left nothing
    // there.
    EXPECT_NE(0, ::access(path.c_str(), F_OK)) << "loading created the file";

    // The explicit length of 16 keeps the three NUL bytes and what follows them.
    const std::string garbage("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    writeText(path, garbage);
    EXPECT_EQ(ConsoleSettings{}, file.load());
    EXPECT_EQ(garbage, contentOf(path));

    // The first line alone is 102400 bytes long, and a valid font line follows it. Reading
    // everything would give Serif-40, so defaults show that the size made load() refuse the file.
    writeText(path, std::string(100 * 1024, 'x') + "\nfont=Serif-40\n");
    EXPECT_EQ(ConsoleSettings{}, file.load()) << "an oversized file is not read";

    ASSERT_EQ(0, ::unlink(path.c_str()));
    ASSERT_EQ(0, ::mkdir(path.c_str(), 0700));
    EXPECT_EQ(ConsoleSettings{}, file.load()) << "a directory";
    // save() must report failure and leave the directory in place; the rmdir() below succeeds only
    // if it is still there and empty.
    EXPECT_FALSE(file.save(settingsOf("white", "black", "Serif-12")));
    ASSERT_EQ(0, ::rmdir(path.c_str()));

    // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
    // here, so load() has to return on its own.
    ASSERT_EQ(0, ::mkfifo(path.c_str(), 0600));
    EXPECT_EQ(ConsoleSettings{}, file.load()) << "a pipe nobody writes to must not hang";
    ASSERT_EQ(0, ::unlink(path.c_str()));

    if (::geteuid() != 0) {  // the superuser reads any file
        writeText(path, "font=Serif-40\n");
        // TearDown() can still delete the file, because removing an entry needs write permission
        // on the directory and not on the file.
        ASSERT_EQ(0, ::chmod(path.c_str(), 0));
        EXPECT_EQ(ConsoleSettings{}, file.load()) << "no read permission";
    }
}

TEST_F(SettingsFileTest, ALinkIsNotFollowedWhenLoadingNorWrittenThroughWhenSaving) {
    // The target holds a valid font line, so following the link would show up as Serif-40 instead
    // of the defaults.
    const std::string target = dir + "/elsewhere.txt";
    writeText(target, "font=Serif-40\n");
    ASSERT_EQ(0, ::symlink(target.c_str(), path.c_str()));
    const ConsoleSettingsFile file(path);
    EXPECT_EQ(ConsoleSettings{}, file.load());

    ASSERT_TRUE(file.save(settingsOf("white", "black", "Monospace-12")));
    // Saving puts a regular file in the place of the link. The target keeps its old text, and the
    // next load finds the new settings at the path itself.
    EXPECT_FALSE(isSymlink(path));
    EXPECT_EQ("font=Serif-40\n", contentOf(target));
    EXPECT_EQ(settingsOf("white", "black", "Monospace-12"), file.load());
}

TEST_F(SettingsFileTest, AFileOwnedBySomeoneElseIsNotRead) {
    writeText(path, "font=Serif-40\n");
    // The new owner must differ from the user running the test: the superuser gives the file to
    // 65534, anyone else tries to give it to 0. The group value of -1 leaves the group as it is.
    const uid_t other = ::geteuid() == 0 ? 65534 : 0;
    if (::chown(path.c_str(), other, static_cast<gid_t>(-1)) != 0) {
        GTEST_SKIP() << "this user cannot give a file away";
    }
    // The superuser could read the file whoever owns it, so in that case the defaults come from
    // the check of the owner and not from a failed open.
    EXPECT_EQ(ConsoleSettings{}, ConsoleSettingsFile(path).load());
}

TEST(ConsoleSettingsFileWithoutAPath, LoadsDefaultsAndRefusesToSave) {
    // An empty path means there is no place for settings: loading still gives usable defaults,
    // while save() returns false so that the caller learns nothing was kept.
    const ConsoleSettingsFile file("");
    EXPECT_EQ(ConsoleSettings{}, file.load());
    EXPECT_FALSE(file.save(settingsOf("white", "black", "Serif-12")));
}

}  // namespace
