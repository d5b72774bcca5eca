// Vector<T>: a growable array with checked positional access.
// Invariants: elements [0, count) are in use and count <= capacity; storage grows by
// doubling (0, 1, 2, 4 ...) and never shrinks. changeCount rises with every change
// of size or contents made through the vector, and iterators made before a change
// report it on their next step.
#pragma once

#include "collections/collectionerrors.h"
#include "collections/collectionio.h"
#include "collections/vectoriterator.h"
#include "system/error.h"

#include <algorithm>
#include <initializer_list>
#include <istream>
#include <memory>
#include <ostream>
#include <utility>

// T needs a default constructor, because storage comes from new T[n] and the slots past count hold
// live objects too. Its == and < are needed only by programs that call indexOf, contains, sort or
// the comparisons, since a template's member functions are instantiated on use.
template <typename T>
class Vector {
  public:
    using value_type = T;
    using iterator = collections::VectorIterator<Vector, T>;
    using const_iterator = collections::VectorIterator<const Vector, const T>;

    Vector() = default;
    // Parentheses and braces differ here: Vector<int>(5) holds five zeros, while Vector<int>{5}
    // picks the initializer_list constructor and holds the single value 5.
    Vector(int n, const T& value = T());
    Vector(std::initializer_list<T> values);
    Vector(const Vector& other);
    Vector(Vector&& other) noexcept;
    Vector& operator=(const Vector& other);
    Vector& operator=(Vector&& other) noexcept;
    // Virtual, so that an object of a derived class can be deleted through a Vector pointer.
    virtual ~Vector() = default;

    int size() const { return count; }
    bool isEmpty() const { return count == 0; }

    void add(const T& value) { insert(count, value); }
    void add(T&& value) { insert(count, std::move(value)); }
    void push_back(const T& value) { insert(count, value); }
    void push_back(T&& value) { insert(count, std::move(value)); }
    // The value is copied before anything moves, so v.insert(0, v[2]) works: by the time the
    // elements shift or the storage is replaced, the copy no longer depends on v[2].
    void insert(int index, const T& value) { insert(index, T(value)); }
    void insert(int index, T&& value);
    void remove(int index);
    void clear();

    const T& get(int index) const;
    void set(int index, const T& value);
    T& operator[](int index);
    const T& operator[](int index) const;

    const T& front() const;
    const T& back() const;
    T pop_front();
    T pop_back();

    Vector subList(int start, int length) const;
    bool contains(const T& value) const { return indexOf(value) >= 0; }
    int indexOf(const T& value) const;
    void sort();

    Vector& operator+=(const T& value);
    Vector& operator+=(const Vector& other);
    Vector operator+(const Vector& other) const;

    bool operator==(const Vector& other) const;
    bool operator!=(const Vector& other) const { return !(*this == other); }
    bool operator<(const Vector& other) const;

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, count); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, count); }

    // Read by the iterators to detect changes made after they were created.
    int getChangeCount() const { return changeCount; }

  private:
    // Takes a wide index so that start + length in subList cannot overflow.
    void checkIndex(long long index, int low, int high, const char* label) const {
        // Both bounds are inclusive. Callers that need an existing element pass high = count - 1,
        // which is -1 for an empty vector, so every index is then refused.
        if (index < low || index > high) {
            collections::reportIndexOutOfRange("Vector", label, index, low, high, count == 0);
        }
    }
    void expandCapacity();

    // Null exactly while capacity is 0. The algorithms below then get empty ranges of null
    // pointers, which they accept.
    std::unique_ptr<T[]> elements;
    int capacity = 0;
    int count = 0;
    int changeCount = 0;
};

template <typename T>
Vector<T>::Vector(int n, const T& value) {
    if (n < 0) {
        error("Vector::constructor: n cannot be negative");
    }
    if (n > 0) {
        // new T[n] default-constructs every slot first, and the fill then assigns value over them.
        // For n = 0 nothing is allocated.
        elements.reset(new T[n]);
        std::fill(elements.get(), elements.get() + n, value);
    }
    capacity = n;
    count = n;
}

