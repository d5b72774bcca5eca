// The console chooser that start-up shows when several main functions are
// registered, driven end to end through the library's entry in a child process
// with the user's answers piped to standard input.
#include <gtest/gtest.h>

#include <QThread>
#include <cstdlib>
#include <iostream>
#include <string>

#include "system/consolestate.h"
#include "system/mainregistry.h"
#include "system/startup.h"
#include "testsupport.h"

namespace {

using testsupport::ChildResult;

int programMain() {
    std::cout << "the program's own main ran" << std::endl;
    return 0;
}

// Registers `count` entries named "entry01", "entry02", ... (registered in reverse
// to show that the listing is sorted) and starts the library without a console.
ChildResult chooseAmong(int count, const std::string& input) {
    return testsupport::runInChild(
        [count] {
            for (int i = count; i >= 1; --i) {
                const std::string name = (i < 10 ? "entry0" : "entry") + std::to_string(i);
                corvanecpplib::addMainFunction(name, [name] {
                    std::cout << name << " ran on "
                              << QThread::currentThread()->objectName().toStdString() << std::endl;
                    return 7;
                });
            }
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            corvanecpplib::setConsoleEnabled(false);
            char argv0[] = "mainchooser_test";
            char* argv[] = {argv0, nullptr};
            corvanecpplib::runLibraryMain(1, argv, programMain);
        },
        input);
}

const char* const kTwoEntries = "main functions available:\n 1) entry01\n 2) entry02\n";

}  // namespace

TEST(ConsoleChooser, RunsTheChosenEntryOnTheProgramThreadAfterARangeComplaint) {
    const ChildResult result = chooseAmong(2, "3\nx\n2\n");
    EXPECT_EQ(std::string(kTwoEntries) +
                  "Your choice? Your choice? Your choice? entry02 ran on Main (student)\n",
              result.out);
    EXPECT_EQ("Please type a value between 0 and 2.\nIllegal integer format. Try again.\n",
              result.err);
    EXPECT_TRUE(result.exited);
}

TEST(ConsoleChooser, NumbersAreRightAlignedInTwoColumns) {
    const ChildResult result = chooseAmong(10, "10\n");
    const std::string listing = result.out.substr(0, result.out.find("Your choice? "));
    EXPECT_NE(std::string::npos, listing.find("\n 9) entry09\n10) entry10\n")) << listing;
    EXPECT_NE(std::string::npos, result.out.find("Your choice? entry10 ran")) << result.out;
}

TEST(ConsoleChooser, EndOfInputEndsThroughTheFailureReport) {
    const ChildResult result = chooseAmong(2, "");
    EXPECT_EQ(std::string(kTwoEntries) + "Your choice? ", result.out);
    EXPECT_NE(std::string::npos,
              result.err.find("getInteger: End of input reached while waiting for integer value."))
        << result.err;
    EXPECT_FALSE(result.exited);
}
