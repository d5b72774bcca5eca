#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "datafiles.h"
#include "driverutils.h"
#include "testsupport.h"

namespace {

using testsupport::ChildResult;
using testsupport::runInChild;

TEST(Pluralize, SingularOnlyForExactlyOne) {
    const std::vector<std::tuple<int, std::string, std::string>> cases = {
        {1, "hour", "1 hour"},    {0, "hour", "0 hours"}, {2, "hour", "2 hours"},
        {-1, "hour", "-1 hours"}, {8, "hour", "8 hours"},
    };
    for (const auto& [count, word, expected] : cases) {
        EXPECT_EQ(pluralize(count, word), expected);
    }
    EXPECT_EQ(pluralize(3, "city", "cities"), "3 cities");
    EXPECT_EQ(pluralize(1, "city", "cities"), "1 city");
    EXPECT_EQ(pluralize(-2147483647 - 1, "elector"), "-2147483648 electors");
}

const std::string kWarning =
    "Warning: This doesn't look like a test case for this part\n"
    "of the assignment. Test cases for this part of the assignment\n"
    "should have the .dwo suffix.\n";
const std::string kContinue = "Do you want to continue anyway? ";

TEST(ConfirmSuffix, AcceptsTheSuffixOfTheLastComponentSilently) {
    for (const std::string path : {"case1.dwo", "/abs/dir/case1.dwo", "dir\\case1.dwo", ".dwo"}) {
        const ChildResult result =
            runInChild([&] { std::exit(confirmSuffix(path, ".dwo") ? 0 : 1); });
        EXPECT_TRUE(result.exited);
        EXPECT_EQ(result.status, 0) << path;
        EXPECT_EQ(result.out, "") << path;
        EXPECT_EQ(result.err, "") << path;
    }
}

TEST(ConfirmSuffix, WarnsAndLetsTheUserDecide) {
    // Case-sensitive, and only the part after the last separator counts.
    const std::vector<std::tuple<std::string, std::string, int, std::string>> cases = {
        {"case1.DWO", "n\n", 1, kContinue},
        {"tests.dwo/case1", "yes\n", 0, kContinue},
        {"tests.dwo\\case1.txt", "No\n", 1, kContinue},
        {"case1.dwo.bak", "maybe\nY\n", 0, kContinue + kContinue},
    };
    for (const auto& [path, input, status, prompts] : cases) {
        const ChildResult result =
            runInChild([&] { std::exit(confirmSuffix(path, ".dwo") ? 0 : 1); }, input);
        EXPECT_EQ(result.status, status) << path;
        EXPECT_EQ(result.out, prompts) << path;
        const std::string complaint =
            input == "maybe\nY\n" ? "Please type a word that starts with 'Y' or 'N'.\n" : "";
        EXPECT_EQ(result.err, kWarning + complaint) << path;
    }
}

// Test folders beside the test executable and under a scratch working directory.
// Each test runs in a copy of this executable in a directory of its own, so the
// folder made beside it never lands beside the real one.
class PromptForTestFile : public testing::Test {
  protected:
    void SetUp() override {
        relocated_ = testsupport::inRelocatedCopy();
        if (!relocated_) {
            return;
        }
        folder_ = "PromptForTestFile-" + std::to_string(getpid());
        besideExe_ = applicationDirectory() + "/" + folder_;
        std::string scratch =
            (std::filesystem::temp_directory_path() / "promptfortestfile-XXXXXX").string();
        ASSERT_NE(mkdtemp(scratch.data()), nullptr);
        workDir_ = scratch;
        ASSERT_EQ(mkdir(besideExe_.c_str(), 0700), 0);
        ASSERT_EQ(mkdir((workDir_ + "/" + folder_).c_str(), 0700), 0);
        ASSERT_EQ(mkdir((workDir_ + "/" + folder_ + "/sub.dwo").c_str(), 0700), 0);
        write(besideExe_ + "/both.dwo", "beside the executable");
        write(workDir_ + "/" + folder_ + "/both.dwo", "in the working directory");
        write(workDir_ + "/" + folder_ + "/local.dwo", "only in the working directory");
        write(workDir_ + "/typed.dwo", "as typed");
    }

