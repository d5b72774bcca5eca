// The AVL rebalancing steps of Map, over any node with unique_ptr children `left`
// and `right` and an int `balance` (right height minus left height). After an
// insertion or removal leaves a node at -2 or +2, rebalance restores -1..+1 with a
// single or double rotation and sets the balances of the nodes it moved.
#pragma once

#include <utility>

namespace collections::avl {

template <typename Link>
void rotateLeft(Link& link) {
    Link right = std::move(link->right);
    link->right = std::move(right->left);
    right->left = std::move(link);
    link = std::move(right);
}

template <typename Link>
void rotateRight(Link& link) {
    Link left = std::move(link->left);
    link->left = std::move(left->right);
    left->right = std::move(link);
    link = std::move(left);
}

template <typename Link>
void rebalanceLeftHeavy(Link& link) {
    auto* top = link.get();
    auto* child = top->left.get();
    if (child->balance == 1) {
        auto* grandchild = child->right.get();
        rotateLeft(top->left);
        rotateRight(link);
        top->balance = grandchild->balance == -1 ? 1 : 0;
        child->balance = grandchild->balance == 1 ? -1 : 0;
        grandchild->balance = 0;
    } else if (child->balance == 0) {  // only after a removal
        rotateRight(link);
        child->balance = 1;
        top->balance = -1;
    } else {
        rotateRight(link);
        child->balance = 0;
        top->balance = 0;
    }
}

template <typename Link>
void rebalanceRightHeavy(Link& link) {
    auto* top = link.get();
    auto* child = top->right.get();
    if (child->balance == -1) {
        auto* grandchild = child->left.get();
        rotateRight(top->right);
        rotateLeft(link);
        top->balance = grandchild->balance == 1 ? -1 : 0;
        child->balance = grandchild->balance == -1 ? 1 : 0;
        grandchild->balance = 0;
    } else if (child->balance == 0) {  // only after a removal
        rotateLeft(link);
        child->balance = -1;
        top->balance = 1;
    } else {
        rotateLeft(link);
        child->balance = 0;
        top->balance = 0;
    }
}

template <typename Link>
void rebalance(Link& link) {
    if (link->balance == -2) {
        rebalanceLeftHeavy(link);
    } else if (link->balance == 2) {
        rebalanceRightHeavy(link);
    }
}

}  // namespace collections::avl
