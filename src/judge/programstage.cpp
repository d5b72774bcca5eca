/*
 * Fills a freshly emptied stage from a build folder, preferring hard links to copies.
 * stagePrograms() filters the top level with isBuildLeftover() and hands each kept folder to
 * stageTree(), which recurses without that filter; both send regular files through linkOrCopy()
 * and skip symbolic links. The two program paths are filled in last, from what is then found in
 * the stage.
 */
#include "judge/programstage.h"

#include <filesystem>
#include <system_error>

#include "system/error.h"

namespace fs = std::filesystem;

namespace {

const char* const kAnswerer = "recursion-lab-answer";
const char* const kProgram = "recursion-lab-term";

// What a build folder holds besides the programs and their data: never staged.
bool isBuildLeftover(const fs::path& path) {
    const std::string name = path.filename().string();
    // The size test keeps compare() from starting before the name does and asks for a character
    // ahead of the suffix: "judge_autogen" has 13, compares from 5 and matches, while a bare
    // "_autogen" does not.
    const bool generated = name.size() > 8 && name.compare(name.size() - 8, 8, "_autogen") == 0;
    return name == "CMakeFiles" || name == "judge" || generated || path.extension() == ".a" ||
           path.extension() == ".cmake" || name == "Makefile";
}

void linkOrCopy(const fs::path& from, const fs::path& to) {
    std::error_code failed;
    // A link cannot cross file systems, for one; the error_code overload keeps such a failure from
    // throwing, so that the copy can take over.
    fs::create_hard_link(from, to, failed);
    if (failed) {
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    }
    // Bits are added, not replaced, so a program stays executable. A hard link shares its inode,
    // so the build file gains them too.
    fs::permissions(to, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::add);
}

void stageTree(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    fs::permissions(to, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        // Asked first because is_directory() and is_regular_file() follow links; a link to a
        // parent folder would otherwise recurse without end.
        if (entry.is_symlink()) {
            continue;
        }
        const fs::path target = to / entry.path().filename();
        if (entry.is_directory()) {
            stageTree(entry.path(), target);
        } else if (entry.is_regular_file()) {
            linkOrCopy(entry.path(), target);
        }
    }
}

}  // namespace

StagedPrograms stagePrograms(const std::string& built, const std::string& stage) {
    StagedPrograms staged;
    try {
        fs::remove_all(stage);
        fs::create_directories(stage);
        fs::permissions(stage, fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
        for (const fs::directory_entry& entry : fs::directory_iterator(built)) {
            if (isBuildLeftover(entry.path()) || entry.is_symlink()) {
                continue;
            }
            const fs::path target = fs::path(stage) / entry.path().filename();
            if (entry.is_directory()) {
                stageTree(entry.path(), target);
            } else if (entry.is_regular_file()) {
                linkOrCopy(entry.path(), target);
            }
        }
    } catch (const fs::filesystem_error& ex) {
        error(std::string("cannot stage the programs: ") + ex.what());
    }
    staged.folder = stage;
    if (fs::exists(fs::path(stage) / kAnswerer)) {
        staged.answerer = stage + "/" + kAnswerer;
    }
    if (fs::exists(fs::path(stage) / kProgram)) {
        staged.program = stage + "/" + kProgram;
    }
    return staged;
}
