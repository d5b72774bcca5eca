/*
 * Gives each visible call of a tree its column position, and folds or unfolds calls to decide
 * which are visible. The fold flags are the lasting state; hidden flags, positions and the counts
 * of rows and columns are worked out from them by layOut, so a method that changes a fold ends by
 * running it. The layout keeps a pointer to the tree, which must outlive it.
 */
#include "watch/calltreelayout.h"

#include <algorithm>
#include <cstdint>

namespace corvanecpplib {

CallTreeLayout::CallTreeLayout(const CallTree& tree)
    : tree_(&tree),
      flags_(tree.size(), 0),
      x_(tree.size(), 0),
      left_(tree.size(), 0),
      right_(tree.size(), 0) {
    layOut();
}

void CallTreeLayout::layOut() {
    const CallTree& tree = *tree_;
    const std::size_t n = tree.size();
    // Forward, in call order: who is hidden, and the leaves' columns left to right.
    float column = 0;
    shown_ = 0;
    rows_ = 0;
    for (std::uint32_t id = 0; id < n; ++id) {
        const CallNode& call = tree.node(id);
        const bool hidden = call.parent != kNoCall && ((flags_[call.parent] & kHidden) != 0 ||
                                                       (flags_[call.parent] & kFolded) != 0);
        // The parent has a lower number, so its flags are already settled. A call keeps its own
        // fold while hidden and shows it again once its ancestors open.
        flags_[id] = static_cast<std::uint8_t>((flags_[id] & kFolded) | (hidden ? kHidden : 0));
        if (hidden) {
            continue;
        }
        ++shown_;
        rows_ = std::max<std::size_t>(rows_, call.depth + 1);
        if (call.firstChild == kNoCall || folded(id)) {
            x_[id] = left_[id] = right_[id] = column;
            column += 1;
        }
    }
    columns_ = static_cast<std::size_t>(column);
    // Backward: every child comes after its parent, so children are placed first.
    for (std::uint32_t id = static_cast<std::uint32_t>(n); id-- > 0;) {
        const CallNode& call = tree.node(id);
        if (!visible(id) || folded(id) || call.firstChild == kNoCall) {
            continue;
        }
        std::uint32_t last = call.firstChild;
        while (tree.node(last).nextSibling != kNoCall) {
            last = tree.node(last).nextSibling;
        }
        // Centred between the first and last child, not over the whole span: with a leaf at 0 and
        // then a parent at 1.5 over columns 1 and 2, this call stands at 0.75 while its span is 0
        // to 2.
        x_[id] = (x_[call.firstChild] + x_[last]) / 2;
        left_[id] = left_[call.firstChild];
        right_[id] = right_[last];
    }
}

void CallTreeLayout::foldToReadable(std::size_t calls) {
    std::vector<std::size_t> perDepth;
    for (std::uint32_t id = 0; id < tree_->size(); ++id) {
        const std::uint32_t depth = tree_->node(id).depth;
        if (perDepth.size() <= depth) {
            perDepth.resize(depth + 1, 0);
        }
        ++perDepth[depth];
    }
    std::size_t shown = 0;
    std::uint32_t depth = 0;
    for (; depth < perDepth.size(); ++depth) {
        shown += perDepth[depth];
        if (shown > calls) {
            break;
        }
    }
    if (depth >= perDepth.size()) {
        unfoldAll();
        return;
    }
    // With 1, 3 and 9 calls per depth and a limit of 5, the sum passes the limit at depth 2, so
    // the calls at depth 1 are folded and 4 are shown. The outermost calls stay shown even when
    // they alone are too many.
    foldBelow(depth == 0 ? 0 : depth - 1);
}

bool CallTreeLayout::foldToFit(std::size_t columns, std::size_t rows) {
    // Folded below depth d, the tree has as many columns as calls at depth d plus
    // leaves above it.
    std::vector<std::size_t> calls;
    std::vector<std::size_t> leaves;
    for (std::uint32_t id = 0; id < tree_->size(); ++id) {
        const CallNode& call = tree_->node(id);
        if (calls.size() <= call.depth) {
            calls.resize(call.depth + 1, 0);
            leaves.resize(call.depth + 1, 0);
        }
        ++calls[call.depth];
        leaves[call.depth] += call.firstChild == kNoCall ? 1 : 0;
    }
    std::size_t leavesAbove = 0;
    std::size_t fits = SIZE_MAX;
    for (std::size_t depth = 0; depth < calls.size() && depth < rows; ++depth) {
        // With 1, 2 and 4 calls per depth, one of the 2 a leaf, and 3 columns, depth 1 needs 2 and
        // depth 2 needs 1 + 4 = 5, so the fold goes at depth 1. Going deeper never narrows the
        // tree, as a call that is not a leaf has at least one child, so the first depth too wide
        // ends the search.
        if (leavesAbove + calls[depth] > columns) {
            break;
        }
        fits = depth;
        leavesAbove += leaves[depth];
    }
    // Reached when the outermost calls outnumber the columns, when rows is 0, and for an empty
    // tree.
    if (fits == SIZE_MAX) {
        foldBelow(0);
        return false;
    }
    if (fits + 1 >= calls.size()) {
        unfoldAll();
    } else {
        foldBelow(static_cast<std::uint32_t>(fits));
    }
    return true;
}

void CallTreeLayout::foldBelow(std::uint32_t depth) {
    for (std::uint32_t id = 0; id < tree_->size(); ++id) {
        const CallNode& call = tree_->node(id);
        // Folds at other depths are cleared, so this replaces earlier folds instead of adding to
        // them.
        const bool fold = call.depth == depth && call.firstChild != kNoCall;
        flags_[id] = static_cast<std::uint8_t>((flags_[id] & ~kFolded) | (fold ? kFolded : 0));
    }
    layOut();
}

void CallTreeLayout::unfoldAll() {
    std::fill(flags_.begin(), flags_.end(), 0);
    layOut();
}

void CallTreeLayout::setFolded(std::uint32_t id, bool fold) {
    if (id >= tree_->size() || tree_->node(id).firstChild == kNoCall || folded(id) == fold) {
        return;
    }
    flags_[id] = static_cast<std::uint8_t>(fold ? (flags_[id] | kFolded) : (flags_[id] & ~kFolded));
    layOut();
}

void CallTreeLayout::reveal(std::uint32_t id) {
    if (id >= tree_->size() || visible(id)) {
        return;
    }
    // Unfolds the path from the folded call that hides it down to it, and folds the
    // calls that branch off that path: the way there opens, not all that was folded.
    std::vector<std::uint32_t> path;
    // Outermost calls are never hidden, so the climb stops at a visible ancestor, the folded call
    // that hides the rest. With 0 folded over 1 over 2, revealing 2 collects 1 here and adds 0 as
    // top.
    for (std::uint32_t up = tree_->node(id).parent; up != kNoCall && !visible(up);
         up = tree_->node(up).parent) {
        path.push_back(up);
    }
    const std::uint32_t top =
        path.empty() ? tree_->node(id).parent : tree_->node(path.back()).parent;
    path.push_back(top);
    for (const std::uint32_t open : path) {
        flags_[open] = static_cast<std::uint8_t>(flags_[open] & ~kFolded);
        for (std::uint32_t child = tree_->node(open).firstChild; child != kNoCall;
             child = tree_->node(child).nextSibling) {
            // The path is worked from the inside out, so a call just unfolded is met again as its
            // parent's child and must not be folded back.
            const bool onPath =
                child == id || std::find(path.begin(), path.end(), child) != path.end();
            if (!onPath && tree_->node(child).firstChild != kNoCall) {
                flags_[child] = static_cast<std::uint8_t>(flags_[child] | kFolded);
            }
        }
    }
    // The revealed call itself is shown folded, which keeps its own subtree hidden.
    if (tree_->node(id).firstChild != kNoCall) {
        flags_[id] = static_cast<std::uint8_t>(flags_[id] | kFolded);
    }
    layOut();
}

std::uint32_t CallTreeLayout::shownAncestor(std::uint32_t id) const {
    if (id >= tree_->size()) {
        return kNoCall;
    }
    // Ends at an outermost call at the latest, since those are never hidden.
    while (!visible(id)) {
        id = tree_->node(id).parent;
    }
    return id;
}

std::size_t CallTreeLayout::memoryBytes() const {
    return flags_.capacity() +
           (x_.capacity() + left_.capacity() + right_.capacity()) * sizeof(float);
}

}  // namespace corvanecpplib
