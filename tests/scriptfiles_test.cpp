/*
 * Checks how scripts and expected outputs are found by number and how they are read. The fixture
 * moves the process into a temporary directory, so the relative paths given to touch and those
 * returned by the lookup refer to the same place. The lookup tests create files first and then
 * compare the paths found, with an empty string standing for no match. The last test calls both
 * readers on the same names and compares how each reports a file it will not read.
 */
#include "console/scriptfiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "util/fileutils.h"

namespace {

// Each test runs in a fresh, empty working directory.
class ScriptFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the name needs a writable array and is copied to
        // dir_ only after the call.
        char pattern[] = "/tmp/script-files-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        oldDir_ = getCurrentDirectory();
        setCurrentDirectory(dir_);
    }

    void TearDown() override {
        // Leaves the directory before deleting it, so the process is not left in a removed one.
        setCurrentDirectory(oldDir_);
        std::filesystem::remove_all(dir_);
    }

    static void touch(const std::string& path) {
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        // A bare name such as "input-2.txt" has an empty parent and needs no directory;
        // "input/input-3.txt" needs "input" made first, since ofstream creates no directories.
        if (!parent.empty()) {
            std::filesystem::create_directories(parent);
        }
        std::ofstream(path) << "x\n";
    }

  private:
    std::string dir_;
    std::string oldDir_;
};

TEST_F(ScriptFilesTest, FindsNumberedFilesInTheSearchDirectories) {
    touch("input/input-3.txt");
    touch("input/expected-output-3.txt");
    touch("input/input-4.txt");
    const NumberedScriptFiles three = findNumberedScriptFiles(3);
    EXPECT_EQ(three.inputScript, "./input/input-3.txt");
    EXPECT_EQ(three.expectedOutput, "./input/expected-output-3.txt");
    // The two paths are looked up independently: script 4 is found though it has no expected
    // output.
    const NumberedScriptFiles four = findNumberedScriptFiles(4);
    EXPECT_EQ(four.inputScript, "./input/input-4.txt");
    EXPECT_EQ(four.expectedOutput, "");
    const NumberedScriptFiles five = findNumberedScriptFiles(5);
    EXPECT_EQ(five.inputScript, "");
    EXPECT_EQ(five.expectedOutput, "");
}

TEST_F(ScriptFilesTest, FirstDirectoryWithTheExactNameWins) {
    touch("output/input-2.txt");
    touch("input/input-2.txt");
    touch("output/expected-output-2.txt");
    touch("input/expected-output-2-b.txt");
    touch("input/expected-output-2-a.txt");
    const NumberedScriptFiles two = findNumberedScriptFiles(2);
    EXPECT_EQ(two.inputScript, "./input/input-2.txt");
    // The input directory comes before output, but holds only the "-a" and "-b" names here, so the
    // search goes on to output.
    EXPECT_EQ(two.expectedOutput, "./output/expected-output-2.txt");
    touch("input-2.txt");
    // A repeated call sees the file just added, and the working directory itself comes before
    // input.
    EXPECT_EQ(findNumberedScriptFiles(2).inputScript, "./input-2.txt");
}

// Ctrl+1 plays script 1 and no other: names that merely contain "input-1", or spell
// its number another way, are other files, even in a place searched earlier.
TEST_F(ScriptFilesTest, OnlyTheExactNameAnswersToItsNumber) {
    for (const char* other :
         {"input-12.txt", "input-1-old.txt", "input-01.txt", "input-1.dat", "old-input-1.txt",
          "expected-output-12.txt", "my-expected-output-1-v2.txt", "expected-output-1.txt.bak"}) {
        touch(other);
    }
    NumberedScriptFiles one = findNumberedScriptFiles(1);
    EXPECT_EQ(one.inputScript, "");
    EXPECT_EQ(one.expectedOutput, "");
    touch("output/input-1.txt");
    touch("output/expected-output-1.txt");
    one = findNumberedScriptFiles(1);
    EXPECT_EQ(one.inputScript, "./output/input-1.txt");
    EXPECT_EQ(one.expectedOutput, "./output/expected-output-1.txt");
}

// Scripts and expected output are read only from regular files of at most 4 MB: the
// others (a FIFO never opens without a writer, /dev/zero never ends) must be turned
// away before any reading starts.
TEST_F(ScriptFilesTest, ReadsOnlyRegularFilesOfAtMostFourMegabytes) {
    std::ofstream("lines.txt") << "first\n\nlast\n";
    std::filesystem::create_directory("folder.txt");
    ASSERT_EQ(0, ::mkfifo("fifo.txt", 0600));
    const auto sized = [](const std::string& name, std::uintmax_t bytes) {
        // The temporary stream creates the file and closes it at once, because resize_file needs
        // an existing file.
        std::ofstream{name};
        std::filesystem::resize_file(name, bytes);  // sparse: no disk is written
    };
    // The limit is inclusive: 4 * 1024 * 1024 = 4194304 bytes are read, and one byte more is
    // refused.
    sized("limit.txt", 4194304);
    sized("big.txt", 4194305);

    struct Case {
        std::string name;
        bool read;
        // An empty problem is expected for missing and non-regular files; only the oversized one
        // gives a message. readExpectedOutput instead returns its message in place of the
        // contents.
        std::string text;  // the script's text, or the problem when not read
        std::string expected;
    };
    const std::string zeros(4194304, '\0');
    const Case cases[] = {
        {"lines.txt", true, "first\n\nlast\n", "first\n\nlast\n"},
        {"limit.txt", true, zeros, zeros},
        {"missing.txt", false, "", "File not found: missing.txt"},
        {"", false, "", "File not found: "},
        {"folder.txt", false, "", "File not found: folder.txt"},
        {"fifo.txt", false, "", "File not found: fifo.txt"},
        {"/dev/zero", false, "", "File not found: /dev/zero"},
        {"big.txt", false, "Input script not loaded, too large (over 4 MB): big.txt",
         "File too large (over 4 MB): big.txt"},
    };
    for (const Case& c : cases) {
        std::string text;
        std::string problem;
        EXPECT_EQ(c.read, readInputScript(c.name, text, problem)) << c.name;
        // EXPECT_TRUE on the comparison keeps a mismatch from printing megabytes of zero bytes;
        // the case name identifies it.
        EXPECT_TRUE(c.read ? text == c.text : problem == c.text) << c.name;
        EXPECT_TRUE(readExpectedOutput(c.name) == c.expected) << c.name;
    }
}

}  // namespace
