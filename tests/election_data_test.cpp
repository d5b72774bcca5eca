// Loading election years: the three places a file is looked for, the first-ten
// rule, and every message for a malformed or missing file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "datafiles.h"
#include "election/electiondata.h"
#include "errorcapture.h"
#include "testsupport.h"
#include "util/fileutils.h"

namespace {

// Runs each test in a fresh, empty working directory, so the data files it writes
// are the only ones the loader can find there.
class ElectionDataTest : public ::testing::Test {
  protected:
    // Everything the tests write uses relative paths, so the switch of directory is what keeps
    // them inside the temporary folder. The old directory is noted before the switch, because
    // TearDown has to go back to it.
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "election-data-test-XXXXXX").string();
        // mkdtemp overwrites the six X characters in the string's own buffer, so pattern must be
        // writable and is copied into dir_ only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        oldDir_ = getCurrentDirectory();
        setCurrentDirectory(dir_);
    }

    // Steps out of the temporary directory before deleting it, so the process is not left in a
    // working directory that no longer exists.
    void TearDown() override {
        setCurrentDirectory(oldDir_);
        std::filesystem::remove_all(dir_);
    }

    // Writes `text` to Elections/Data/<year>.csv under the working directory.
    static void writeDataFile(int year, const std::string& text) {
        // An output stream does not create missing folders. An existing folder is no error here,
        // so a test may write several years or the same year again.
        std::filesystem::create_directories("Elections/Data");
        writeFile("Elections/Data/" + std::to_string(year) + ".csv", text);
    }

    // Binary mode keeps carriage returns and line feeds exactly as the test spells them. Opening
    // truncates an existing file, so a second call replaces the text. The folder must already
    // exist.
    static void writeFile(const std::string& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
        ASSERT_TRUE(out.good());
    }

    // The temporary directory of the running test, removed with its contents in TearDown.
    std::string dir_;
    std::string oldDir_;
};

// The error's own message: its first line (a second names the file and line; the
// end-to-end transcript election-malformed-data checks that line).
std::string loadError(int year, bool simplified) {
    const std::string message = errorMessageOf([&] { loadElectionData(year, simplified); });
    // Without a line feed, find gives npos and substr keeps the whole message.
    return message.substr(0, message.find('\n'));
}

// A header and `count` states named S0, S1, ... with electoral votes i + 1.
std::string fileWithStates(int year, int count) {
    std::ostringstream text;
    // The header holds the year, the minimum for all states and the minimum for a simplified load,
    // so tests expect 1000 or 200. State S3, for example, becomes "S3,XX,4,300".
    text << year << ",1000,200\n";
    for (int i = 0; i < count; ++i) {
        text << "S" << i << ",XX," << i + 1 << "," << 100 * i << "\n";
    }
    return text.str();
}

// Keeps the order of the states, so a comparison checks both which states were loaded and their
// sequence.
std::vector<std::string> namesOf(const ElectionData& data) {
    std::vector<std::string> names;
    for (const State& state : data.states) {
        names.push_back(state.name);
    }
    return names;
}

TEST_F(ElectionDataTest, LoadsEveryFieldInFileOrder) {
    // Both loads read this one file: the full load takes 34000 from the header, the simplified one
    // 9000.
    writeDataFile(1960, "1960,34000,9000\nOhio,OH,25,4161859\n Nevada ,NV,3,107267\n");
    const ElectionData data = loadElectionData(1960, false);
    EXPECT_EQ(data.year, 1960);
    EXPECT_EQ(data.expectedMinimum, 34000);
    ASSERT_EQ(data.states.size(), 2);
    EXPECT_EQ(data.states[0].name, "Ohio");
    EXPECT_EQ(data.states[0].electoralVotes, 25);
    EXPECT_EQ(data.states[0].popularVotes, 4161859);
    EXPECT_EQ(data.states[1].name, " Nevada ");  // names keep their blanks
    EXPECT_EQ(data.states[1].electoralVotes, 3);

    EXPECT_EQ(loadElectionData(1960, true).expectedMinimum, 9000);
}

TEST_F(ElectionDataTest, AcceptsBlanksCarriageReturnsAndATrailingComma) {
    // Blanks around numbers, an empty second field and a carriage return after the last number
    // must all be accepted. The comma ending A's line adds no fifth field, whereas
    // ReportsEachMalformedFile shows that a filled fifth field is rejected.
    writeDataFile(1900, " 1900 ,5,6\r\nA,,1,2,\nB,x,3 ,4\r\n");
    const ElectionData data = loadElectionData(1900, false);
    EXPECT_EQ(data.expectedMinimum, 5);
    ASSERT_EQ(data.states.size(), 2);
    EXPECT_EQ(data.states[0].popularVotes, 2);
    EXPECT_EQ(data.states[1].electoralVotes, 3);
    EXPECT_EQ(data.states[1].popularVotes, 4);
}

TEST_F(ElectionDataTest, SimplifiedKeepsTheFirstTenStates) {
    writeDataFile(2000, fileWithStates(2000, 13));
    const ElectionData data = loadElectionData(2000, true);
    EXPECT_EQ(data.expectedMinimum, 200);
    EXPECT_EQ(namesOf(data), (std::vector<std::string>{"S0", "S1", "S2", "S3", "S4", "S5", "S6",
                                                       "S7", "S8", "S9"}));
    EXPECT_EQ(loadElectionData(2000, false).states.size(), 13);

    // Ten is an upper limit, not a requirement: a year with four states loads all four.
    writeDataFile(2004, fileWithStates(2004, 4));
    EXPECT_EQ(loadElectionData(2004, true).states.size(), 4);
}

