// Map<K, V>: an ordered map kept as an AVL tree, ordered by an immutable comparator
// that copies of the map share (the default one is a single instance per key type).
// Invariants: every node's balance (right height minus left height) is -1, 0 or +1
// between operations; iteration yields the keys in ascending order. changeCount rises
// with put, remove, clear, assignment and with every key the subscript adds, and
// iterators made before such a change report it on their next step.
#pragma once

#include "collections/avlbalance.h"
#include "collections/collectionerrors.h"
#include "collections/collectionio.h"
#include "collections/mapcomparator.h"
#include "collections/mapiterator.h"
#include "collections/vector.h"
#include "system/error.h"

#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <type_traits>
#include <utility>

namespace collections {
// Read access to a map's tree for tests of its shape; defined only by tests.
template <typename MapType>
struct MapInspector;
}  // namespace collections

template <typename K, typename V>
class Map {
    struct Node;
    template <typename>
    friend struct collections::MapInspector;

  public:
    using Comparator = collections::MapComparator<K>;
    using iterator = collections::MapIterator<Map, Node, K>;
    using const_iterator = iterator;

    Map() : comparator(collections::defaultComparator<K>()) {}
    // Orders the keys by less(a, b) instead of the key type's own less-than.
    template <typename Less,
              typename = std::enable_if_t<!std::is_same<std::decay_t<Less>, Map>::value>>
    explicit Map(Less less)
        : comparator(
              std::make_shared<const collections::TemplateComparator<K, Less>>(std::move(less))) {}
    Map(std::initializer_list<std::pair<const K, V>> entries);
    Map(const Map& other);
    Map(Map&& other) noexcept;
    Map& operator=(const Map& other);
    Map& operator=(Map&& other) noexcept;
    virtual ~Map() = default;

    int size() const { return count; }
    bool isEmpty() const { return count == 0; }

    void put(const K& key, const V& value);
    V get(const K& key) const;
    bool containsKey(const K& key) const { return findNode(key) != nullptr; }
    // The stored value of the key, or null when absent; copies and changes nothing.
    const V* find(const K& key) const {
        const Node* node = findNode(key);
        return node != nullptr ? &node->value : nullptr;
    }
    void remove(const K& key);
    void clear();
    // The value of the key, added with a default value when absent.
    V& operator[](const K& key);

    const K& front() const;
    const K& back() const;
    Vector<K> keys() const;
    Vector<V> values() const;

    bool operator==(const Map& other) const;
    bool operator!=(const Map& other) const { return !(*this == other); }

    iterator begin() const { return iterator(this, root.get(), false); }
    iterator end() const { return iterator(this, nullptr, true); }

    int getChangeCount() const { return changeCount; }

    // Calls fn(key, value) for every entry in ascending key order.
    template <typename Fn>
    void forEachEntry(Fn fn) const {
        visitInOrder(root.get(), fn);
    }

  private:
    // The value comes last, so that a small one (a Set's bool) shares the
    // padding after the balance: a node of a Set<std::string> takes 56 bytes, not 64.
    struct Node {
        explicit Node(const K& k) : key(k) {}
        K key;
        std::unique_ptr<Node> left;
        std::unique_ptr<Node> right;
        int balance = 0;
        V value{};
    };
    using Link = std::unique_ptr<Node>;

    bool less(const K& a, const K& b) const { return comparator->lessThan(a, b); }
    Node* findNode(const K& key) const;
    Node* findOrInsert(const K& key);
    bool insertNode(Link& link, const K& key, Node*& found);
    bool removeNode(Link& link, const K& key);
    bool removeRightmost(Link& link, Link& detached);
    static Link copyTree(const Node* node);
    template <typename Fn>
    static void visitInOrder(const Node* node, Fn& fn);

    Link root;
    int count = 0;
    std::shared_ptr<const Comparator> comparator;
    int changeCount = 0;
};

template <typename K, typename V>
Map<K, V>::Map(std::initializer_list<std::pair<const K, V>> entries) : Map() {
    for (const auto& entry : entries) {
        put(entry.first, entry.second);
    }
}

template <typename K, typename V>
Map<K, V>::Map(const Map& other)
    : root(copyTree(other.root.get())),
      count(other.count),
      comparator(other.comparator),
      changeCount(1) {}

template <typename K, typename V>
Map<K, V>::Map(Map&& other) noexcept
    : root(std::move(other.root)),
      count(std::exchange(other.count, 0)),
      comparator(other.comparator),  // shared, so the source keeps its ordering too
      changeCount(1) {
    ++other.changeCount;
}

template <typename K, typename V>
Map<K, V>& Map<K, V>::operator=(const Map& other) {
    if (this != &other) {
        Link copy = copyTree(other.root.get());
        comparator = other.comparator;
        root = std::move(copy);
        count = other.count;
        ++changeCount;
    }
    return *this;
}

template <typename K, typename V>
Map<K, V>& Map<K, V>::operator=(Map&& other) noexcept {
    if (this != &other) {
        // The source keeps a comparator, so it stays usable (and empty).
        comparator.swap(other.comparator);
        root = std::move(other.root);
        count = std::exchange(other.count, 0);
        ++changeCount;
        ++other.changeCount;
    }
    return *this;
}

template <typename K, typename V>
void Map<K, V>::put(const K& key, const V& value) {
    findOrInsert(key)->value = value;
    ++changeCount;
}

template <typename K, typename V>
V Map<K, V>::get(const K& key) const {
    const Node* node = findNode(key);
    return node != nullptr ? node->value : V();
}

template <typename K, typename V>
void Map<K, V>::remove(const K& key) {
    removeNode(root, key);
    ++changeCount;
}

