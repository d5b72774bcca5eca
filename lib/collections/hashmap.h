// HashMap<K, V>: a hash table with separate chaining, bucket = hashValue(key) modulo
// the bucket count. Invariants: 101 buckets when new; before an insertion finds more
// than 0.7 entries per bucket the table grows to 2n + 1 buckets; within a chain the
// most recently inserted key comes first. Iteration walks the buckets in order, and
// iterators made before a change report it on their next step.
#pragma once

#include "collections/collectionerrors.h"
#include "collections/collectionio.h"
#include "collections/hashcode.h"
#include "collections/vector.h"
#include "system/error.h"

#include <cstddef>
#include <initializer_list>
#include <istream>
#include <iterator>
#include <ostream>
#include <utility>

namespace collections {
// Read access to a hash map's buckets for tests of its growth; defined only by tests.
template <typename HashMapType>
struct HashMapInspector;
}  // namespace collections

// Stores pairs in heap cells linked into one chain per bucket. Lookups go through findCell, which
// hashes the key to a bucket and compares only the keys of that chain; put and the subscript share
// one insertion path, which may grow the table first. Growth relinks the cells instead of copying
// them, so references to stored values survive it, while iterators, which remember a bucket
// number, do not. Copying builds a second table aside and swaps it in, and remove, clear and the
// destructor free the cells.
template <typename K, typename V>
class HashMap {
    template <typename>
    friend struct collections::HashMapInspector;

    struct Cell {
        K key;
        V value;
        Cell* next;
    };

  public:
    class iterator;
    using const_iterator = iterator;

    HashMap() = default;
    HashMap(std::initializer_list<std::pair<const K, V>> entries);
    HashMap(const HashMap& other) { *this = other; }
    HashMap(HashMap&& other) noexcept { swapWith(other); }
    HashMap& operator=(const HashMap& other);
    HashMap& operator=(HashMap&& other) noexcept;
    virtual ~HashMap() { deleteCells(); }

    int size() const { return entryCount; }
    bool isEmpty() const { return entryCount == 0; }

    void put(const K& key, const V& value);
    V get(const K& key) const;
    bool containsKey(const K& key) const { return findCell(key) != nullptr; }
    // The stored value of the key, or null when absent; copies and changes nothing.
    const V* find(const K& key) const {
        const Cell* cell = findCell(key);
        return cell != nullptr ? &cell->value : nullptr;
    }
    void remove(const K& key);
    void clear();
    // The value of the key, added with a default value when absent.
    V& operator[](const K& key);

    Vector<K> keys() const;
    Vector<V> values() const;

    // Same keys with equal values, whatever the bucket layout.
    bool operator==(const HashMap& other) const;
    bool operator!=(const HashMap& other) const { return !(*this == other); }

    iterator begin() const { return iterator(this, 0, nullptr); }
    iterator end() const { return iterator(this, bucketCount, nullptr); }

    class iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = K;
        using difference_type = std::ptrdiff_t;
        using pointer = const K*;
        using reference = const K&;

        iterator() = default;
        const K& operator*() const {
            // Checked before cell_ is read, because remove or clear may have deleted that cell.
            collections::checkUnmodified(changeCount_, map_->changeCount);
            if (cell_ == nullptr) {
                error("HashMap::iterator: Attempting to read past the end");
            }
            return cell_->key;
        }
        const K* operator->() const { return &**this; }
        const V& value() const {
            (void)**this;  // the same checks as reading the key
            return cell_->value;
        }
        iterator& operator++() {
            collections::checkUnmodified(changeCount_, map_->changeCount);
            if (cell_ != nullptr) {
                cell_ = cell_->next;
                // The bucket moves on only when its chain is used up; otherwise skipEmptyBuckets
                // would load the same chain again. At the end both conditions fail, so a further
                // step changes nothing.
                if (cell_ == nullptr) {
                    ++bucket_;
                }
            }
            skipEmptyBuckets();
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& other) const {
            return map_ == other.map_ && bucket_ == other.bucket_ && cell_ == other.cell_;
        }
        bool operator!=(const iterator& other) const { return !(*this == other); }

      private:
        friend class HashMap;
        iterator(const HashMap* map, int bucket, Cell* cell)
            : map_(map), bucket_(bucket), cell_(cell), changeCount_(map->changeCount) {
            // begin passes bucket 0 and no cell, and this finds the first occupied bucket. In an
            // empty map it runs on to bucketCount, which makes begin equal to end.
            skipEmptyBuckets();
        }
        void skipEmptyBuckets() {
            while (cell_ == nullptr && bucket_ < map_->bucketCount) {
                cell_ = map_->buckets.get(bucket_);
                if (cell_ == nullptr) {
                    ++bucket_;
                }
            }
        }

