// Where each call of a CallTree stands, in columns and rows: root at the top, a row
// per depth, children left to right in call order, each parent centred over its
// first and last child, and leaves one column apart, so no two subtrees overlap.
// A folded call stands as a leaf and hides its subtree. Laid out in two passes over
// the calls (no recursion, so a deep tree cannot overflow the stack): 1,000,000
// calls in tens of milliseconds. Costs 13 bytes per call beside the tree.
//
//     CallTreeLayout layout(tree);
//     layout.foldToReadable();            // a big tree opens folded
//     float column = layout.x(id);        // valid while layout.visible(id)
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "watch/calltree.h"

namespace corvanecpplib {

// The calls a tree shows when it opens folded, at most (whole depths are shown).
constexpr std::size_t kReadableCalls = 300;

class CallTreeLayout {
  public:
    // Every call unfolded, laid out.
    explicit CallTreeLayout(const CallTree& tree);

    const CallTree& tree() const { return *tree_; }

    // Folds every call at the deepest depth that keeps at most `calls` calls shown
    // (the root is always shown), and lays out again.
    void foldToReadable(std::size_t calls = kReadableCalls);
    // Folds at the deepest depth whose tree fits in `columns` x `rows`, or at the
    // root when none does; true when it fits.
    bool foldToFit(std::size_t columns, std::size_t rows);
    // Folds the calls deeper than `depth` away (depth 0 shows the outermost calls only).
    void foldBelow(std::uint32_t depth);
    void unfoldAll();
    // Folding a leaf does nothing. Each lays out again when something changed.
    void setFolded(std::uint32_t id, bool folded);
    void toggleFolded(std::uint32_t id) { setFolded(id, !folded(id)); }
    // Shows a call folded away: the way from the folded call that hid it opens, the
    // calls branching off that way and the call's own subtree stay folded.
    void reveal(std::uint32_t id);

    bool folded(std::uint32_t id) const { return (flags_[id] & kFolded) != 0; }
    // A call is shown unless an ancestor is folded.
    bool visible(std::uint32_t id) const { return (flags_[id] & kHidden) == 0; }
    // The call itself when shown, else its outermost folded ancestor.
    std::uint32_t shownAncestor(std::uint32_t id) const;

    // The call's column (its centre), and its subtree's first and last column as shown.
    float x(std::uint32_t id) const { return x_[id]; }
    float left(std::uint32_t id) const { return left_[id]; }
    float right(std::uint32_t id) const { return right_[id]; }
    std::uint32_t row(std::uint32_t id) const { return tree_->node(id).depth; }

    // Columns and rows of the tree as shown.
    std::size_t columns() const { return columns_; }
    std::size_t rows() const { return rows_; }
    std::size_t shownCalls() const { return shown_; }

    std::size_t memoryBytes() const;

  private:
    static constexpr std::uint8_t kFolded = 1;
    static constexpr std::uint8_t kHidden = 2;

    void layOut();

    const CallTree* tree_;
    std::vector<std::uint8_t> flags_;
    std::vector<float> x_;
    std::vector<float> left_;
    std::vector<float> right_;
    std::size_t columns_ = 0;
    std::size_t rows_ = 0;
    std::size_t shown_ = 0;
};

}  // namespace corvanecpplib
