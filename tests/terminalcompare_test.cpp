// What --compare prints for an expected-output file and a run's transcript: the
// comparison's differences, else the lines printed past the expected end (a few of
// them, then "..."), else "No differences found".
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "console/terminalcompare.h"
#include "testsupport.h"

namespace {

TEST(TerminalCompare, DifferencesThenLinesPastTheEndThenNone) {
    testsupport::ScratchDir folder("terminalcompare");
    const std::string expectedFile = folder.path() + "/expected-output-1.txt";
    std::ofstream(expectedFile) << "a\nb\n";
    std::string twelveMore = "a\nb\n";
    std::string tenShown;
    for (int line = 3; line <= 14; ++line) {
        twelveMore += "x" + std::to_string(line) + "\n";
        if (line <= 12) {
            tenShown += "\nSTUDENT  > x" + std::to_string(line);
        }
    }
    struct Case {
        const char* label;
        std::string transcript;
        std::string printed;
    };
    const Case cases[] = {
        {"the same", "a\nb\n", "No differences found"},
        {"blank lines after the end show nothing", "a\nb\n\n  \n", "No differences found"},
        {"one line past the end", "a\nb\nc\n",
         "Student line 3 past the end of the expected output\nSTUDENT  > c"},
        {"ten lines past the end are shown, then \"...\"", twelveMore,
         "Student lines 3-14 past the end of the expected output" + tenShown + "\n..."},
        {"a difference before the end is the comparison's", "a\nz\n",
         "Line 2 does not match\nEXPECTED < b\nSTUDENT  > z"},
        // Longer than expected and different before the end: the difference is told,
        // and the comparison's block takes the extra line with it.
        {"a difference before the end beats the lines past it", "a\nz\nc\n",
         "Line 2 changed to student line 2-3\nEXPECTED < b\nSTUDENT  > z\nSTUDENT  > c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(corvanecpplib::compareWithExpectedFile(expectedFile, c.transcript), c.printed);
    }
    EXPECT_EQ(corvanecpplib::compareWithExpectedFile(folder.path() + "/none.txt", "a\n"),
              "File not found: " + folder.path() + "/none.txt");
}

}  // namespace