    void TearDown() override {
        if (relocated_) {
            std::filesystem::remove_all(workDir_);
            std::filesystem::remove_all(besideExe_);
        }
    }

    static void write(const std::string& path, const std::string& text) {
        std::ofstream(path) << text;
    }

    // Runs promptForTestFile in the scratch working directory; standard output gets
    // the prompts, then the returned path and the first line of the opened file.
    ChildResult prompt(const std::string& input) {
        return runInChild(
            [&] {
                if (chdir(workDir_.c_str()) != 0) {
                    std::exit(3);
                }
                std::ifstream in;
                const std::string path = promptForTestFile(in, "File? ", folder_, ".dwo");
                std::string line;
                std::getline(in, line);
                std::cout << "\n" << path << "\n" << line << std::endl;
            },
            input);
    }

    bool relocated_ = false;
    std::string folder_;
    std::string besideExe_;
    std::string workDir_;
};

TEST_F(PromptForTestFile, PrefersTheFolderBesideTheExecutable) {
    if (!relocated_) {
        return;
    }
    const ChildResult result = prompt("both.dwo\n");
    EXPECT_EQ(result.out, "File? \n" + besideExe_ + "/both.dwo\nbeside the executable\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(PromptForTestFile, ThenTheFolderUnderTheWorkingDirectoryThenTheNameAsTyped) {
    if (!relocated_) {
        return;
    }
    ChildResult result = prompt("local.dwo\n");
    EXPECT_EQ(result.out, "File? \n" + folder_ + "/local.dwo\nonly in the working directory\n");
    result = prompt("typed.dwo\n");
    EXPECT_EQ(result.out, "File? \ntyped.dwo\nas typed\n");
    const std::string full = workDir_ + "/typed.dwo";
    result = prompt(full + "\n");
    EXPECT_EQ(result.out, "File? \n" + full + "\nas typed\n");
}

TEST_F(PromptForTestFile, AsksAgainUntilAFileOpens) {
    if (!relocated_) {
        return;
    }
    // An empty name and a directory name find only directories, which hold no test.
    const ChildResult result = prompt("missing.dwo\n\nsub.dwo\nlocal.dwo\n");
    EXPECT_EQ(result.out, "File? File? File? File? \n" + folder_ +
                              "/local.dwo\nonly in the working directory\n");
    // Each failure is followed by the files there are: beside the executable first,
    // then under the working directory (the directory sub.dwo is no file).
    const std::string listing =
        "Test files in " + besideExe_ + ": both.dwo; in " + folder_ + ": both.dwo, local.dwo\n";
    EXPECT_EQ(result.err, "Sorry, I can't open that file.\n" + listing +
                              "Sorry, I can't open that file.\n" + listing +
                              "Sorry, I can't open that file.\n" + listing);
}

TEST_F(PromptForTestFile, ListsOnlyTheProblemsFilesSortedWithTheirFolders) {
    if (!relocated_) {
        return;
    }
    write(besideExe_ + "/Zeta.dwo", "upper case sorts first");
    write(besideExe_ + "/alpha.dwo", "");
    write(besideExe_ + "/notes.txt", "another suffix");
    write(besideExe_ + "/.dwo", "only a suffix");
    write(besideExe_ + "/exact-fit", "no suffix");
    const ChildResult result = runInChild(
        [&] {
            if (chdir(workDir_.c_str()) != 0) {
                std::exit(3);
            }
            std::cout << testFileListing(folder_, ".dwo") << "\n"
                      << testFileListing(folder_ + "/", ".dwo") << "\n"
                      << testFileListing(folder_, ".dst") << "\n";
            // Run from beside the executable, both lookups find one folder.
            if (chdir(applicationDirectory().c_str()) != 0) {
                std::exit(3);
            }
            std::cout << testFileListing(folder_, ".dwo") << "\n";
        },
        "");
    const std::string both = "Test files in " + besideExe_ +
                             ": Zeta.dwo, alpha.dwo, both.dwo; in " + folder_ +
                             ": both.dwo, local.dwo\n";
    EXPECT_EQ(result.out, both + both + "No test files in " + besideExe_ + "\n" + "Test files in " +
                              besideExe_ + ": Zeta.dwo, alpha.dwo, both.dwo\n");
}

// A file name is shown with its control characters made visible: a name holding an
// escape sequence cannot act on the terminal. Tabs and UTF-8 are shown as they are.
TEST_F(PromptForTestFile, ListsNamesWithTheirControlCharactersVisible) {
    if (!relocated_) {
        return;
    }
    write(besideExe_ + "/red\x1b[31m.dwo", "");
    write(besideExe_ + "/bell\x07\ttab.dwo", "");
    write(besideExe_ + "/caf\xc3\xa9.dwo", "");
    const ChildResult result = runInChild(
        [&] {
            if (chdir(applicationDirectory().c_str()) != 0) {
                std::exit(3);
            }
            std::cout << testFileListing(folder_, ".dwo") << "\n";
        },
        "");
    EXPECT_EQ(result.out,
              "Test files in " + besideExe_ +
                  ": bell\\x07\ttab.dwo, both.dwo, caf\xc3\xa9.dwo, red\\x1b[31m.dwo\n");
}

// What is no regular file, or too large to be a test file, is refused like a missing file.
TEST_F(PromptForTestFile, RefusesWhatIsNoRegularFileOrTooLarge) {
    if (!relocated_) {
        return;
    }
    // A FIFO would wait forever for a writer, /dev/zero never ends, and a file over 16 MB
    // is no test file.
    ASSERT_EQ(0, mkfifo((workDir_ + "/fifo.dwo").c_str(), 0600));
    std::ofstream{workDir_ + "/huge.dwo"};
    std::filesystem::resize_file(workDir_ + "/huge.dwo", 16777217);  // sparse
    std::ofstream{workDir_ + "/largest.dwo"} << "the largest allowed";
    std::filesystem::resize_file(workDir_ + "/largest.dwo", 16777216);
    const ChildResult result = prompt("fifo.dwo\n/dev/zero\nhuge.dwo\nlargest.dwo\n");
    // Opened: the prompts, the name, and the file's only line (its text, then zeros).
    const std::string opened = "File? File? File? File? \nlargest.dwo\nthe largest allowed";
    EXPECT_EQ(result.out.substr(0, opened.size()), opened);
    EXPECT_EQ(result.out.size(), opened.size() + 16777216 - 19 + 1);
    // The lines that list the test files there are follow each refusal; they are checked
    // above, so only the refusals are compared here.
    std::string refusals;
    std::istringstream lines(result.err);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Test files in ", 0) != 0 && line.rfind("No test files in ", 0) != 0) {
            refusals += line + "\n";
        }
    }
    EXPECT_EQ(refusals,
              "Sorry, I can't open that file.\nSorry, I can't open that file.\n"
              "That file is too large (over 16 MB) to be a data file: huge.dwo\n"
              "Sorry, I can't open that file.\n");
}

TEST_F(PromptForTestFile, EndOfInputIsAnError) {
    if (!relocated_) {
        return;
    }
    const ChildResult result = runInChild(
        [&] {
            try {
                std::ifstream in;
                promptForTestFile(in, "File? ", folder_, ".dwo");
            } catch (const std::exception& ex) {
                std::cout << ex.what();
            }
        },
        "missing.dwo\n");
    EXPECT_EQ(result.out, "File? File? getLine: End of input reached while waiting for line.");
}

}  // namespace