TEST_F(ElectionDataTest, BlankLinesAfterTheTenthStateDoNotMatterWhenSimplified) {
    // The text from fileWithStates already ends in a line feed, so the added one makes a blank
    // line right after S9. The simplified load has its ten states by then, while the full load
    // goes on and fails there.
    writeDataFile(2008, fileWithStates(2008, 10) + "\nnot a state line\n");
    EXPECT_EQ(loadElectionData(2008, true).states.size(), 10);
    EXPECT_EQ(loadError(2008, false), "Wrong number of entries on this line.");

    // With nine states the blank line stands where the tenth state is expected, so even the
    // simplified load reaches it and fails.
    writeDataFile(2012, fileWithStates(2012, 9) + "\n" + "S9,XX,1,1\n");
    EXPECT_EQ(loadError(2012, true), "Wrong number of entries on this line.");
}

TEST_F(ElectionDataTest, ReportsEachMalformedFile) {
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    // An empty file fails on the field count of its header, while a good header with no states
    // gets the message about a missing or empty file. One line feed after the last state is
    // normal; a second counts as a blank line and is an error.
    const std::vector<Case> cases = {
        {"empty file", "", "Wrong number of entries on this line."},
        {"header only", "1888,1,2\n", "File is missing or empty?"},
        {"header without line feed", "1888,1,2", "File is missing or empty?"},
        {"header of two fields", "1888,1\nA,AA,1,1\n", "Wrong number of entries on this line."},
        {"header of four fields", "1888,1,2,3\nA,AA,1,1\n",
         "Wrong number of entries on this line."},
        {"another year", "1892,1,2\nA,AA,1,1\n",
         "Election data file doesn't match the expected year."},
        {"state of three fields", "1888,1,2\nA,AA,1\n", "Wrong number of entries on this line."},
        {"state of five fields", "1888,1,2\nA,AA,1,1,1\n", "Wrong number of entries on this line."},
        {"blank line between states", "1888,1,2\nA,AA,1,1\n\nB,BB,1,1\n",
         "Wrong number of entries on this line."},
        {"second line feed at the end", "1888,1,2\nA,AA,1,1\n\n",
         "Wrong number of entries on this line."},
        {"year not a number", "18x8,1,2\nA,AA,1,1\n",
         "stringToInteger: Illegal integer format: \"18x8\""},
        {"minimum not a number", "1888,one,2\nA,AA,1,1\n",
         "stringToInteger: Illegal integer format: \"one\""},
        {"electoral votes not a number", "1888,1,2\nA,AA,1.5,1\n",
         "stringToInteger: Illegal integer format: \"1.5\""},
        {"popular votes not a number", "1888,1,2\nA,AA,1,many\n",
         "stringToInteger: Illegal integer format: \"many\""},
    };
    for (const Case& c : cases) {
        // Each case replaces the same 1888.csv, so no text from the case before is left.
        writeDataFile(1888, c.text);
        EXPECT_EQ(loadError(1888, false), c.message) << c.what;
    }
}

TEST_F(ElectionDataTest, LooksInTheDataFolderThenUnderTheBareName) {
    // Nothing has been written yet, so this shows that no other place supplies a 1920 file and the
    // names read below come from the files planted here.
    EXPECT_EQ(loadError(1920, false), "Can't open a data file for that year.");

    writeFile("1920.csv", "1920,7,8\nBare,BB,3,3\n");
    EXPECT_EQ(loadElectionData(1920, false).states[0].name, "Bare");

    // The data folder comes before the bare name.
    writeDataFile(1920, "1920,7,8\nFolder,FF,3,3\n");
    EXPECT_EQ(loadElectionData(1920, false).states[0].name, "Folder");
}

TEST_F(ElectionDataTest, ADirectoryInTheDataFolderIsPassedOver) {
    // On Linux a directory can be opened for reading and fails only when read, so a plain open
    // test could take this one for the data file. The expected message is the one for no file at
    // all, not the one for an empty file.
    std::filesystem::create_directories("Elections/Data/1924.csv");
    EXPECT_EQ(loadError(1924, false), "Can't open a data file for that year.");

    writeFile("1924.csv", "1924,7,8\nBare,BB,3,3\n");
    EXPECT_EQ(loadElectionData(1924, false).states[0].name, "Bare");
}

TEST_F(ElectionDataTest, TheFolderBesideTheExecutableComesFirst) {
    // Runs in a copy of this executable in a directory of its own, which goes
    // with everything planted beside it.
    if (!testsupport::inRelocatedCopy()) {
        // Planting files beside the executable is left to the relocated copy, so this process ends
        // the test without touching its own folder.
        return;
    }
    const std::filesystem::path beside = applicationDirectory() + "/Elections";
    std::filesystem::create_directories(beside / "Data");
    // Year 4 is outside the historical years 1828 to 2016, so neither file can be mistaken for a
    // real one. Both planted files are valid, and only the state's name tells which was read.
    writeFile((beside / "Data" / "4.csv").string(), "4,1,1\nBeside,BB,3,3\n");
    writeDataFile(4, "4,1,1\nWorkingDirectory,WW,3,3\n");
    EXPECT_EQ(loadElectionData(4, false).states[0].name, "Beside");
}

// Needs no fixture, because the parser gets an open stream and no file is looked up.
TEST(ElectionDataParse, ReadsFromAnyStream) {
    std::istringstream in("1828,10,20\nA,AA,3,5\n");
    const ElectionData data = parseElectionData(in, 1828, false);
    EXPECT_EQ(data.states.size(), 1);
    EXPECT_EQ(data.expectedMinimum, 10);
}

}  // namespace