template <typename K, typename V>
void Map<K, V>::clear() {
    root.reset();
    count = 0;
    ++changeCount;
}

template <typename K, typename V>
V& Map<K, V>::operator[](const K& key) {
    const int before = count;
    Node* node = findOrInsert(key);
    if (count != before) {
        ++changeCount;  // a new key reshapes the tree under any running traversal
    }
    return node->value;
}

template <typename K, typename V>
const K& Map<K, V>::front() const {
    if (!root) {
        error("Map::front: map is empty");
    }
    const Node* node = root.get();
    while (node->left) {
        node = node->left.get();
    }
    return node->key;
}

template <typename K, typename V>
const K& Map<K, V>::back() const {
    if (!root) {
        error("Map::back: map is empty");
    }
    const Node* node = root.get();
    while (node->right) {
        node = node->right.get();
    }
    return node->key;
}

template <typename K, typename V>
Vector<K> Map<K, V>::keys() const {
    Vector<K> result;
    forEachEntry([&result](const K& key, const V&) { result.add(key); });
    return result;
}

template <typename K, typename V>
Vector<V> Map<K, V>::values() const {
    Vector<V> result;
    forEachEntry([&result](const K&, const V& value) { result.add(value); });
    return result;
}

template <typename K, typename V>
bool Map<K, V>::operator==(const Map& other) const {
    if (this == &other) {
        return true;
    }
    if (count != other.count) {
        return false;
    }
    auto mine = begin();
    for (auto theirs = other.begin(); theirs != other.end(); ++theirs, ++mine) {
        const K& key = *mine;
        if (less(key, *theirs) || less(*theirs, key) || !(get(key) == other.get(key))) {
            return false;
        }
    }
    return true;
}

template <typename K, typename V>
typename Map<K, V>::Node* Map<K, V>::findNode(const K& key) const {
    Node* node = root.get();
    while (node != nullptr) {
        if (less(key, node->key)) {
            node = node->left.get();
        } else if (less(node->key, key)) {
            node = node->right.get();
        } else {
            return node;
        }
    }
    return nullptr;
}

template <typename K, typename V>
typename Map<K, V>::Node* Map<K, V>::findOrInsert(const K& key) {
    Node* found = nullptr;
    insertNode(root, key, found);
    return found;
}

// Returns whether the subtree at link grew in height.
template <typename K, typename V>
bool Map<K, V>::insertNode(Link& link, const K& key, Node*& found) {
    if (!link) {
        link = std::make_unique<Node>(key);
        found = link.get();
        ++count;
        return true;
    }
    Node* node = link.get();
    if (less(key, node->key)) {
        if (!insertNode(node->left, key, found)) {
            return false;
        }
        --node->balance;
    } else if (less(node->key, key)) {
        if (!insertNode(node->right, key, found)) {
            return false;
        }
        ++node->balance;
    } else {
        found = node;
        return false;
    }
    collections::avl::rebalance(link);
    return link->balance != 0;
}

// Returns whether the subtree at link shrank in height.
template <typename K, typename V>
bool Map<K, V>::removeNode(Link& link, const K& key) {
    if (!link) {
        return false;
    }
    Node* node = link.get();
    if (less(key, node->key)) {
        if (!removeNode(node->left, key)) {
            return false;
        }
        ++node->balance;
    } else if (less(node->key, key)) {
        if (!removeNode(node->right, key)) {
            return false;
        }
        --node->balance;
    } else if (!node->left || !node->right) {
        Link child = std::move(node->left ? node->left : node->right);
        link = std::move(child);
        --count;
        return true;
    } else {
        // Two children: the in-order predecessor takes this node's place.
        Link predecessor;
        const bool shrank = removeRightmost(node->left, predecessor);
        node->key = std::move(predecessor->key);
        node->value = std::move(predecessor->value);
        --count;
        if (!shrank) {
            return false;
        }
        ++node->balance;
    }
    collections::avl::rebalance(link);
    return link->balance == 0;
}

// Detaches the largest node of the subtree; returns whether the subtree shrank.
template <typename K, typename V>
bool Map<K, V>::removeRightmost(Link& link, Link& detached) {
    Node* node = link.get();
    if (!node->right) {
        Link left = std::move(node->left);
        detached = std::move(link);
        link = std::move(left);
        return true;
    }
    if (!removeRightmost(node->right, detached)) {
        return false;
    }
    --node->balance;
    collections::avl::rebalance(link);
    return link->balance == 0;
}

template <typename K, typename V>
typename Map<K, V>::Link Map<K, V>::copyTree(const Node* node) {
    if (node == nullptr) {
        return nullptr;
    }
    auto copy = std::make_unique<Node>(node->key);
    copy->value = node->value;
    copy->balance = node->balance;
    copy->left = copyTree(node->left.get());
    copy->right = copyTree(node->right.get());
    return copy;
}

template <typename K, typename V>
template <typename Fn>
void Map<K, V>::visitInOrder(const Node* node, Fn& fn) {
    while (node != nullptr) {
        visitInOrder(node->left.get(), fn);
        fn(node->key, node->value);
        node = node->right.get();
    }
}

template <typename K, typename V>
std::ostream& operator<<(std::ostream& out, const Map<K, V>& map) {
    out << "{";
    bool first = true;
    map.forEachEntry([&out, &first](const K& key, const V& value) {
        if (!first) {
            out << ", ";
        }
        first = false;
        writeValueText(out, key);
        out << ":";
        writeValueText(out, value);
    });
    return out << "}";
}

template <typename K, typename V>
std::istream& operator>>(std::istream& in, Map<K, V>& map) {
    return collections::readBracedEntries<K, V>(
        in, [&map] { map.clear(); }, [&map](const K& key, const V& value) { map.put(key, value); });
}
