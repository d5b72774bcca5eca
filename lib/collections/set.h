// Set<T>: an ordered set, kept as a Map from element to true. Iteration and the
// printed form are in ascending order; iterators carry the map's modification guard.
#pragma once

#include "collections/collectionio.h"
#include "collections/hashcode.h"
#include "collections/map.h"
#include "system/error.h"

#include <algorithm>
#include <initializer_list>
#include <istream>
#include <ostream>
#include <type_traits>
#include <utility>

// Membership is the presence of a key in the map, so lookups, changes and ordering all pass
// through to it. Single-element operators reuse add and remove, the in-place set operators are
// loops over those two, and the value-returning operators run the in-place ones on a copy. Since a
// changed map invalidates running iterators, no operator may alter the set it is walking.
// Comparison and hashing rely on the walk being in order.
template <typename T>
class Set {
  public:
    using value_type = T;
    using iterator = typename Map<T, bool>::iterator;
    using const_iterator = iterator;

    Set() = default;
    // Orders the elements by less(a, b) instead of the element type's own less-than.
    template <typename Less,
              typename = std::enable_if_t<!std::is_same<std::decay_t<Less>, Set>::value>>
    explicit Set(Less less) : map(std::move(less)) {}
    // Repeated values collapse because each goes through add: {3, 1, 3} gives a set of size 2 that
    // iterates as 1, 3.
    Set(std::initializer_list<T> values) {
        for (const T& value : values) {
            add(value);
        }
    }
    virtual ~Set() = default;
    Set(const Set&) = default;
    Set(Set&&) noexcept = default;
    Set& operator=(const Set&) = default;
    Set& operator=(Set&&) noexcept = default;

    int size() const { return map.size(); }
    bool isEmpty() const { return map.isEmpty(); }
    void add(const T& value) { map.put(value, true); }
    void insert(const T& value) { add(value); }
    void remove(const T& value) { map.remove(value); }
    bool contains(const T& value) const { return map.containsKey(value); }
    void clear() { map.clear(); }

    const T& first() const {
        // Without this check, dereferencing begin() of an empty set would fail inside the
        // iterator's marker stack, with a message about a stack.
        if (isEmpty()) {
            error("Set::first: set is empty");
        }
        return *begin();
    }
    const T& front() const {
        if (isEmpty()) {
            error("Set::front: set is empty");
        }
        return map.front();
    }
    const T& back() const {
        if (isEmpty()) {
            error("Set::back: set is empty");
        }
        return map.back();
    }

    // Elements are looked up with the other set's ordering. An empty set is a subset of every set,
    // itself included.
    bool isSubsetOf(const Set& other) const {
        return std::all_of(begin(), end(),
                           [&other](const T& value) { return other.contains(value); });
    }

    // Union, intersection and difference, in place and as new sets.
    Set& operator+=(const Set& other);
    Set& operator+=(const T& value) {
        add(value);
        return *this;
    }
    Set& operator*=(const Set& other);
    Set& operator-=(const Set& other);
    Set& operator-=(const T& value) {
        remove(value);
        return *this;
    }
    // The result starts as a copy of the left operand, so it also keeps that operand's ordering.
    Set operator+(const Set& other) const { return Set(*this) += other; }
    Set operator+(const T& value) const { return Set(*this) += value; }
    Set operator*(const Set& other) const { return Set(*this) *= other; }
    Set operator-(const Set& other) const { return Set(*this) -= other; }
    Set operator-(const T& value) const { return Set(*this) -= value; }

    bool operator==(const Set& other) const;
    bool operator!=(const Set& other) const { return !(*this == other); }
    // Lexicographic order of the ascending elements, so sets can key a Map or a Set.
    bool operator<(const Set& other) const {
        // Elements are compared here with their type's own less-than, even when the set was given
        // another ordering. A prefix comes first: {1} < {1, 2} < {1, 3}.
        return std::lexicographical_compare(begin(), end(), other.begin(), other.end());
    }

    iterator begin() const { return map.begin(); }
    iterator end() const { return map.end(); }

  private:
    // The stored bool is never read; only the key counts.
    Map<T, bool> map;
};

template <typename T>
Set<T>& Set<T>::operator+=(const Set& other) {
    // Adding a set to itself changes nothing, and skipping it avoids calling add on the map being
    // walked.
    if (this != &other) {
        for (const T& value : other) {
            add(value);
        }
    }
    return *this;
}

// Removal takes two passes, because removing during the walk would trip the iterator's change
// check. For {1, 2, 3} *= {2, 3, 4}, gone holds just 1 and {2, 3} remains. With itself as operand,
// gone stays empty.
template <typename T>
Set<T>& Set<T>::operator*=(const Set& other) {
    Vector<T> gone;
    for (const T& value : *this) {
        if (!other.contains(value)) {
            gone.add(value);
        }
    }
    for (const T& value : gone) {
        remove(value);
    }
    return *this;
}

template <typename T>
Set<T>& Set<T>::operator-=(const Set& other) {
    // Subtracting a set from itself would remove from the map under its own iterator, so it is
    // emptied directly.
    if (this == &other) {
        clear();
        return *this;
    }
    for (const T& value : other) {
        remove(value);
    }
    return *this;
}

template <typename T>
bool Set<T>::operator==(const Set& other) const {
    if (this == &other) {
        return true;
    }
    // Sizes are compared first because std::equal takes no end for the other set and could run
    // past it. The walk is pairwise, so equal elements under opposite orderings differ: 1, 2
    // against 2, 1.
    return size() == other.size() && std::equal(begin(), end(), other.begin());
}

// Starts at 5381 and adds each element's hash in ascending order, multiplying the
// running value by 33 first when the order of the elements should count.
template <typename T>
int hashValue(const Set<T>& set, bool orderSensitive = false) {
    int hash = collections::kHashSeed;
    for (const T& value : set) {
        if (orderSensitive) {
            hash = collections::hashStep(hash, 0);
        }
        // The sum is done in unsigned, where overflow wraps; in int it would be undefined. Without
        // order sensitivity, element hashes 1 and 2 give 5381 + 1 + 2 = 5384 before the mask,
        // whichever comes first.
        hash =
            static_cast<int>(static_cast<unsigned>(hash) + static_cast<unsigned>(hashValue(value)));
    }
    return hash & collections::kHashMask;
}

template <typename T>
std::ostream& operator<<(std::ostream& out, const Set<T>& set) {
    return collections::writeBraced(out, set.begin(), set.end());
}

template <typename T>
std::istream& operator>>(std::istream& in, Set<T>& set) {
    return collections::readBracedValues<T>(
        in, [&set] { set.clear(); }, [&set](T&& value) { set.add(std::move(value)); });
}
