// MapIterator: the in-order walk of Map's tree, kept as a stack of node markers from
// the root down to the current node, each telling whether the node's own key was
// already visited. Two iterators are equal when they walk the same map and stand at
// the same position; every step first checks the map's change count.
#pragma once

#include "collections/collectionerrors.h"
#include "collections/stack.h"

#include <cstddef>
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

    void pushLeftPath(Node* node) {
        for (; node != nullptr; node = node->left.get()) {
            markers_.push(NodeMarker{node, false});
        }
    }

    const MapType* map_ = nullptr;
    int index_ = 0;
    Stack<NodeMarker> markers_;
    int changeCount_ = 0;
};

}  // namespace collections
