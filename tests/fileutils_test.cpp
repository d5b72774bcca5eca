/*
 * Checks the path functions and the filename matcher with tables of strings, and the file
 * functions against a real directory that a fixture makes for each test. Whatever would disturb
 * the test process, such as a changed environment, scripted standard input, another user id or a
 * replaced /tmp, runs in a child process whose output is compared. Tests that need rights the
 * machine does not grant are skipped rather than failed.
 */
#include "util/fileutils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "errorcapture.h"
#include "system/error.h"
#include "testsupport.h"

namespace fs = std::filesystem;

namespace {

// A fresh directory for one test, removed afterwards.
class TempDirTest : public ::testing::Test {
  protected:
    // mkdtemp overwrites the XXXXXX in place, hence the writable string. dir_ is set only once the
    // directory exists.
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "fileutils_test.XXXXXX").string();
        ASSERT_NE(nullptr, ::mkdtemp(templ.data()));
        dir_ = templ;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Joins without tidying, so mixed separators such as "x/y\\z" reach the tested function
    // unchanged.
    std::string path(const std::string& relative) const { return dir_ + "/" + relative; }
    void writeFile(const std::string& relative, const std::string& content) const {
        // Binary mode and the std::string overload write the content byte for byte, NULs included.
        // The temporary stream closes at the end of the statement, so the file is complete on
        // return.
        std::ofstream(path(relative), std::ios::binary) << content;
    }

    // Has no trailing slash; tests that expect one add it themselves.
    std::string dir_;
};

// Lets a listing be compared with a braced std::vector.
std::vector<std::string> asStd(const Vector<std::string>& v) {
    return std::vector<std::string>(v.begin(), v.end());
}

}  // namespace

TEST(PathArithmetic, BothSeparatorsTakeAPathApart) {
    // The last separator of either kind splits head from tail, and a head that is only the root
    // separator comes back as "/", even for "\\x". Only a dot in the tail starts an extension, so
    // "dir.v2/file" has none, and the last dot counts: "a.b.c" gives "a.b" and ".c". In each row
    // root plus extension spells the path again.
    struct Case {
        const char* path;
        const char* head;
        const char* tail;
        const char* root;
        const char* extension;
    } cases[] = {
        {"maps/seattle.dst", "maps", "seattle.dst", "maps/seattle", ".dst"},
        {"maps\\seattle.dst", "maps", "seattle.dst", "maps\\seattle", ".dst"},
        {"a/b\\c.txt", "a/b", "c.txt", "a/b\\c", ".txt"},
        {"/x", "/", "x", "/x", ""},
        {"\\x", "/", "x", "\\x", ""},
        {"x", "", "x", "x", ""},
        {"dir.v2/file", "dir.v2", "file", "dir.v2/file", ""},
        {"a.b.c", "", "a.b.c", "a.b", ".c"},
        {"dir/", "dir", "", "dir/", ""},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.head, getHead(c.path)) << c.path;
        EXPECT_EQ(c.tail, getTail(c.path)) << c.path;
        EXPECT_EQ(c.root, getRoot(c.path)) << c.path;
        EXPECT_EQ(c.extension, getExtension(c.path)) << c.path;
    }
}

TEST(PathArithmetic, PlatformConventions) {
    EXPECT_EQ("/", getDirectoryPathSeparator());
    EXPECT_EQ(":", getSearchPathSeparator());
    EXPECT_EQ("a/b/c", toPlatformPath("a\\b/c"));
    EXPECT_EQ("", toPlatformPath(""));
}

TEST(MatchFilenamePattern, StarsQuestionMarksAndClasses) {
    // The pattern must cover the whole name, so "ab" fails "a?b", where "?" needs a character of
    // its own. The last row is about time: its name has no "c" and cannot match, but a matcher
    // that retries each star in every possible way would take practically forever to find that
    // out.
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"test1.dwo", "*.dwo", true},
        {"test1.dwo", "test?.dwo", true},
        {"test1.dwo", "[a-s]*", false},
        {"test1.dwo", "[^a-s]*", true},
        {"test1.dwo", "*", true},
        {"", "*", true},
        {"", "", true},
        {"a", "", false},
        {"", "?", false},
        {"ab", "a?b", false},
        {"Test1.dwo", "t*", false},  // case-sensitive
        {"b", "[abc]", true},
        {"d", "[abc]", false},
        {"d", "[^abc]", true},
        {"-", "[a-]", true},  // a "-" that closes the class stands for itself
        {"x", "[]", false},
        {"x", "[]x", false},
        {"a]", "[^]]", true},  // "[^]" takes any one character, then "]" itself
        {"x", "[^]", true},
        {"", "[^]", false},
        {"xy", "[^]", false},
        {"m.dst", "[a-cm]*.dst", true},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab",
         "*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*c", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.matches, matchFilenamePattern(c.name, c.pattern))
            << c.name << " ~ " << c.pattern;
    }
}

