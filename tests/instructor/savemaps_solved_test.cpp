// "--save-maps FOLDER" on runs whose searches find an answer: the pictures of trying
// a count, of watched searches (one per step, their keys left out, a second search of
// a map numbered after the first) and the call tree each watched search leaves.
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

fs::path freshFolder(const std::string& name) {
    const fs::path folder =
        fs::temp_directory_path() / (name + "-" + std::to_string(static_cast<long>(::getpid())));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}
// Trying a count first clears the marks of the map just drawn, which leaves the
// window as it was, then shows the answer: every step still leaves its picture.
TEST(SaveMaps, EachStepOfTryingACountLeavesAPicture) {
    const fs::path folder = freshFolder("counted-maps");
    const testsupport::ChildResult result =
        testsupport::runProgram(CVL_TERM_PROGRAM, {"--save-maps", folder.string()},
                                "2\nline-of-three.dst\n1\n\nn\n7\n", {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(result.status, 0) << result.err;
    for (const char* name : {"line-of-three.png", "line-of-three-2.png", "line-of-three-3.png"}) {
        EXPECT_TRUE(fs::is_regular_file(folder / name)) << name;
    }
    EXPECT_FALSE(fs::exists(folder / "line-of-three-4.png"));
    fs::remove_all(folder);
}

// Menu choice 3 watched: the integer program settles the minimum of line-of-three (1),
// so the one search that really runs is the one at 1 stockpile (6 steps: push A, place
// A, a cut, take back A, place B, pop A; it is enough), and the count of 0 the binary
// search then tries is answered without a search: 6 frames in all, not a 7th for a
// search that did not run.
TEST(SaveMaps, AWatchedBinarySearchShowsOnlyTheSearchThatRan) {
    const fs::path folder = freshFolder("chaptered-maps");
    const testsupport::ChildResult result =
        testsupport::runProgram(CVL_TERM_PROGRAM, {"--watch", "--save-maps", folder.string()},
                                "3\nline-of-three.dst\nn\n7\n", {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(result.status, 0) << result.err;
    for (int frame = 1; frame <= 6; ++frame) {
        char name[40];
        std::snprintf(name, sizeof name, "line-of-three-watch-%04d.png", frame);
        EXPECT_TRUE(fs::is_regular_file(folder / name)) << name;
    }
    EXPECT_FALSE(fs::exists(folder / "line-of-three-watch-0007.png"));
    EXPECT_NE(result.out.find("Your code reports that 1 city are required."), std::string::npos)
        << result.out;
    fs::remove_all(folder);
}

// The yellow pixels of the line naming the keys in the rectangle from (left, top) to
// (right, bottom), both excluded.
int keysInk(const QImage& image, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < std::min(bottom, image.height()); ++y) {
        for (int x = left; x < std::min(right, image.width()); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) > 0x90 && qGreen(pixel) > 0x70 && qBlue(pixel) < qGreen(pixel) - 0x40) {
                ++count;
            }
        }
    }
    return count;
}

// A saved picture is not played, so it names no keys: not at the foot of the call panel
// beside the map (962 + 8, baseline 692), nor under the Schedule's columns (20, baseline
// 513). The calls are there, in their colour #C0D0FF.
TEST(SaveMaps, WatchedPicturesNameNoKeys) {
    const struct {
        const char* session;
        const char* picture;
        int left, top, right, bottom;  // where the keys would be
        int callX, callY;              // the first call line's left end and baseline
    } cases[] = {
        {"3\nline-of-three.dst\nn\n7\n", "line-of-three-watch-0002.png", 962, 678, 1602, 700, 970,
         23},
        {"1\nexact-fit.dwo\nn\n7\n", "exact-fit-watch-0002.png", 0, 500, 580, 520, 580, 45},
    };
    for (const auto& c : cases) {
        const fs::path folder = freshFolder("keyless-pictures");
        const testsupport::ChildResult result =
            testsupport::runProgram(CVL_TERM_PROGRAM, {"--watch", "--save-maps", folder.string()},
                                    c.session, {"QT_QPA_PLATFORM=offscreen"});
        EXPECT_EQ(result.status, 0) << result.err;
        QImage image;
        ASSERT_TRUE(image.load(QString::fromStdString((folder / c.picture).string()))) << c.picture;
        EXPECT_EQ(0, keysInk(image, c.left, c.top, c.right, c.bottom)) << c.picture;
        int callInk = 0;
        for (int y = c.callY - 11; y <= c.callY; ++y) {
            for (int x = c.callX; x < c.callX + 60; ++x) {
                const QRgb pixel = image.pixel(x, y);
                callInk += qBlue(pixel) >= qRed(pixel) + 0x20 && qGreen(pixel) > qRed(pixel);
            }
        }
        EXPECT_GT(callInk, 10) << c.picture << ": no call drawn";
        fs::remove_all(folder);
    }
}

// Two watched searches of the same map in one run (a count of 1 tried twice, 6 steps each,
// as above): the second one's frames take the map's next number instead of overwriting the
// first one's, and the text is that of the same run unwatched.
TEST(SaveMaps, ASecondWatchedSearchOfAMapKeepsTheFirstOnesFrames) {
    const fs::path folder = freshFolder("searched-twice");
    const std::string input = "2\nline-of-three.dst\n1\n1\n\nn\n7\n";
    const testsupport::ChildResult watched =
        testsupport::runProgram(CVL_TERM_PROGRAM, {"--watch", "--save-maps", folder.string()},
                                input, {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(watched.status, 0) << watched.err;
    for (const char* search : {"line-of-three", "line-of-three-2"}) {
        for (int frame = 1; frame <= 6; ++frame) {
            char name[48];
            std::snprintf(name, sizeof name, "%s-watch-%04d.png", search, frame);
            EXPECT_TRUE(fs::is_regular_file(folder / name)) << name;
        }
    }
    EXPECT_FALSE(fs::exists(folder / "line-of-three-watch-0007.png"));
    EXPECT_FALSE(fs::exists(folder / "line-of-three-3-watch-0001.png"));

    const fs::path plainFolder = freshFolder("searched-twice-unwatched");
    const testsupport::ChildResult plain =
        testsupport::runProgram(CVL_TERM_PROGRAM, {"--save-maps", plainFolder.string()}, input,
                                {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(plain.out, watched.out);
    fs::remove_all(folder);
    fs::remove_all(plainFolder);
}

// Each watched search leaves its call tree beside its frames, numbered as they are:
// the search at 1 stockpile with its cut, then the one at 2.
TEST(SaveMaps, EachWatchedSearchLeavesItsCallTreeAsPngAndSvg) {
    const fs::path folder = freshFolder("searched-trees");
    const testsupport::ChildResult watched = testsupport::runProgram(
        CVL_TERM_PROGRAM, {"--watch", "--save-maps", folder.string()},
        "2\nline-of-three.dst\n1\n2\n\nn\n7\n", {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(watched.status, 0) << watched.err;
    const struct {
        const char* stem;
        const char* holds;  // a call only that search made
    } searches[] = {{"line-of-three", "A&gt;cut"}, {"line-of-three-2", "A&gt;C"}};
    for (const auto& search : searches) {
        SCOPED_TRACE(search.stem);
        const fs::path png = folder / (std::string(search.stem) + "-calls.png");
        EXPECT_FALSE(QImage(QString::fromStdString(png.string())).isNull());
        const std::string svg =
            testsupport::readFile((folder / (std::string(search.stem) + "-calls.svg")).string());
        EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
        EXPECT_NE(svg.find(search.holds), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(folder / "line-of-three-3-calls.png"));
    fs::remove_all(folder);
}

}  // namespace
