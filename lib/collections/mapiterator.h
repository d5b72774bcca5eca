// MapIterator: the in-order walk of Map's tree, kept as a stack of node markers from
// the root down to the current node, each telling whether the node's own key was
// already visited. Two iterators are equal when they walk the same map and stand at
// the same position; every step first checks the map's change count. The stack lives
// inside the iterator, so making, copying and advancing one never allocates.
#pragma once

#include "collections/collectionerrors.h"
#include "system/error.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace collections {

// MapType needs getChangeCount() and size(); Node needs key, left and right.
template <typename MapType, typename Node, typename K>
class MapIterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = K;
    using difference_type = std::ptrdiff_t;
    using pointer = const K*;
    using reference = const K&;

    MapIterator() = default;
    // The first key (with the map's root) or the end (root ignored).
    MapIterator(const MapType* map, Node* root, bool atEnd)
        : map_(map), index_(atEnd ? map->size() : 0), changeCount_(map->getChangeCount()) {
        if (!atEnd) {
            pushLeftPath(root);
        }
    }

    const K& operator*() const {
        checkUnmodified(changeCount_, map_->getChangeCount());
        return markers_.peek().node->key;
    }
    const K* operator->() const { return &**this; }

    MapIterator& operator++() {
        checkUnmodified(changeCount_, map_->getChangeCount());
        const NodeMarker current = markers_.pop();
        if (current.node->right) {
            markers_.push(NodeMarker{current.node, true});
            pushLeftPath(current.node->right.get());
        } else {
            while (!markers_.isEmpty() && markers_.peek().visited) {
                markers_.pop();
            }
        }
        ++index_;
        return *this;
    }
    MapIterator operator++(int) {
        MapIterator before = *this;
        ++*this;
        return before;
    }

    bool operator==(const MapIterator& other) const {
        return map_ == other.map_ && index_ == other.index_;
    }
    bool operator!=(const MapIterator& other) const { return !(*this == other); }

  private:
    struct NodeMarker {
        Node* node = nullptr;
        bool visited = false;
    };

    // A stack of markers in a fixed array, with the visited flags as bits of one word.
    // An AVL tree of height h holds at least F(h + 2) - 1 nodes (F: the Fibonacci
    // numbers), so no map of at most INT_MAX entries is deeper than 44 levels, and
    // the stack never holds more markers than the tree has levels.
    class MarkerStack {
      public:
        MarkerStack() = default;
        MarkerStack(const MarkerStack& other) : depth_(other.depth_), visited_(other.visited_) {
            std::copy_n(other.nodes_, depth_, nodes_);
        }
        MarkerStack& operator=(const MarkerStack& other) {
            if (this != &other) {
                depth_ = other.depth_;
                visited_ = other.visited_;
                std::copy_n(other.nodes_, depth_, nodes_);
            }
            return *this;
        }

        bool isEmpty() const { return depth_ == 0; }
        void push(NodeMarker marker) {
            const std::uint64_t bit = std::uint64_t{1} << depth_;
            visited_ = marker.visited ? visited_ | bit : visited_ & ~bit;
            nodes_[depth_++] = marker.node;
        }
        NodeMarker peek() const {
            if (depth_ == 0) {
                error("Stack::peek: Attempting to peek at an empty stack");
            }
            return markerAt(depth_ - 1);
        }
        NodeMarker pop() {
            if (depth_ == 0) {
                error("Stack::pop: Attempting to pop an empty stack");
            }
            return markerAt(--depth_);
        }

      private:
        static constexpr int kCapacity = 48;

        NodeMarker markerAt(int level) const {
            return NodeMarker{nodes_[level], ((visited_ >> level) & 1U) != 0};
        }

        int depth_ = 0;
        std::uint64_t visited_ = 0;
        Node* nodes_[kCapacity];  // only the first depth_ are set
    };

    void pushLeftPath(Node* node) {
        for (; node != nullptr; node = node->left.get()) {
            markers_.push(NodeMarker{node, false});
        }
    }

    const MapType* map_ = nullptr;
    int index_ = 0;
    MarkerStack markers_;
    int changeCount_ = 0;
};

}  // namespace collections