TEST(MatchFilenamePattern, UnclosedClassIsReportedWhenReached) {
    // An unclosed class raises an error instead of counting as a mismatch. In the second pattern
    // it is the star that leads to the class.
    EXPECT_EQ("matchFilenamePattern: missing ]",
              errorMessageOf([] { matchFilenamePattern("abc", "[abc"); }));
    EXPECT_EQ("matchFilenamePattern: missing ]",
              errorMessageOf([] { matchFilenamePattern("xyz", "*[^z"); }));
    // Never reached: the literal before it already fails, or no name is left.
    EXPECT_FALSE(matchFilenamePattern("abc", "x[abc"));
    EXPECT_FALSE(matchFilenamePattern("", "[abc"));
}

TEST_F(TempDirTest, ListDirectorySortsByBytesAndSkipsDots) {
    writeFile("b", "");
    writeFile("a", "");
    writeFile("C", "");
    fs::create_directory(path("sub"));
    // In byte order capitals come before small letters, "C" being 67 and "a" 97. Directories are
    // sorted in among the files.
    EXPECT_EQ((std::vector<std::string>{"C", "a", "b", "sub"}), asStd(listDirectory(dir_)));

    Vector<std::string> filled;
    // The overload that fills a vector must replace its contents: after listing an empty folder
    // the old entry has to be gone.
    filled.add("stale");
    listDirectory(path("sub"), filled);
    EXPECT_TRUE(filled.isEmpty());
}

