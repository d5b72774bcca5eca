/*
 * Turns a run of opened, closed and one-step calls into an array of nodes linked by index, and
 * answers questions about the finished array. The builder's add gives a node its number and links;
 * open and close keep a stack of the calls under way, from which parent, depth and subtree size
 * follow. finish closes what is left and hands the tree over. Steps must not go backwards from
 * call to call, since callAtStep does a binary search on them.
 */
#include "watch/calltree.h"

#include <algorithm>

namespace corvanecpplib {

std::uint32_t CallTexts::add(const std::string& text) {
    // The next free index is offered as the id; emplace ignores it when the text is already known,
    // so an id is also the text's position in texts_.
    const auto [at, added] = ids_.emplace(text, static_cast<std::uint32_t>(texts_.size()));
    if (added) {
        texts_.push_back(text);
    }
    return at->second;
}

std::size_t CallTexts::memoryBytes() const {
    std::size_t bytes = texts_.capacity() * sizeof(std::string);
    for (const std::string& text : texts_) {
        // Once in the list, once as the map's key, and the map's node.
        bytes += 2 * text.capacity() + sizeof(std::string) + 2 * sizeof(void*) + sizeof(int);
    }
    return bytes + ids_.bucket_count() * sizeof(void*);
}

const std::string& CallTree::reason(std::uint32_t id) const {
    const CallNode& call = nodes_[id];
    // extra is a text id for a cut but a node id for a memo hit, so the kind is checked before it
    // is read as either.
    return call.kind == CallKind::Cut && call.extra != kNoCall ? texts_[call.extra] : texts_[0];
}

std::uint32_t CallTree::memoSource(std::uint32_t id) const {
    const CallNode& call = nodes_[id];
    return call.kind == CallKind::MemoHit ? call.extra : kNoCall;
}

std::uint32_t CallTree::lastChild(std::uint32_t id) const {
    std::uint32_t child = nodes_[id].firstChild;
    while (child != kNoCall && nodes_[child].nextSibling != kNoCall) {
        child = nodes_[child].nextSibling;
    }
    return child;
}

std::uint32_t CallTree::previousSibling(std::uint32_t id) const {
    const std::uint32_t parent = nodes_[id].parent;
    std::uint32_t sibling = parent == kNoCall ? 0 : nodes_[parent].firstChild;
    if (sibling == id) {
        return kNoCall;
    }
    while (sibling != kNoCall && nodes_[sibling].nextSibling != id) {
        sibling = nodes_[sibling].nextSibling;
    }
    return sibling;
}

std::uint32_t CallTree::callAtStep(std::size_t step) const {
    // First steps grow with the id, as calls are numbered in the order made.
    const auto after =
        std::upper_bound(nodes_.begin(), nodes_.end(), step,
                         [](std::size_t s, const CallNode& call) { return s < call.firstStep; });
    if (after == nodes_.begin()) {
        return kNoCall;
    }
    // The last call made by this step may have returned already, so the search climbs to the
    // nearest ancestor that has not. With a call over steps 1 to 3 and a leaf inside it at 2, step
    // 3 finds the leaf, then climbs to the call. Past the return of an outermost call the climb
    // ends in kNoCall.
    std::uint32_t id = static_cast<std::uint32_t>(after - nodes_.begin() - 1);
    while (id != kNoCall && nodes_[id].lastStep < step) {
        id = nodes_[id].parent;
    }
    return id;
}

bool CallTree::onPath(std::uint32_t id, std::size_t step) const {
    const CallNode& call = nodes_[id];
    // The step of the return no longer counts as open, but an unfinished call stays on the path
    // from its first step onward.
    return call.firstStep <= step && (step < call.lastStep || call.kind == CallKind::Unfinished);
}

std::size_t CallTree::memoryBytes() const {
    return nodes_.capacity() * sizeof(CallNode) + texts_.memoryBytes() + cutNote_.capacity();
}

std::uint32_t CallTreeBuilder::add(CallKind kind, const std::string& label, std::size_t step) {
    const auto id = static_cast<std::uint32_t>(tree_.nodes_.size());
    CallNode call;
    call.kind = kind;
    call.label = tree_.texts_.add(label);
    call.firstStep = static_cast<std::uint32_t>(step);
    call.lastStep = call.firstStep;
    if (open_.empty()) {
        if (lastRoot_ != kNoCall) {
            tree_.nodes_[lastRoot_].nextSibling = id;
        }
        lastRoot_ = id;
    } else {
        const std::uint32_t parent = open_.back();
        call.parent = parent;
        call.depth = tree_.nodes_[parent].depth + 1;
        std::uint32_t& last = lastChildOf_.back();
        if (last == kNoCall) {
            tree_.nodes_[parent].firstChild = id;
        } else {
            tree_.nodes_[last].nextSibling = id;
        }
        last = id;
    }
    // The links above are written by index, as push_back may move the array; callers take a
    // reference to the node only after add returns.
    tree_.nodes_.push_back(call);
    return id;
}

std::uint32_t CallTreeBuilder::open(const std::string& label, std::size_t step,
                                    const std::string& brief) {
    const std::uint32_t id = add(CallKind::Unfinished, label, step);
    if (!brief.empty()) {
        tree_.nodes_[id].brief = tree_.texts_.add(brief);
    }
    open_.push_back(id);
    lastChildOf_.push_back(kNoCall);
    return id;
}

void CallTreeBuilder::close(CallKind kind, const std::string& result, std::size_t step) {
    if (open_.empty()) {
        return;
    }
    CallNode& call = tree_.nodes_[open_.back()];
    call.kind = kind;
    call.result = tree_.texts_.add(result);
    call.lastStep = static_cast<std::uint32_t>(std::max<std::size_t>(step, call.firstStep));
    // Every node added since this call opened lies in its subtree: for node 0 with one leaf added,
    // 2 - 0 gives 2.
    call.size = static_cast<std::uint32_t>(tree_.nodes_.size() - open_.back());
    open_.pop_back();
    lastChildOf_.pop_back();
}

std::uint32_t CallTreeBuilder::leaf(CallKind kind, const std::string& label,
                                    const std::string& result, std::size_t step,
                                    const std::string& reason) {
    const std::uint32_t id = add(kind, label, step);
    CallNode& call = tree_.nodes_[id];
    call.result = tree_.texts_.add(result);
    if (kind == CallKind::Cut) {
        call.extra = tree_.texts_.add(reason);
    }
    return id;
}

std::uint32_t CallTreeBuilder::memoHit(const std::string& label, const std::string& result,
                                       std::size_t step, std::uint32_t source) {
    const std::uint32_t id = add(CallKind::MemoHit, label, step);
    CallNode& call = tree_.nodes_[id];
    call.result = tree_.texts_.add(result);
    // The source must be an earlier node; a later id, or kNoCall itself, is stored as kNoCall, so
    // no link leads to a node that does not exist.
    call.extra = source < id ? source : kNoCall;
    return id;
}

CallTree CallTreeBuilder::finish(std::size_t steps, const std::string& cutNote) {
    while (!open_.empty()) {
        CallNode& call = tree_.nodes_[open_.back()];
        call.lastStep = static_cast<std::uint32_t>(std::max<std::size_t>(steps, call.firstStep));
        call.size = static_cast<std::uint32_t>(tree_.nodes_.size() - open_.back());
        open_.pop_back();
        lastChildOf_.pop_back();
    }
    tree_.nodes_.shrink_to_fit();
    tree_.steps_ = steps;
    tree_.cutNote_ = cutNote;
    CallTree done = std::move(tree_);
    // A fresh tree has the empty text at id 0 again, which a moved-from one need not hold.
    // Clearing lastRoot_ keeps the next tree's first call from being linked to a node of this one.
    tree_ = CallTree();
    lastRoot_ = kNoCall;
    return done;
}

}  // namespace corvanecpplib
