#include "disaster/citylabel.h"

#include <algorithm>
#include <vector>

#include "util/stringutils.h"

namespace {
const std::size_t kLabelLength = 3;

std::string withoutBlanks(const std::string& name) {
    std::string compact;
    for (char c : name) {
        if (c != ' ') {
            compact += c;
        }
    }
    return compact;
}

// The first `length` characters of the name without its blanks, or the whole name
// (blanks kept) once that is all of it. Never shorter than a label given before,
// as `length` only grows.
std::string longerLabel(const std::string& name, std::size_t length) {
    const std::string compact = withoutBlanks(name);
    return length >= compact.size() ? name : compact.substr(0, length);
}

std::size_t commonPrefixLength(const std::string& a, const std::string& b) {
    const auto mismatch = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<std::size_t>(mismatch.first - a.begin());
}

// Lengthens the label of every city in a group sharing one label, to one character
// past the longest beginning it shares with another city of the group, and at
// least one character past the shared label, so each round makes progress.
void lengthen(const std::vector<std::string>& group, std::size_t sharedLength,
              Map<std::string, std::string>& labels) {
    std::vector<std::pair<std::string, std::string>> byCompact;  // compact name, name
    for (const std::string& name : group) {
        byCompact.emplace_back(withoutBlanks(name), name);
    }
    std::sort(byCompact.begin(), byCompact.end());
    for (std::size_t i = 0; i < byCompact.size(); ++i) {
        std::size_t shared = 0;
        if (i > 0) {
            shared =
                std::max(shared, commonPrefixLength(byCompact[i].first, byCompact[i - 1].first));
        }
        if (i + 1 < byCompact.size()) {
            shared =
                std::max(shared, commonPrefixLength(byCompact[i].first, byCompact[i + 1].first));
        }
        labels[byCompact[i].second] =
            longerLabel(byCompact[i].second, std::max(shared, sharedLength) + 1);
    }
}
}  // namespace

std::string cityLabel(const std::string& name) {
    const Vector<std::string> pieces = stringSplit(name, " ");
    if (pieces.size() == 1) {
        return pieces[0].substr(0, kLabelLength);
    }
    std::string label;
    for (const std::string& piece : pieces) {
        // An empty piece has no first character to take.
        if (!piece.empty() && label.size() < kLabelLength) {
            label += piece[0];
        }
    }
    return label;
}

// Ends: in each round every label shared by several cities grows, and a label
// stops growing only at its city's whole name, which no other city has.
Map<std::string, std::string> uniqueCityLabels(const std::vector<std::string>& names) {
    Map<std::string, std::string> labels;
    for (const std::string& name : names) {
        labels[name] = cityLabel(name);
    }
    while (true) {
        Map<std::string, std::vector<std::string>> byLabel;
        for (const std::string& name : names) {
            byLabel[*labels.find(name)].push_back(name);
        }
        bool clashed = false;
        byLabel.forEachEntry([&](const std::string& label, const std::vector<std::string>& group) {
            if (group.size() > 1) {
                clashed = true;
                lengthen(group, label.size(), labels);
            }
        });
        if (!clashed) {
            return labels;
        }
    }
}