template <typename T>
Vector<T>::Vector(std::initializer_list<T> values) {
    // Grows step by step through add, so three values end with capacity 4 and a changeCount of 3.
    for (const T& value : values) {
        add(value);
    }
}

template <typename T>
Vector<T>::Vector(const Vector& other) {
    *this = other;
}

template <typename T>
Vector<T>::Vector(Vector&& other) noexcept {
    *this = std::move(other);
}

template <typename T>
Vector<T>& Vector<T>::operator=(const Vector& other) {
    // Assigning a vector to itself changes nothing, so its iterators stay usable.
    if (this == &other) {
        return *this;
    }
    // The copy is completed before any member changes. If copying an element throws, the new array
    // is freed and this vector keeps its old contents.
    std::unique_ptr<T[]> copy;
    if (other.count > 0) {
        copy.reset(new T[other.count]);
        std::copy(other.elements.get(), other.elements.get() + other.count, copy.get());
    }
    elements = std::move(copy);
    // Capacity becomes the other vector's count, not its capacity, so the next insert has to grow
    // the storage.
    capacity = other.count;
    count = other.count;
    ++changeCount;
    return *this;
}

template <typename T>
Vector<T>& Vector<T>::operator=(Vector&& other) noexcept {
    if (this == &other) {
        return *this;
    }
    elements = std::move(other.elements);
    // The source is left as a valid empty vector: its array pointer is null after the move, so its
    // capacity and count must drop to 0 with it.
    capacity = std::exchange(other.capacity, 0);
    count = std::exchange(other.count, 0);
    ++changeCount;
    // The source lost its elements, so iterators made on it must notice as well.
    ++other.changeCount;
    return *this;
}

template <typename T>
void Vector<T>::insert(int index, T&& value) {
    // An index equal to count is allowed and means appending, which is how add and push_back use
    // it.
    checkIndex(index, 0, count, "insert");
    if (count == capacity) {
        expandCapacity();
    }
    // Shifts the tail up by one, starting from its last element because source and target overlap.
    // Inserting 15 at index 1 of {10, 20, 30} moves 30 to slot 3, then 20 to slot 2, and leaves
    // slot 1 free.
    std::move_backward(elements.get() + index, elements.get() + count, elements.get() + count + 1);
    elements[index] = std::move(value);
    ++count;
    ++changeCount;
}

template <typename T>
void Vector<T>::remove(int index) {
    checkIndex(index, 0, count - 1, "remove");
    std::move(elements.get() + index + 1, elements.get() + count, elements.get() + index);
    // Release what the vacated slot holds now rather than when it is overwritten.
    elements[count - 1] = T();
    --count;
    ++changeCount;
}

template <typename T>
void Vector<T>::clear() {
    // Gives the storage back, so the next insert starts again from capacity 1.
    elements.reset();
    capacity = 0;
    count = 0;
    ++changeCount;
}

template <typename T>
const T& Vector<T>::get(int index) const {
    checkIndex(index, 0, count - 1, "get");
    return elements[index];
}

template <typename T>
void Vector<T>::set(int index, const T& value) {
    checkIndex(index, 0, count - 1, "set");
    elements[index] = value;
    // Counted as a change although the size stays the same: iterators made earlier report it on
    // their next step.
    ++changeCount;
}

// Writing through the returned reference does not raise changeCount, so elements can be assigned
// during a traversal. The reference is good only until the storage is replaced or the elements
// shift.
template <typename T>
T& Vector<T>::operator[](int index) {
    checkIndex(index, 0, count - 1, "operator []");
    return elements[index];
}

template <typename T>
const T& Vector<T>::operator[](int index) const {
    checkIndex(index, 0, count - 1, "operator []");
    return elements[index];
}

template <typename T>
const T& Vector<T>::front() const {
    if (count == 0) {
        error("Vector::front: vector is empty");
    }
    return elements[0];
}

