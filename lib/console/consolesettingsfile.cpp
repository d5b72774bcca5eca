#include "console/consolesettingsfile.h"

#include <algorithm>
#include <utility>

#include "graphics/gcolor.h"
#include "system/error.h"
#include "util/fileutils.h"
#include "util/ownedfile.h"
#include "util/stringutils.h"

namespace corvanecpplib {
namespace {

// Far more than any real settings file; a larger file is not ours to read.
constexpr std::size_t kMaxFileSize = 64 * 1024;

constexpr const char* kWatchKey = "watch";
constexpr const char* kWatchOn = "true";

// A value is one line; a line break in it must not smuggle in another key.
std::string oneLine(std::string value) {
    for (char& c : value) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return value;
}

// A colour from a garbled or hand-edited file that is not a colour is left out,
// so that the window keeps its default rather than failing to start.
std::string colorOrEmpty(const std::string& value) {
    try {
        GColor::convertColorToRGB(value);
        return value;
    } catch (const ErrorException&) {
        return "";
    }
}

// A speed from a garbled or hand-edited file that is not a plain whole number in
// range is left out (0), so that a replay starts at its default speed.
int speedOrZero(const std::string& value) {
    if (value.empty() || value.size() > 6) {
        return 0;
    }
    int speed = 0;
    for (const char c : value) {
        if (c < '0' || c > '9') {
            return 0;
        }
        speed = speed * 10 + (c - '0');
    }
    return speed <= ConsoleSettingsFile::kMaxWatchSpeed ? speed : 0;
}

// A hand-edited size can make the text invisible: a few thousand points, or a
// negative size, which the font string reads as the digits after a second "-". A
// size outside these points is moved to the nearer end.
constexpr int kMinFontPoints = 6;
constexpr int kMaxFontPoints = 72;

// The font string with every whole-number part after the family clamped to the
// readable sizes; every other part, a size in range, and the dashes between parts
// kept as written.
std::string withReadableSize(const std::string& font) {
    std::string result;
    std::string::size_type start = 0;
    bool family = true;
    while (true) {
        const std::string::size_type dash = font.find('-', start);
        std::string part = font.substr(start, dash == std::string::npos ? dash : dash - start);
        if (!family && stringIsInteger(part)) {
            const int size = stringToInteger(part);
            const int readable = std::min(std::max(size, kMinFontPoints), kMaxFontPoints);
            if (readable != size) {
                part = std::to_string(readable);
            }
        }
        result += part;
        family = false;
        if (dash == std::string::npos) {
            return result;
        }
        result += '-';
        start = dash + 1;
    }
}

}  // namespace

bool ConsoleSettings::operator==(const ConsoleSettings& other) const {
    return background == other.background && foreground == other.foreground && font == other.font &&
           updateUrl == other.updateUrl && watch == other.watch && watchSpeed == other.watchSpeed;
}

std::string ConsoleSettingsFile::defaultPath() {
    try {
        return getTempDirectory() + kFileName;
    } catch (const ErrorException&) {
        return "";
    }
}

ConsoleSettingsFile::ConsoleSettingsFile(std::string path) : path(std::move(path)) {}

ConsoleSettings ConsoleSettingsFile::load() const {
    std::string text;
    if (path.empty() || !readOwnedFile(path, kMaxFileSize, text)) {
        return {};
    }
    return parse(text);
}

bool ConsoleSettingsFile::save(const ConsoleSettings& settings) const {
    return !path.empty() && writeFileAtomically(path, format(settings));
}

ConsoleSettings ConsoleSettingsFile::parse(const std::string& text) {
    ConsoleSettings settings;
    // A bare CR ends a line too: a value written out is one line without CR or LF.
    for (const std::string& rawLine : stringSplit(stringReplace(text, "\r", "\n"), '\n')) {
        const std::string line = trim(rawLine);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const Vector<std::string> parts = stringSplit(line, '=', 1);
        if (parts.size() < 2) {
            continue;
        }
        const std::string key = toLowerCase(trim(parts[0]));
        const std::string value = trim(parts[1]);
        if (key == "font") {
            settings.font = withReadableSize(value);
        } else if (key == "background") {
            settings.background = colorOrEmpty(value);
        } else if (key == "foreground") {
            settings.foreground = colorOrEmpty(value);
        } else if (key == "updateurl") {
            settings.updateUrl = value;
        } else if (key == kWatchKey) {
            settings.watch = toLowerCase(value) == kWatchOn;
        } else if (key == "watchspeed") {
            settings.watchSpeed = speedOrZero(value);
        }
    }
    return settings;
}

std::string ConsoleSettingsFile::format(const ConsoleSettings& settings) {
    std::string text =
        "# Corvane C++ library configuration file\nbackground=" + oneLine(settings.background) +
        "\nforeground=" + oneLine(settings.foreground) + "\nfont=" + oneLine(settings.font) + "\n";
    if (!settings.updateUrl.empty()) {
        text += "updateurl=" + oneLine(settings.updateUrl) + "\n";
    }
    if (settings.watch) {
        text += std::string(kWatchKey) + "=" + kWatchOn + "\n";
    }
    if (settings.watchSpeed > 0 && settings.watchSpeed <= kMaxWatchSpeed) {
        text += "watchspeed=" + std::to_string(settings.watchSpeed) + "\n";
    }
    return text;
}

}  // namespace corvanecpplib