        const HashMap* map_ = nullptr;
        int bucket_ = 0;
        Cell* cell_ = nullptr;
        int changeCount_ = 0;
    };

  private:
    static constexpr int kInitialBucketCount = 101;
    static constexpr double kMaxLoadFactor = 0.7;

    // hashValue is non-negative, so the remainder lies between 0 and bucketCount - 1: the int key
    // 205 lands in bucket 3 of 101 and in bucket 2 of 203. Keys that compare equal must hash
    // alike, or findCell searches the wrong chain.
    int bucketOf(const K& key) const { return hashValue(key) % bucketCount; }
    Cell* findCell(const K& key) const;
    void rehash(int newBucketCount);
    void deleteCells();
    void swapWith(HashMap& other) noexcept;

    // The map owns every cell reachable from a bucket head.
    Vector<Cell*> buckets = Vector<Cell*>(kInitialBucketCount, nullptr);
    int bucketCount = kInitialBucketCount;
    int entryCount = 0;
    int changeCount = 0;
};

template <typename K, typename V>
HashMap<K, V>::HashMap(std::initializer_list<std::pair<const K, V>> entries) {
    for (const auto& entry : entries) {
        put(entry.first, entry.second);
    }
}

template <typename K, typename V>
HashMap<K, V>& HashMap<K, V>::operator=(const HashMap& other) {
    if (this == &other) {
        return *this;
    }
    // Build the copy aside, chain by chain in the same order, then take it over.
    HashMap copy;
    copy.buckets = Vector<Cell*>(other.bucketCount, nullptr);
    copy.bucketCount = other.bucketCount;
    for (int bucket = 0; bucket < other.bucketCount; ++bucket) {
        // link is the place where the next cell belongs, first the bucket head and then each next
        // field, so the chain keeps its order. If a later copy fails, the cells already linked are
        // freed by the destructor of copy.
        Cell** link = &copy.buckets[bucket];
        for (const Cell* cell = other.buckets.get(bucket); cell != nullptr; cell = cell->next) {
            *link = new Cell{cell->key, cell->value, nullptr};
            link = &(*link)->next;
            ++copy.entryCount;
        }
    }
    swapWith(copy);
    ++changeCount;
    return *this;
}

template <typename K, typename V>
HashMap<K, V>& HashMap<K, V>::operator=(HashMap&& other) noexcept {
    if (this != &other) {
        // The source receives this map's old cells, which clear then frees; it stays a usable
        // empty map with this map's former bucket count.
        swapWith(other);
        other.clear();
    }
    return *this;
}

template <typename K, typename V>
void HashMap<K, V>::put(const K& key, const V& value) {
    (*this)[key] = value;
    // The subscript counts only new keys, so this rise is what lets iterators notice an
    // overwritten value.
    ++changeCount;
}

template <typename K, typename V>
V HashMap<K, V>::get(const K& key) const {
    const Cell* cell = findCell(key);
    // A missing key and a stored default value look alike here; containsKey or find tells them
    // apart.
    return cell != nullptr ? cell->value : V();
}

template <typename K, typename V>
void HashMap<K, V>::remove(const K& key) {
    // link is the address of the pointer that leads to the current cell, so unlinking works the
    // same for a chain's head as for a later cell. An absent key ends at a null pointer and leaves
    // even the change count alone.
    Cell** link = &buckets[bucketOf(key)];
    while (*link != nullptr && !((*link)->key == key)) {
        link = &(*link)->next;
    }
    if (*link != nullptr) {
        Cell* gone = *link;
        *link = gone->next;
        delete gone;
        --entryCount;
        ++changeCount;
    }
}

template <typename K, typename V>
void HashMap<K, V>::clear() {
    deleteCells();
    // deleteCells leaves the heads pointing at freed cells, so they must be nulled before the map
    // is used again or destroyed. The table keeps its grown size.
    for (int bucket = 0; bucket < bucketCount; ++bucket) {
        buckets[bucket] = nullptr;
    }
    entryCount = 0;
    ++changeCount;
}

