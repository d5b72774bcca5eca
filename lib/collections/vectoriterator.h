// VectorIterator: the random-access iterator of Vector, a (vector, index, change
// count) triple. Every access compares the remembered change count with the
// vector's, so a traversal reports a change to the vector at its next step.
#pragma once

#include "collections/collectionerrors.h"
#include "system/error.h"

#include <cstddef>
#include <iterator>
#include <type_traits>

namespace collections {

// Container is Vector<T> or const Vector<T>; Element is T or const T accordingly.
template <typename Container, typename Element>
class VectorIterator {
  public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::remove_const_t<Element>;
    using difference_type = std::ptrdiff_t;
    using pointer = Element*;
    using reference = Element&;

    // Belongs to no vector. It can be assigned to or compared for equality, but must not be
    // dereferenced or stepped, since both read the change count through vector_.
    VectorIterator() = default;
    VectorIterator(Container* vector, int index)
        : vector_(vector), index_(index), changeCount_(vector->getChangeCount()) {}

    // A mutable iterator converts to the const one.
    template <typename OtherContainer, typename OtherElement,
              typename = std::enable_if_t<std::is_convertible<OtherContainer*, Container*>::value>>
    VectorIterator(const VectorIterator<OtherContainer, OtherElement>& other)
        : vector_(other.vector_), index_(other.index_), changeCount_(other.changeCount_) {}

    reference operator*() const {
        checkUnmodifiedVector();
        // Goes through the vector's own checked operator[], so dereferencing end() is reported as
        // an index out of range rather than reading past the elements.
        return (*vector_)[index_];
    }
    pointer operator->() const { return &**this; }
    reference operator[](difference_type offset) const { return *(*this + offset); }

    // The check comes before the step. A loop that removes an element in its body therefore
    // reports the change here, before its end test is reached. The index itself has no bound; a
    // position outside the vector shows up when it is dereferenced.
    VectorIterator& operator++() {
        checkUnmodifiedVector();
        ++index_;
        return *this;
    }
    VectorIterator operator++(int) {
        VectorIterator before = *this;
        ++*this;
        return before;
    }
    VectorIterator& operator--() {
        checkUnmodifiedVector();
        --index_;
        return *this;
    }
    VectorIterator operator--(int) {
        VectorIterator before = *this;
        --*this;
        return before;
    }
    VectorIterator& operator+=(difference_type offset) {
        index_ += static_cast<int>(offset);
        changeCount_ = vector_->getChangeCount();
        return *this;
    }
    VectorIterator& operator-=(difference_type offset) { return *this += -offset; }
    VectorIterator operator+(difference_type offset) const {
        VectorIterator shifted = *this;
        return shifted += offset;
    }
    VectorIterator operator-(difference_type offset) const { return *this + -offset; }
    friend VectorIterator operator+(difference_type offset, const VectorIterator& it) {
        return it + offset;
    }

    // The number of steps from other to this iterator, so end() - begin() equals the size. It has
    // a meaning only within one vector.
    difference_type operator-(const VectorIterator& other) const {
        checkUnmodifiedVector();
        if (vector_ != other.vector_) {
            error("Vector Iterator::operator -: Iterators are in different vectors");
        }
        return index_ - other.index_;
    }

    // Iterators of different vectors are simply unequal, without an error. Change counts are left
    // out of the comparison, so it looks at vector and position alone.
    bool operator==(const VectorIterator& other) const {
        return vector_ == other.vector_ && index_ == other.index_;
    }
    bool operator!=(const VectorIterator& other) const { return !(*this == other); }
    bool operator<(const VectorIterator& other) const {
        // Positions in different vectors have no order. The operators >, <= and >= are built on
        // this one and so refuse such a pair too.
        if (vector_ != other.vector_) {
            error("Vector Iterator::operator <: Iterators are in different vectors");
        }
        return index_ < other.index_;
    }
    bool operator>(const VectorIterator& other) const { return other < *this; }
    bool operator<=(const VectorIterator& other) const { return !(other < *this); }
    bool operator>=(const VectorIterator& other) const { return !(*this < other); }

  private:
    // The conversion from a mutable to a const iterator reads the private fields of another
    // instantiation. It takes over the remembered change count as it is, so an outdated iterator
    // stays outdated after converting.
    template <typename, typename>
    friend class VectorIterator;

    void checkUnmodifiedVector() const { checkUnmodified(changeCount_, vector_->getChangeCount()); }

    Container* vector_ = nullptr;
    int index_ = 0;
    // The vector's count as this iterator last recorded it; a different count in the vector means
    // that it has changed since.
    int changeCount_ = 0;
};

}  // namespace collections
