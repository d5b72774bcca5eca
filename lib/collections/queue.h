// Queue<T>: first in, first out, in a ring buffer (a Vector whose size is always the
// ring's capacity). Invariants: the queued elements sit at slots head, head + 1 ...
// modulo capacity; tail is the slot the next element goes into; at most capacity - 1
// elements are queued before the ring doubles. Iteration runs from front to back;
// changeCount rises with every enqueue, dequeue, clear and assignment, and an
// iterator reports a change made after it was taken at its next step.
#pragma once

#include "collections/collectionerrors.h"
#include "collections/collectionio.h"
#include "collections/vector.h"
#include "system/error.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <istream>
#include <iterator>
#include <ostream>
#include <utility>

namespace collections {
// Read access to a queue's ring for tests of its growth; defined only by tests.
template <typename QueueType>
struct QueueInspector;
}  // namespace collections

template <typename T>
class Queue {
    template <typename>
    friend struct collections::QueueInspector;

  public:
    using value_type = T;
    class const_iterator;
    using iterator = const_iterator;

    Queue() = default;
    Queue(std::initializer_list<T> values) {
        for (const T& value : values) {
            enqueue(value);
        }
    }
    virtual ~Queue() = default;
    Queue(const Queue&) = default;
    Queue& operator=(const Queue& other);
    // A moved-from queue is left empty with a fresh ring, ready for use.
    Queue(Queue&& other) { *this = std::move(other); }
    Queue& operator=(Queue&& other);

    int size() const { return count; }
    bool isEmpty() const { return count == 0; }
    void clear();

    void enqueue(const T& value) { enqueue(T(value)); }
    void enqueue(T&& value);
    T dequeue();
    const T& peek() const;
    const T& front() const { return peek(); }

    bool operator==(const Queue& other) const;
    bool operator!=(const Queue& other) const { return !(*this == other); }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, count); }

    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const T& operator*() const {
            collections::checkUnmodified(changeCount_, queue_->changeCount);
            return queue_->ringBuffer.get((queue_->head + index_) % queue_->capacity);
        }
        const T* operator->() const { return &**this; }
        const_iterator& operator++() {
            collections::checkUnmodified(changeCount_, queue_->changeCount);
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const {
            return queue_ == other.queue_ && index_ == other.index_;
        }
        bool operator!=(const const_iterator& other) const { return !(*this == other); }

      private:
        friend class Queue;
        const_iterator(const Queue* queue, int index)
            : queue_(queue), index_(index), changeCount_(queue->changeCount) {}
        const Queue* queue_ = nullptr;
        int index_ = 0;
        int changeCount_ = 0;
    };

  private:
    static constexpr int kInitialCapacity = 10;

    void expandRingBufferCapacity();

    Vector<T> ringBuffer = Vector<T>(kInitialCapacity, T());
    int count = 0;
    int capacity = kInitialCapacity;
    int head = 0;
    int tail = 0;
    int changeCount = 0;
};

template <typename T>
Queue<T>& Queue<T>::operator=(const Queue& other) {
    if (this != &other) {
        ringBuffer = other.ringBuffer;
        count = other.count;
        capacity = other.capacity;
        head = other.head;
        tail = other.tail;
        ++changeCount;
    }
    return *this;
}

template <typename T>
Queue<T>& Queue<T>::operator=(Queue&& other) {
    if (this != &other) {
        ringBuffer = std::move(other.ringBuffer);
        count = other.count;
        capacity = other.capacity;
        head = other.head;
        tail = other.tail;
        ++changeCount;
        other.clear();
    }
    return *this;
}

template <typename T>
void Queue<T>::enqueue(T&& value) {
    if (count >= capacity - 1) {
        expandRingBufferCapacity();
    }
    ringBuffer[tail] = std::move(value);
    ++count;
    ++changeCount;
    tail = (tail + 1) % capacity;
}

template <typename T>
void Queue<T>::clear() {
    ringBuffer = Vector<T>(kInitialCapacity, T());
    count = 0;
    capacity = kInitialCapacity;
    head = 0;
    tail = 0;
    ++changeCount;
}

template <typename T>
T Queue<T>::dequeue() {
    if (count == 0) {
        error("Queue::dequeue: Attempting to dequeue an empty queue");
    }
    T front = std::move(ringBuffer[head]);
    --count;
    ++changeCount;
    head = (head + 1) % capacity;
    return front;
}

template <typename T>
const T& Queue<T>::peek() const {
    if (count == 0) {
        error("Queue::peek: Attempting to peek at an empty queue");
    }
    return ringBuffer.get(head);
}

template <typename T>
bool Queue<T>::operator==(const Queue& other) const {
    return count == other.count && std::equal(begin(), end(), other.begin());
}

// The queued elements move to slots 0 .. count - 1 of a ring twice as large.
template <typename T>
void Queue<T>::expandRingBufferCapacity() {
    Vector<T> grown(capacity * 2, T());
    for (int i = 0; i < count; ++i) {
        grown[i] = std::move(ringBuffer[(i + head) % capacity]);
    }
    ringBuffer = std::move(grown);
    capacity *= 2;
    head = 0;
    tail = count;
}

template <typename T>
std::ostream& operator<<(std::ostream& out, const Queue<T>& queue) {
    return collections::writeBraced(out, queue.begin(), queue.end());
}

template <typename T>
std::istream& operator>>(std::istream& in, Queue<T>& queue) {
    return collections::readBracedValues<T>(
        in, [&queue] { queue.clear(); }, [&queue](T&& value) { queue.enqueue(std::move(value)); });
}