template <typename K, typename V>
V& HashMap<K, V>::operator[](const K& key) {
    if (Cell* cell = findCell(key)) {
        return cell->value;
    }
    // With 101 buckets the limit is 70.7, so an insertion that finds 71 entries grows the table to
    // 203. Growth comes after the lookup, so a present key does not cause it, and before bucketOf,
    // whose result depends on the bucket count.
    if (entryCount > kMaxLoadFactor * bucketCount) {
        rehash(2 * bucketCount + 1);
    }
    Cell*& head = buckets[bucketOf(key)];
    head = new Cell{key, V(), head};
    ++entryCount;
    ++changeCount;
    return head->value;
}

template <typename K, typename V>
Vector<K> HashMap<K, V>::keys() const {
    Vector<K> result;
    for (const K& key : *this) {
        result.add(key);
    }
    return result;
}

template <typename K, typename V>
Vector<V> HashMap<K, V>::values() const {
    // Follows the iterator just as keys does, so position i in both results belongs to the same
    // entry if the map has not changed in between.
    Vector<V> result;
    for (auto it = begin(); it != end(); ++it) {
        result.add(it.value());
    }
    return result;
}

template <typename K, typename V>
bool HashMap<K, V>::operator==(const HashMap& other) const {
    if (this == &other) {
        return true;
    }
    if (entryCount != other.entryCount) {
        return false;
    }
    // Equal counts and unique keys make one direction enough: if each key here is found there,
    // none can be left over there.
    for (auto it = begin(); it != end(); ++it) {
        const V* theirs = other.find(*it);
        if (theirs == nullptr || !(*theirs == it.value())) {
            return false;
        }
    }
    return true;
}

template <typename K, typename V>
typename HashMap<K, V>::Cell* HashMap<K, V>::findCell(const K& key) const {
    for (Cell* cell = buckets.get(bucketOf(key)); cell != nullptr; cell = cell->next) {
        if (cell->key == key) {
            return cell;
        }
    }
    return nullptr;
}

// Moves every cell into the new buckets, walking the old buckets from 0 upward and
// each chain from its head, each cell going to the head of its new chain: the same
// layout that inserting the keys again in that order would give.
template <typename K, typename V>
void HashMap<K, V>::rehash(int newBucketCount) {
    Vector<Cell*> old = std::move(buckets);
    // Saved because the loop needs the old length, while bucketOf must already work with the new
    // one.
    const int oldBucketCount = bucketCount;
    buckets = Vector<Cell*>(newBucketCount, nullptr);
    bucketCount = newBucketCount;
    for (int bucket = 0; bucket < oldBucketCount; ++bucket) {
        Cell* cell = old.get(bucket);
        while (cell != nullptr) {
            // Read before the cell is relinked, since its next field is overwritten below. The int
            // keys 1 and 102 share bucket 1 of 101 and part here, into buckets 1 and 102 of 203.
            Cell* next = cell->next;
            Cell*& head = buckets[bucketOf(cell->key)];
            cell->next = head;
            head = cell;
            cell = next;
        }
    }
    ++changeCount;
}

template <typename K, typename V>
void HashMap<K, V>::deleteCells() {
    for (int bucket = 0; bucket < buckets.size(); ++bucket) {
        Cell* cell = buckets.get(bucket);
        while (cell != nullptr) {
            Cell* next = cell->next;
            delete cell;
            cell = next;
        }
    }
}

template <typename K, typename V>
void HashMap<K, V>::swapWith(HashMap& other) noexcept {
    std::swap(buckets, other.buckets);
    std::swap(bucketCount, other.bucketCount);
    std::swap(entryCount, other.entryCount);
    // The change counts stay with their maps instead of being swapped, because an iterator
    // remembers the map it came from; raising both makes iterators of either map report the
    // change.
    ++changeCount;
    ++other.changeCount;
}

template <typename K, typename V>
std::ostream& operator<<(std::ostream& out, const HashMap<K, V>& map) {
    out << "{";
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it != map.begin()) {
            out << ", ";
        }
        writeValueText(out, *it);
        out << ":";
        writeValueText(out, it.value());
    }
    return out << "}";
}

template <typename K, typename V>
std::istream& operator>>(std::istream& in, HashMap<K, V>& map) {
    // Entries read before a failure stay in the map, and a repeated key keeps its last value.
    // Order within a chain can flip: int keys 1 and 102, inserted in that order, print as 102, 1,
    // and reading that back gives 1, 102, yet the two maps compare equal.
    return collections::readBracedEntries<K, V>(
        in, [&map] { map.clear(); }, [&map](const K& key, const V& value) { map.put(key, value); });
}