TEST_F(TempDirTest, ListDirectoryOfMissingFolderRaisesWithTheExpandedPath) {
    // quoted is the path as the message shows it, with backslashes already turned into slashes.
    struct Case {
        std::string path;
        std::string quoted;
    } cases[] = {
        {path("missing"), path("missing")},
        {dir_ + "\\missing\\deeper", dir_ + "/missing/deeper"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ("listDirectory: Can't list directory \"" + c.quoted + "\"",
                  errorMessageOf([&] { listDirectory(c.path); }));
    }
}

TEST_F(TempDirTest, QueriesTellFilesFromDirectories) {
    writeFile("f.txt", "12345");
    EXPECT_TRUE(fileExists(path("f.txt")));
    EXPECT_TRUE(isFile(path("f.txt")));
    EXPECT_FALSE(isDirectory(path("f.txt")));
    EXPECT_TRUE(fileExists(dir_));
    EXPECT_FALSE(isFile(dir_));
    EXPECT_TRUE(isDirectory(dir_));
    EXPECT_FALSE(fileExists(path("none")));
    EXPECT_FALSE(isFile(path("none")));
    EXPECT_EQ(5, fileSize(path("f.txt")));
    // -1 stands for both a missing file and a directory, which keeps 0 free for a file that is
    // really empty.
    EXPECT_EQ(-1, fileSize(path("none")));
    EXPECT_EQ(-1, fileSize(dir_));
    // Backslashes are separators too.
    fs::create_directory(path("d"));
    writeFile("d/g", "x");
    EXPECT_TRUE(isFile(dir_ + "\\d\\g"));
}

TEST_F(TempDirTest, CreateDirectoryAndPath) {
    createDirectory(path("one"));
    EXPECT_TRUE(isDirectory(path("one")));
    createDirectory(path("one"));  // existing: quiet
    createDirectory(path("one/"));
    writeFile("file", "");
    // An existing directory is accepted quietly, but an existing file of that name is an error. So
    // is a missing parent, which only createDirectoryPath would make.
    EXPECT_EQ("createDirectory: Can't create " + path("file"),
              errorMessageOf([&] { createDirectory(path("file")); }));
    EXPECT_EQ("createDirectory: Can't create " + path("no/such"),
              errorMessageOf([&] { createDirectory(path("no/such")); }));

    createDirectoryPath(path("x/y\\z"));
    EXPECT_TRUE(isDirectory(path("x/y/z")));
    createDirectoryPath(path("x/y/z"));  // all there already
    createDirectoryPath("");
    // The message names "file", not "file/sub": the parts are created from the left, and the first
    // one that cannot be made stops the work.
    EXPECT_EQ("createDirectory: Can't create " + path("file"),
              errorMessageOf([&] { createDirectoryPath(path("file/sub")); }));
}

TEST_F(TempDirTest, DeleteAndRenameIgnoreFailures) {
    writeFile("old", "data");
    renameFile(path("old"), path("new"));
    EXPECT_FALSE(fileExists(path("old")));
    EXPECT_EQ("data", readEntireFile(path("new")));
    // Nothing is returned or raised for a missing source, so the only evidence is that no target
    // appeared.
    renameFile(path("missing"), path("other"));
    EXPECT_FALSE(fileExists(path("other")));

    fs::create_directory(path("emptydir"));
    // deleteFile also removes an empty directory.
    deleteFile(path("emptydir"));
    deleteFile(path("new"));
    deleteFile(path("missing"));
    EXPECT_FALSE(fileExists(path("emptydir")));
    EXPECT_FALSE(fileExists(path("new")));
}

TEST_F(TempDirTest, ReadEntireFileAndStream) {
    // 19 counts the NUL and the four letters after it, so a reader that stops at the NUL would
    // lose the tail.
    const std::string content = std::string("line 1\nline 2\n\0tail", 19);
    writeFile("in.txt", content);
    // Old content shows whether the read replaces the string or appends to it.
    std::string out = "old";
    EXPECT_TRUE(readEntireFile(path("in.txt"), out));
    EXPECT_EQ(content, out);
    EXPECT_FALSE(readEntireFile(path("none"), out));
    // On Linux a directory can be opened for reading and only the reads fail, so it takes a check
    // of its own to refuse it.
    EXPECT_FALSE(readEntireFile(dir_, out));
    // The overload that returns the text has no flag to give back, so it raises an error instead.
    EXPECT_EQ("input file not found or cannot be opened: " + path("none"),
              errorMessageOf([&] { readEntireFile(path("none")); }));

    std::istringstream stream("abc\ndef");
    readEntireStream(stream, out);
    EXPECT_EQ("abc\ndef", out);
}

TEST_F(TempDirTest, OpenFileClearsOldStateAndReportsFailure) {
    writeFile("in.txt", "x");
    std::ifstream input;
    EXPECT_FALSE(openFile(input, path("none")));
    EXPECT_TRUE(input.fail());
    // The failed attempt above left the stream's fail bit set. It must be cleared, or the stream
    // would still count as failed and the get below would read nothing.
    EXPECT_TRUE(openFile(input, path("in.txt")));
    EXPECT_EQ('x', input.get());
    EXPECT_FALSE(openFile(input, dir_));

    std::ofstream output;
    EXPECT_TRUE(openFile(output, path("out.txt")));
    output << "new";
    output.close();
    EXPECT_TRUE(openFile(output, path("out.txt")));  // truncates
    output.close();
    // The file held the three bytes of "new"; 0 shows that the second open emptied it.
    EXPECT_EQ(0, fileSize(path("out.txt")));
    EXPECT_FALSE(openFile(output, path("no/such/out.txt")));
}

TEST_F(TempDirTest, WorkingDirectoryAndAbsolutePaths) {
    // The working directory belongs to the whole process, and TearDown removes dir_, so the old
    // one is remembered and restored below.
    const std::string before = getCurrentDirectory();
    setCurrentDirectory(dir_);
    const std::string here = getCurrentDirectory();
    // The system reports the working directory with symbolic links resolved, while the temporary
    // folder may have been reached through one.
    EXPECT_EQ(fs::canonical(dir_).string(), here);
    // Worked out on the text alone: neither "a" nor "b" exists, yet "b/.." cancels out. The next
    // lines show that a trailing separator is kept and that ".." at the root stays there.
    EXPECT_EQ(here + "/a/c", getAbsolutePath("a/./b/../c"));
    EXPECT_EQ(here + "/a/", getAbsolutePath("a\\"));
    EXPECT_EQ("/", getAbsolutePath("/.."));
    EXPECT_EQ("/x/y", getAbsolutePath("//x/../x/y"));
    EXPECT_EQ("", getAbsolutePath(""));
    setCurrentDirectory(before);
    EXPECT_EQ(before, getCurrentDirectory());
    EXPECT_EQ("setCurrentDirectory: Can't change to " + path("none"),
              errorMessageOf([&] { setCurrentDirectory(path("none")); }));
}

TEST_F(TempDirTest, TempDirectoryIsTmpdirOrAPrivateFolder) {
    const auto withTmpdir = testsupport::runInChild([this] {
        ::setenv("TMPDIR", dir_.c_str(), 1);
        std::cout << getTempDirectory();
    });
    // The slash at the end is added by getTempDirectory; TMPDIR was set without one.
    EXPECT_EQ(dir_ + "/", withTmpdir.out);

    // Without TMPDIR the folder is /tmp/cvl-<uid>; the child's /tmp is this test's
    // own directory, so the real one is never touched.
    const std::string name = "cvl-" + std::to_string(::getuid());
    const auto without = testsupport::runInChildWithPrivateTmp(dir_, [] {
        ::unsetenv("TMPDIR");
        std::cout << getTempDirectory();
    });
    // This exit status tells that the helper could not give the child its own /tmp. That is a
    // limit of the machine, so the test is skipped.
    if (without.exited && without.status == testsupport::kNoPrivateTmp) {
        GTEST_SKIP() << "needs a private mount namespace (root)";
    }
    ASSERT_EQ("/tmp/" + name + "/", without.out) << without.err;
    struct stat info {};
    // The child saw the folder under /tmp, this process finds the same one under dir_. lstat does
    // not follow links, so a link to a directory would not pass as one.
    ASSERT_EQ(0, ::lstat(path(name).c_str(), &info));
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(::getuid(), info.st_uid);
    EXPECT_EQ(0700u, info.st_mode & 0777);
}

TEST_F(TempDirTest, PromptUserForFileAsksUntilANameOpens) {
    writeFile("in.txt", "data");
    const std::string missing = path("none");
    // The scripted answers are an empty line, a missing file and a good name. The first two each
    // cost one complaint. With no prompt given, none is printed before the first answer, but
    // "Input file: " precedes each further try.
    const auto result = testsupport::runInChild(
        [] {
            std::ifstream input;
            const std::string name = promptUserForFile(input);
            // Reading "d", the first byte of "data", shows that the stream is left open at the
            // start of the file.
            std::cout << "[" << name << "] " << static_cast<char>(input.get());
        },
        "\n" + missing + "\n" + path("in.txt") + "\n");
    EXPECT_EQ(
        "Unable to open that file.  Try again.\nInput file: "
        "Unable to open that file.  Try again.\nInput file: [" +
            path("in.txt") + "] d",
        result.out);

    const auto output = testsupport::runInChild(
        [] {
            std::ofstream out;
            const std::string name = promptUserForFile(out, "", "No.");
            std::cout << "[" << name << "]";
        },
        path("no/such") + "\n" + path("out.txt") + "\n");
    EXPECT_EQ("No.\nOutput file: [" + path("out.txt") + "]", output.out);
    // For an output stream, opening the name is what creates the file.
    EXPECT_TRUE(isFile(path("out.txt")));

    const auto named = testsupport::runInChild(
        [] {
            const std::string name = promptUserForFile("File?");
            std::cout << "[" << name << "]";
        },
        "nowhere\n" + path("in.txt") + "\n");
    // A given prompt is shown before each try, with a space added after "File?".
    EXPECT_EQ("File? Unable to open that file.  Try again.\nFile? [" + path("in.txt") + "]",
              named.out);
}

TEST(PromptUserForFile, EndOfInputRaisesInsteadOfAskingForever) {
    // The single answer is used up by the first try, so the second meets the end of the input. The
    // error comes from getLine and passes through promptUserForFile unchanged.
    const auto result = testsupport::runInChild(
        [] {
            try {
                promptUserForFile("File:");
            } catch (const ErrorException& ex) {
                std::cout << "|" << ex.what();
            }
        },
        "no-such-file\n");
    EXPECT_EQ(
        "File: Unable to open that file.  Try again.\nFile: |"
        "getLine: End of input reached while waiting for line.",
        result.out);
}

// Runs getTempDirectory as another user whose /tmp/cvl-<uid> was prepared by
// prepare(path) as root; returns what it printed or the error it raised. The
// child's /tmp is tmpRoot.
static testsupport::ChildResult tempDirectoryAsUser(
    const std::string& tmpRoot, uid_t uid, const std::function<void(const std::string&)>& prepare) {
    const std::string dir = tmpRoot + "/cvl-" + std::to_string(uid);
    // Clears what an earlier call left behind, so each prepare starts without the folder.
    fs::remove_all(dir);
    prepare(dir);
    return testsupport::runInChildWithPrivateTmp(tmpRoot, [uid] {
        ::unsetenv("TMPDIR");
        // The group must change first: once the user id is no longer root, the process may not
        // change its group.
        if (::setgid(uid) != 0 || ::setuid(uid) != 0) {
            std::cout << "setuid failed";
            return;
        }
        try {
            std::cout << getTempDirectory();
        } catch (const ErrorException& ex) {
            std::cout << ex.what();
        }
    });
}

TEST_F(TempDirTest, TempDirectoryRefusesAFolderThisUserDoesNotOwnOrALink) {
    if (::getuid() != 0) {
        GTEST_SKIP() << "needs root to act as other users";
    }
    // An empty callable finds out whether a private /tmp can be had before anything is set up.
    const auto probe = testsupport::runInChildWithPrivateTmp(dir_, [] {});
    if (probe.exited && probe.status == testsupport::kNoPrivateTmp) {
        GTEST_SKIP() << "needs a private mount namespace to give the other user its own /tmp "
                        "(this root cannot make one: a chroot, or a container without mount "
                        "rights)";
    }
    // Stands in for /tmp: anybody may make a folder in it.
    fs::permissions(dir_, fs::perms::all | fs::perms::sticky_bit);
    const uid_t uid = 54321;
    // seen and dir are two names for one folder: the first for messages from the child, the second
    // for what this process inspects.
    const std::string seen = "/tmp/cvl-" + std::to_string(uid);  // as the child sees it
    const std::string dir = path("cvl-" + std::to_string(uid));
    const auto asUser = [this, uid](const std::function<void(const std::string&)>& prepare) {
        return tempDirectoryAsUser(dir_, uid, prepare).out;
    };

    // The folder is made while still root and so belongs to root. Open permissions do not help:
    // the owner is what counts.
    EXPECT_EQ("getTempDirectory: " + seen + " is not a directory owned by this user",
              asUser([](const std::string& d) { ::mkdir(d.c_str(), 0777); }));

    const std::string target = path("cvl-link-target");
    ::mkdir(target.c_str(), 0700);
    // The target is a private folder owned by the right user, so being reached through a link is
    // the only reason left to refuse it.
    ASSERT_EQ(0, ::chown(target.c_str(), uid, uid));
    EXPECT_EQ("getTempDirectory: " + seen + " is not a directory owned by this user",
              asUser([&](const std::string& d) { ::symlink(target.c_str(), d.c_str()); }));

    // Owned but readable by others: made private again.
    EXPECT_EQ(seen + "/", asUser([uid](const std::string& d) {
                  ::mkdir(d.c_str(), 0755);
                  ::chown(d.c_str(), uid, uid);
                  ::chmod(d.c_str(), 0755);
              }));
    struct stat info {};
    ASSERT_EQ(0, ::lstat(dir.c_str(), &info));
    EXPECT_EQ(0700u, info.st_mode & 0777);

    // Missing: created private.
    EXPECT_EQ(seen + "/", asUser([](const std::string&) {}));
    // Looked up again, because info still describes the folder of the previous case.
    ASSERT_EQ(0, ::lstat(dir.c_str(), &info));
    EXPECT_EQ(uid, info.st_uid);
    EXPECT_EQ(0700u, info.st_mode & 0777);
}
