/*
 * Compares two texts line by line and puts the differences into words. Both texts are first cut
 * into normalised lines, then a greedy scan turns the two line lists into a script of deleted,
 * added and matched steps. A writer replays that script, counting the lines consumed on each side,
 * and reports the steps between two matches as one block. The index and the writer only refer to
 * the line vectors, which must therefore outlive them unchanged.
 */
#include "util/difftext.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "util/stringutils.h"

namespace {

// One step of the edit script.
enum Op { kDeleted = 1, kAdded = 2, kMatch = 4, kEnd = 8 };

// Lines cut at "\n", without "\r" and without trailing white space. A final piece
// is a line only when something is left of it; an empty text is one empty line.
std::vector<std::string> toLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            trimEndInPlace(line);
            lines.push_back(std::move(line));
            // A moved-from string has unspecified content, so it is cleared before it collects the
            // next line.
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    // Trimming comes before the emptiness test, so a last piece of blanks is dropped: "a\n  "
    // gives one line, not two.
    trimEndInPlace(line);
    if (!line.empty() || lines.empty()) {
        lines.push_back(std::move(line));
    }
    return lines;
}

// Where each non-empty line occurs, in ascending order. Empty lines are never
// used to resynchronise.
class LineIndex {
  public:
    explicit LineIndex(const std::vector<std::string>& lines) {
        for (int pos = 0; pos < static_cast<int>(lines.size()); ++pos) {
            if (!lines[pos].empty()) {
                positions_[lines[pos]].push_back(pos);
            }
        }
    }

    // The smallest position >= from where `line` occurs, or -1.
    int firstAtOrAfter(const std::string& line, int from) const {
        const auto found = positions_.find(line);
        if (found == positions_.end()) {
            return -1;
        }
        // Positions were appended in ascending order, which the binary search relies on.
        const std::vector<int>& at = found->second;
        const auto it = std::lower_bound(at.begin(), at.end(), from);
        return it == at.end() ? -1 : *it;
    }

  private:
    // The keys are views into the indexed vector's strings; changing or destroying that vector
    // would leave them dangling.
    std::unordered_map<std::string_view, std::vector<int>> positions_;
};

// The edit script turning the expected lines a into the student lines b.
std::vector<int> editScript(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    const int nE = static_cast<int>(a.size());
    const int nS = static_cast<int>(b.size());
    const LineIndex inExpected(a);
    const LineIndex inStudent(b);
    std::vector<int> ops;
    int i = 0;
    int j = 0;
    while (i < nE) {
        if (j == nS) {
            ops.insert(ops.end(), nE - i, kDeleted);
            break;
        }
        if (a[i] == b[j]) {
            ops.push_back(kMatch);
            ++i;
            ++j;
            continue;
        }
        // The cheapest resynchronisation: skip expected lines up to tx and student
        // lines up to ty. Earlier k win ties, and at one k the student line wins.
        int tx = nE;
        int ty = nS;
        // The starting cost is that of giving up: skipping everything left on both sides.
        int best = (nE - i) + (nS - j);
        // A pair found at distance d = k - j skips at least d lines on each side, so once 2 * d
        // reaches best nothing cheaper can follow. For A,B,C against A,X,C the scan starts at i =
        // j = 1 with best 4; k = 2 finds C at cost 2, and k = 3 ends the loop.
        for (int k = j; 2 * (k - j) < best; ++k) {
            const int ai = i + (k - j);
            if (k < nS) {
                const int p = inExpected.firstAtOrAfter(b[k], ai);
                if (p >= 0 && (p - i) + (k - j) < best) {
                    tx = p;
                    ty = k;
                }
            }
            best = (tx - i) + (ty - j);
            // The two sides can differ in length, so ai may pass the last expected line while k
            // still has student lines to try.
            if (ai < nE) {
                const int q = inStudent.firstAtOrAfter(a[ai], k);
                if (q >= 0 && (ai - i) + (q - j) < best) {
                    tx = ai;
                    ty = q;
                    best = (ai - i) + (q - j);
                }
            }
        }
        ops.insert(ops.end(), tx - i, kDeleted);
        ops.insert(ops.end(), ty - j, kAdded);
        // Here either a[tx] equals b[ty], so the next round records a match, or both sides are
        // used up.
        i = tx;
        j = ty;
    }
    // The end step makes the writer emit a block that no match follows.
    ops.push_back(kEnd);
    return ops;
}