template <typename T>
const T& Vector<T>::back() const {
    if (count == 0) {
        error("Vector::back: vector is empty");
    }
    return elements[count - 1];
}

template <typename T>
T Vector<T>::pop_front() {
    if (count == 0) {
        error("Vector::pop_front: vector is empty");
    }
    // The value is moved out before remove shifts the later elements down over slot 0. Every call
    // moves all the remaining elements, so its cost grows with the size.
    T first = std::move(elements[0]);
    remove(0);
    return first;
}

template <typename T>
T Vector<T>::pop_back() {
    if (count == 0) {
        error("Vector::pop_back: vector is empty");
    }
    T last = std::move(elements[count - 1]);
    // Nothing lies behind the last element, so remove shifts nothing here and only resets the
    // slot, lowers count and records the change.
    remove(count - 1);
    return last;
}

template <typename T>
Vector<T> Vector<T>::subList(int start, int length) const {
    checkIndex(start, 0, count, "subList");
    // Adding in long long keeps a huge length from wrapping round to a small index that would pass
    // the check.
    checkIndex(static_cast<long long>(start) + length, 0, count, "subList");
    // The range checks alone let some negative lengths through: start 3 with length -2 gives 1,
    // which is a valid position.
    if (length < 0) {
        error("Vector::subList: length cannot be negative");
    }
    Vector result;
    for (int i = start; i < start + length; ++i) {
        result.add(elements[i]);
    }
    return result;
}

// A linear search with T's ==, which returns the first match, or -1 if there is none.
template <typename T>
int Vector<T>::indexOf(const T& value) const {
    for (int i = 0; i < count; ++i) {
        if (elements[i] == value) {
            return i;
        }
    }
    return -1;
}

template <typename T>
void Vector<T>::sort() {
    // Ascending by T's <. std::sort does not keep equal elements in their earlier order.
    std::sort(elements.get(), elements.get() + count);
    ++changeCount;
}

template <typename T>
Vector<T>& Vector<T>::operator+=(const T& value) {
    add(value);
    return *this;
}

template <typename T>
Vector<T>& Vector<T>::operator+=(const Vector& other) {
    // Taking the count beforehand makes v += v double the vector; testing other.count in the loop
    // would never end, as each add raises it too.
    const int otherCount = other.count;  // other may be *this
    for (int i = 0; i < otherCount; ++i) {
        add(T(other.elements[i]));
    }
    return *this;
}

template <typename T>
Vector<T> Vector<T>::operator+(const Vector& other) const {
    Vector result = *this;
    result += other;
    return result;
}

template <typename T>
bool Vector<T>::operator==(const Vector& other) const {
    return count == other.count &&
           std::equal(elements.get(), elements.get() + count, other.elements.get());
}

// Dictionary order by T's <: {1, 2} comes before {1, 2, 0} and before {1, 3}, and an empty vector
// comes before every non-empty one.
template <typename T>
bool Vector<T>::operator<(const Vector& other) const {
    return std::lexicographical_compare(elements.get(), elements.get() + count,
                                        other.elements.get(), other.elements.get() + other.count);
}

template <typename T>
void Vector<T>::expandCapacity() {
    const int newCapacity = capacity == 0 ? 1 : capacity * 2;
    std::unique_ptr<T[]> grown(new T[newCapacity]);
    // Elements are moved, not copied, into the new array. Pointers and references to them are
    // invalid once the old array is released on the next line.
    std::move(elements.get(), elements.get() + count, grown.get());
    elements = std::move(grown);
    capacity = newCapacity;
}

template <typename T>
std::ostream& operator<<(std::ostream& out, const Vector<T>& vector) {
    return collections::writeBraced(out, vector.begin(), vector.end());
}

template <typename T>
std::istream& operator>>(std::istream& in, Vector<T>& vector) {
    // The reader works through these two callbacks: one empties the vector, the other appends a
    // value that is moved in.
    return collections::readBracedValues<T>(
        in, [&vector] { vector.clear(); }, [&vector](T&& value) { vector.add(std::move(value)); });
}
