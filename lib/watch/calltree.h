// The whole of a recorded recursive search as a tree of calls: built once from a
// recording (see CallTreeBuilder), then read by the layout, the painter and the
// picture writers. Nodes are numbered in call order (a preorder: a node's subtree is
// the nodes id .. id + size - 1) and linked to their parent, first child and next
// sibling; several outermost calls are siblings of node 0.
//
//     CallTreeBuilder builder;
//     builder.open("canCover(2)", 1);
//     builder.leaf(CallKind::Cut, "Kern: cut", "", 2, "needs 2 more, 1 left");
//     builder.close(CallKind::Failure, "false", 3);
//     CallTree tree = builder.finish(3, "");
//
// A node costs sizeof(CallNode) (44 bytes); its texts are kept once per distinct text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace corvanecpplib {

// How a call ended. Whether it is on the current path depends on the step shown
// (CallTree::onPath), so it is not a kind.
enum class CallKind : std::uint8_t {
    Success,     // returned with success (a cover found, a way to win, everyone placed)
    Failure,     // returned with failure
    Cut,         // cut by a bound before it searched: reason()
    MemoHit,     // answered from the memo: memoSource() computed the value first
    Unfinished,  // never returned: the recording stopped first
};

constexpr std::uint32_t kNoCall = UINT32_MAX;

struct CallNode {
    std::uint32_t parent = kNoCall;
    std::uint32_t firstChild = kNoCall;
    std::uint32_t nextSibling = kNoCall;
    std::uint32_t depth = 0;
    std::uint32_t firstStep = 0;  // the step (from 1) that shows the call made
    std::uint32_t lastStep = 0;   // the step that shows it returned; firstStep for one-step calls
    std::uint32_t size = 1;       // nodes in its subtree, itself included
    std::uint32_t label = 0;      // text ids: the whole call,
    std::uint32_t brief = 0;      // what its box shows (0: the label)
    std::uint32_t result = 0;
    std::uint32_t extra = kNoCall;  // Cut: the reason's text id; MemoHit: the source node
    CallKind kind = CallKind::Unfinished;
};

// Texts kept once each, by id; id 0 is "".
class CallTexts {
  public:
    CallTexts() { add(""); }
    std::uint32_t add(const std::string& text);
    const std::string& operator[](std::uint32_t id) const { return texts_[id]; }
    std::size_t memoryBytes() const;

  private:
    std::vector<std::string> texts_;
    std::unordered_map<std::string, std::uint32_t> ids_;
};

class CallTree {
  public:
    std::size_t size() const { return nodes_.size(); }
    bool empty() const { return nodes_.empty(); }
    const CallNode& node(std::uint32_t id) const { return nodes_[id]; }
    const std::string& label(std::uint32_t id) const { return texts_[nodes_[id].label]; }
    // The call in a few characters, for its box: the label unless a shorter one was given.
    const std::string& brief(std::uint32_t id) const {
        return texts_[nodes_[id].brief == 0 ? nodes_[id].label : nodes_[id].brief];
    }
    const std::string& result(std::uint32_t id) const { return texts_[nodes_[id].result]; }
    // A cut's reason, "" for any other node.
    const std::string& reason(std::uint32_t id) const;
    // A memo hit's source: the node where the value was first computed, else kNoCall.
    std::uint32_t memoSource(std::uint32_t id) const;
    // The node's last child, kNoCall for a leaf.
    std::uint32_t lastChild(std::uint32_t id) const;
    // The previous sibling, kNoCall for a first child.
    std::uint32_t previousSibling(std::uint32_t id) const;

    // The steps of the trace the tree was built from.
    std::size_t steps() const { return steps_; }
    // Why the trace ends before the search did ("" when it does not).
    const std::string& cutNote() const { return cutNote_; }

    // The innermost call being made or returning at `step` (from 1), kNoCall before
    // the first call.
    std::uint32_t callAtStep(std::size_t step) const;
    // True while the call is open at `step`: made and not yet returned.
    bool onPath(std::uint32_t id, std::size_t step) const;
    // True when the call is made by `step`.
    bool reached(std::uint32_t id, std::size_t step) const { return nodes_[id].firstStep <= step; }

    // Bytes held beyond the trace: nodes and texts.
    std::size_t memoryBytes() const;

  private:
    friend class CallTreeBuilder;

    std::vector<CallNode> nodes_;
    CallTexts texts_;
    std::size_t steps_ = 0;
    std::string cutNote_;
};

// Builds a tree from a trace read in order. Calls open and close in a stack; a leaf
// is a call made and returned in one step. Misuse (a close with nothing open) is
// ignored, so a damaged trace still gives the tree of what it holds.
class CallTreeBuilder {
  public:
    // A call made at `step`, inside the innermost open call; its box shows `brief`
    // when one is given, the label on hover.
    std::uint32_t open(const std::string& label, std::size_t step, const std::string& brief = "");
    // The innermost open call returns at `step`.
    void close(CallKind kind, const std::string& result, std::size_t step);
    // A call made and returned at `step`; `reason` is kept for a cut.
    std::uint32_t leaf(CallKind kind, const std::string& label, const std::string& result,
                       std::size_t step, const std::string& reason = "");
    // A memo hit whose value was first computed by `source`.
    std::uint32_t memoHit(const std::string& label, const std::string& result, std::size_t step,
                          std::uint32_t source);
    // The innermost open call, kNoCall when none is open.
    std::uint32_t innermost() const { return open_.empty() ? kNoCall : open_.back(); }
    std::size_t openCalls() const { return open_.size(); }

    // The tree of a trace of `steps` steps; calls still open are Unfinished, returned
    // at the last step. `cutNote` says why the trace stops early ("" when it does not).
    CallTree finish(std::size_t steps, const std::string& cutNote);

  private:
    std::uint32_t add(CallKind kind, const std::string& label, std::size_t step);

    CallTree tree_;
    std::vector<std::uint32_t> open_;
    std::vector<std::uint32_t> lastChildOf_;  // per open call, its last child so far
    std::uint32_t lastRoot_ = kNoCall;
};

}  // namespace corvanecpplib