// "n" for a block of one line, else "first-last" (1-based, inclusive).
std::string range(int start, int end) {
    // Takes a 0-based start and an exclusive end: (1, 2) gives "2" and (1, 4) gives "2-4".
    return end == start + 1 ? std::to_string(start + 1)
                            : std::to_string(start + 1) + "-" + std::to_string(end);
}

class MessageWriter {
  public:
    MessageWriter(const std::vector<std::string>& a, const std::vector<std::string>& b)
        : a_(a), b_(b) {}

    void write(const std::vector<int>& ops) {
        for (int op : ops) {
            if (op == kDeleted) {
                deleted_ = true;
                ++x_;
            } else if (op == kAdded) {
                added_ = true;
                ++y_;
            } else {
                emitBlock();
                deleted_ = added_ = false;
                // The next block can start only after the matched line, which x_ and y_ have yet
                // to step over.
                xs_ = x_ + 1;
                ys_ = y_ + 1;
                ++x_;
                ++y_;
            }
        }
    }

    std::string text() const {
        std::string joined;
        for (std::size_t m = 0; m < messages_.size(); ++m) {
            if (m > 0) {
                joined += '\n';
            }
            joined += messages_[m];
        }
        // Each block's lead-in begins with a line break to set it apart; trimming removes the one
        // before the first block.
        return trim(joined);
    }

  private:
    void emitBlock() {
        if (!deleted_ && !added_) {
            return;
        }
        const bool singleExpected = x_ == xs_ + 1;
        const std::string leadIn = singleExpected ? "\nLine " : "\nLines ";
        const std::string expectedRange = range(xs_, x_);
        const std::string studentRange = range(ys_, y_);
        if (deleted_) {
            if (!added_) {
                // y_ counts the student lines before the gap, so it is the 1-based number of the
                // last of them, or 0 for a deletion at the very start.
                messages_.push_back(leadIn + expectedRange + " deleted near student line " +
                                    std::to_string(y_));
            } else if (expectedRange != studentRange) {
                messages_.push_back(leadIn + expectedRange + " changed to student line " +
                                    studentRange);
            } else {
                messages_.push_back(leadIn + expectedRange + " " +
                                    (singleExpected ? "does" : "do") + " not match");
            }
            for (int line = xs_; line < x_; ++line) {
                messages_.push_back("EXPECTED < " + escapeControlCharacters(a_[line]));
            }
        } else {
            messages_.push_back(leadIn + std::to_string(x_) + " added at student line " +
                                studentRange);
        }
        if (added_) {
            for (int line = ys_; line < y_; ++line) {
                messages_.push_back("STUDENT  > " + escapeControlCharacters(b_[line]));
            }
        }
    }

    const std::vector<std::string>& a_;
    const std::vector<std::string>& b_;
    std::vector<std::string> messages_;
    int x_ = 0;  // expected lines consumed
    int y_ = 0;  // student lines consumed
    // First lines of the pending block, 0-based; the block covers xs_ up to but excluding x_, and
    // likewise for y.
    int xs_ = 0;
    int ys_ = 0;
    bool deleted_ = false;
    bool added_ = false;
};

}  // namespace

std::string diffText(const std::string& expected, const std::string& student, int /*flags*/) {
    if (trimEnd(expected) == trimEnd(student)) {
        return kNoDifferences;
    }
    const std::vector<std::string> a = toLines(expected);
    const std::vector<std::string> b = toLines(student);
    MessageWriter writer(a, b);
    writer.write(editScript(a, b));
    const std::string text = writer.text();
    // The script can yield no message although the texts differ, as for "a" against "a\nb".
    return text.empty() ? kNoDifferences : text;
}
