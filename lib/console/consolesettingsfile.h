// ConsoleSettingsFile: where the console window keeps its colours, its font and
// whether searches are watched between runs. The file is plain "key=value" lines; "#" starts a
// comment line.
//
//     ConsoleSettingsFile file;                  // the user's private temporary directory
//     ConsoleSettings settings = file.load();    // "" for every value not given
//     settings.font = "Monospace-14";
//     file.save(settings);                       // atomic: the old file or the new one
//
// Loading never fails: a missing, unreadable, oversized or garbled file, a symbolic
// link and a file owned by someone else all give empty settings, and nothing is
// written until save is called.
#pragma once

#include <string>

namespace corvanecpplib {

struct ConsoleSettings {
    std::string background;  // the text area's background colour
    std::string foreground;  // the output colour
    std::string font;        // a font string such as "Monospace-12"
    std::string updateUrl;   // address of the library's version file for the update check
    bool watch = false;      // searches are replayed before their verdict ("watch=true")
    int watchSpeed = 0;      // steps a second of a search's replay as last chosen; 0: none

    bool operator==(const ConsoleSettings& other) const;
};

class ConsoleSettingsFile {
  public:
    static constexpr const char* kFileName = "cvl-jar-settings.txt";
    static constexpr int kMaxWatchSpeed = 100000;

    // The temporary directory (getTempDirectory) and kFileName, or "" when that
    // directory is not usable.
    static std::string defaultPath();

    explicit ConsoleSettingsFile(std::string path = defaultPath());

    const std::string& getPath() const { return path; }

    ConsoleSettings load() const;

    // Returns false, leaving any earlier file as it was, when the file cannot be written.
    bool save(const ConsoleSettings& settings) const;

    // Lines are trimmed; empty lines, "#" lines and lines without "=" are skipped;
    // keys are matched without regard to case; a later line overrides an earlier one;
    // unknown keys are ignored. A colour value that is not a colour is dropped; "watch"
    // is on only for "true" (in any case), and off for anything else; a "watchspeed"
    // that is not a whole number from 1 to kMaxWatchSpeed is dropped; a font size is
    // moved into 6 to 72 points.
    static ConsoleSettings parse(const std::string& text);

    // The header comment and the background, foreground and font lines, each ended
    // by "\n"; then an "updateurl" line only when that address is set, a "watch=true"
    // line only when watching is on and a "watchspeed" line only when that speed is
    // set (so a file with neither reads as it did before the keys existed).
    static std::string format(const ConsoleSettings& settings);

  private:
    std::string path;
};

}  // namespace corvanecpplib
