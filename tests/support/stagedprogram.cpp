/*
 * Copies programs into one folder under the temporary directory, named with the process id, and
 * hands out the paths of the copies. The first request creates the folder through a function-local
 * static, and a map from each requested path to its copy spares later requests the copying.
 */
#include "stagedprogram.h"

#include <unistd.h>

#include <filesystem>
#include <map>
#include <system_error>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

// The folder of the copies, made on first use and removed with the process.
class Stage {
  public:
    Stage() {
        folder_ = fs::temp_directory_path() / ("cvl-staged-programs-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        // Set outright, because the umask can narrow what create_directories grants; other users
        // need the execute bit to pass through the folder.
        fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    }
    ~Stage() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    const std::string& copyOf(const std::string& program) {
        auto found = copies_.find(program);
        if (found == copies_.end()) {
            const fs::path copy = folder_ / fs::path(program).filename();
            fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
            fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
            found = copies_.emplace(program, copy.string()).first;
        }
        // The reference outlives later insertions, since a std::map never moves its entries.
        return found->second;
    }

  private:
    fs::path folder_;
    std::map<std::string, std::string> copies_;
};

}  // namespace

const std::string& stagedProgram(const std::string& program) {
    static Stage stage;
    return stage.copyOf(program);
}

}  // namespace testsupport
