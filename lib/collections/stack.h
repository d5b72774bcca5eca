// Stack<T>: last in, first out, on a Vector whose last element is the top.
// Iteration and the printed form run from the bottom to the top.
#pragma once

#include "collections/collectionio.h"
#include "collections/vector.h"
#include "system/error.h"

#include <istream>
#include <ostream>
#include <utility>

// Exposes one end of a vector: pushing appends, while popping and peeking use index size() - 1
// after an emptiness check. Comparison, printing and reading are handed to the vector, so they
// treat the bottom element as the first. Iteration is read-only and leaves the stack as it was.
template <typename T>
class Stack {
  public:
    using value_type = T;
    using const_iterator = typename Vector<T>::const_iterator;

    Stack() = default;
    // The last value listed becomes the top: after {1, 2, 3}, pop returns 3.
    Stack(std::initializer_list<T> values) : elements(values) {}
    virtual ~Stack() = default;
    Stack(const Stack&) = default;
    Stack(Stack&&) noexcept = default;
    Stack& operator=(const Stack&) = default;
    Stack& operator=(Stack&&) noexcept = default;

    int size() const { return elements.size(); }
    bool isEmpty() const { return elements.isEmpty(); }
    void clear() { elements.clear(); }

    void push(const T& value) { elements.add(value); }
    void push(T&& value) { elements.add(std::move(value)); }

    T pop() {
        // On an empty stack the index below would be -1, so this must come first.
        if (elements.isEmpty()) {
            error("Stack::pop: Attempting to pop an empty stack");
        }
        // The value is moved out before its slot is removed, since afterwards the slot no longer
        // exists.
        T top = std::move(elements[elements.size() - 1]);
        elements.remove(elements.size() - 1);
        return top;
    }

    // The reference points into the vector, so copy the value if it is needed after a push or pop.
    const T& peek() const {
        if (elements.isEmpty()) {
            error("Stack::peek: Attempting to peek at an empty stack");
        }
        return elements.get(elements.size() - 1);
    }
    const T& top() const { return peek(); }

    bool operator==(const Stack& other) const { return elements == other.elements; }
    bool operator!=(const Stack& other) const { return !(*this == other); }

    const_iterator begin() const { return elements.begin(); }
    const_iterator end() const { return elements.end(); }

    friend std::ostream& operator<<(std::ostream& out, const Stack& stack) {
        return out << stack.elements;
    }
    friend std::istream& operator>>(std::istream& in, Stack& stack) { return in >> stack.elements; }

  private:
    Vector<T> elements;
};
