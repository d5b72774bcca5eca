// "--save-maps FOLDER" where a picture cannot be written: each failure is reported
// when it happens and the program ends with status 1 instead of 0.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "testsupport.h"

namespace {

namespace fs = std::filesystem;

// Menu 2 on the one-city map, no count tried, no other map, then Quit: one picture.
const std::string kSession = "2\nsingle-city.dst\n\nn\n7\n";
const std::string kFailure = "Could not save the map picture ";

fs::path freshFolder(const std::string& name) {
    const fs::path folder =
        fs::temp_directory_path() / (name + "-" + std::to_string(static_cast<long>(::getpid())));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

testsupport::ChildResult runSession(const fs::path& folder) {
    return testsupport::runProgram(CVL_TERM_PROGRAM, {"--save-maps", folder.string()}, kSession,
                                   {"QT_QPA_PLATFORM=offscreen"});
}

TEST(SaveMaps, EveryPictureWrittenEndsWithStatusZero) {
    const fs::path folder = freshFolder("saved-maps");
    const testsupport::ChildResult result = runSession(folder);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(fs::is_regular_file(folder / "single-city.png"));
    fs::remove_all(folder);
}

// A folder in the way of the picture's file name: no user can write it, root included.
TEST(SaveMaps, APictureThatCannotBeWrittenEndsWithStatusOne) {
    const fs::path folder = freshFolder("blocked-maps");
    fs::create_directory(folder / "single-city.png");
    const testsupport::ChildResult result = runSession(folder);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(kFailure + (folder / "single-city.png").string()), std::string::npos)
        << result.err;
    EXPECT_NE(result.out.find("Have a nice day!"), std::string::npos);
    fs::remove_all(folder);
}

TEST(SaveMaps, AnUnwritableFolderEndsWithStatusOne) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "running as root, who may write into any folder";
    }
    const fs::path folder = freshFolder("unwritable-maps");
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const testsupport::ChildResult result = runSession(folder);
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(kFailure), std::string::npos) << result.err;
    fs::remove_all(folder);
}

}  // namespace
