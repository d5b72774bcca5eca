// The file utilities' Windows side, run under wine: separators, queries, directory
// listing and the settings file's atomic replace.
#include <gtest/gtest.h>

#include <fstream>

#include "system/error.h"
#include "testsupport.h"
#include "util/fileutils.h"
#include "util/ownedfile.h"
#include "util/regularfile.h"

namespace {

// Binary mode keeps Windows from widening a newline to two bytes, so a file's size equals the
// length of its text. The temporary stream closes at the end of the statement, so the file is
// complete when the function returns.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(WindowsFileUtils, UsesBackslashAndSemicolonAndTakesSlashOnInput) {
    EXPECT_EQ("\\", getDirectoryPathSeparator());
    EXPECT_EQ(";", getSearchPathSeparator());
    EXPECT_EQ("maps\\a\\b.dst", toPlatformPath("maps/a/b.dst"));
    const std::string temp = getTempDirectory();
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ('\\', temp.back());
    EXPECT_TRUE(isDirectory(temp));
}

TEST(WindowsFileUtils, QueriesCreatesListsRenamesAndDeletes) {
    const testsupport::ScratchDir dir("fileutils-win");
    const std::string root = dir.path();
    // One call makes both levels, x and then y inside it. The path is built with slashes and
    // queried with backslashes, so both spellings must reach the same folder.
    createDirectoryPath(root + "/x/y");
    EXPECT_TRUE(isDirectory(root + "\\x\\y"));
    createDirectory(root + "\\x\\");  // exists already: quiet
    writeText(root + "\\b", "bb");
    writeText(root + "/a", "a");
    writeText(root + "\\C", "ccc");
    EXPECT_TRUE(fileExists(root + "/b"));
    EXPECT_TRUE(isFile(root + "/b"));
    EXPECT_FALSE(isFile(root + "/x"));
    EXPECT_FALSE(isDirectory(root + "/b"));
    EXPECT_EQ(3, fileSize(root + "/C"));
    // A missing file is reported as -1, which keeps it apart from an empty one.
    EXPECT_EQ(-1, fileSize(root + "/missing"));
    const Vector<std::string> names = listDirectory(root);
    // The four entries are b, a, C and x: no dot entries, and y stays out because it lies a level
    // down. Order goes by character code, so C (67) comes before a (97) whatever order they were
    // created in.
    ASSERT_EQ(4, names.size());
    EXPECT_EQ("C", names[0]);
    EXPECT_EQ("a", names[1]);
    EXPECT_EQ("b", names[2]);
    EXPECT_EQ("x", names[3]);
    renameFile(root + "/a", root + "/z");
    EXPECT_FALSE(fileExists(root + "/a"));
    EXPECT_TRUE(fileExists(root + "/z"));
    deleteFile(root + "/z");
    // deleteFile takes a directory too; y is empty here.
    deleteFile(root + "/x/y");
    EXPECT_FALSE(fileExists(root + "/z"));
    EXPECT_FALSE(fileExists(root + "/x/y"));
    // The limit is inclusive: b holds 2 bytes, so 2 fits and 1 does not.
    EXPECT_EQ(FileFit::Fits, checkRegularFile(root + "/b", 2));
    EXPECT_EQ(FileFit::TooLarge, checkRegularFile(root + "/b", 1));
    EXPECT_EQ(FileFit::NotARegularFile, checkRegularFile(root + "/x", 100));
}

TEST(WindowsFileUtils, AbsolutePathsAndTheCurrentDirectory) {
    const testsupport::ScratchDir dir("fileutils-win");
    const std::string before = getCurrentDirectory();
    setCurrentDirectory(dir.path());
    writeText("f.txt", "1");
    // This must run while the scratch folder is current, since a relative path resolves against
    // it. No folder named sub exists, so the ".." has to cancel it in the text alone.
    const std::string absolute = getAbsolutePath("sub/../f.txt");
    setCurrentDirectory(before);
    EXPECT_EQ(getAbsolutePath(dir.path()) + "\\f.txt", absolute);
    EXPECT_TRUE(fileExists(absolute));
    EXPECT_THROW(setCurrentDirectory(dir.path() + "/none"), ErrorException);
    EXPECT_THROW(listDirectory(dir.path() + "/none"), ErrorException);
}

TEST(WindowsOwnedFile, ReplacesWholeAndReadsBackWithinTheLimit) {
    const testsupport::ScratchDir dir("ownedfile-win");
    const std::string path = dir.path() + "\\settings.txt";
    ASSERT_TRUE(corvanecpplib::writeFileAtomically(path, "font=Mono\n"));
    ASSERT_TRUE(corvanecpplib::writeFileAtomically(path, "color=red\n"));
    std::string text;
    ASSERT_TRUE(corvanecpplib::readOwnedFile(path, 100, text));
    EXPECT_EQ("color=red\n", text);
    std::string unchanged = "kept";
    // The stored text is 10 bytes, over the limit of 5; a refused read must leave the caller's
    // string as it was.
    EXPECT_FALSE(corvanecpplib::readOwnedFile(path, 5, unchanged));
    EXPECT_EQ("kept", unchanged);
    EXPECT_FALSE(corvanecpplib::readOwnedFile(dir.path(), 100, unchanged));
    // Only the settings file is left: no temporary file beside it.
    EXPECT_EQ(1, listDirectory(dir.path()).size());
}

}  // namespace
