// Grid<T>: a fixed-size two-dimensional array with checked access by row and column.
// Invariants: rowCount * columnCount cells in row-major order, cell (r, c) at
// r * columnCount + c. changeCount rises with resize, set and fill, and iterators
// (row-major) made before such a change report it on their next step.
#pragma once

#include "collections/collectionerrors.h"
#include "collections/collectionio.h"
#include "collections/vector.h"
#include "system/error.h"

#include <algorithm>
#include <cstddef>
#include <istream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

// Holds a rectangle of values in one heap array and serves them by row and column. get, set and
// the two-step subscript check the position and then share cellIndex; iterators split their
// running index back into row and column and go through get. resize, assignment and moving replace
// the array together with both counts, since the index formula rests on them matching. Writing
// through the subscript leaves the change count alone, so iterators do not notice it.
template <typename T>
class Grid {
  public:
    using value_type = T;
    class const_iterator;
    using iterator = const_iterator;

    // grid[row] names a row without checking it; the column subscript checks both.
    class RowRef {
      public:
        // The row arrives here unchecked, so grid[5][0] on a grid of two rows is reported at this
        // second step. The returned reference points into the current array and ends with it, for
        // example when resize replaces it.
        T& operator[](int column) {
            grid_.checkPosition(row_, column, "operator [][]");
            return grid_.elements[grid_.cellIndex(row_, column)];
        }

      private:
        friend class Grid;
        // A row refers to its grid and does not copy it, so it must not outlive the grid.
        RowRef(Grid& grid, int row) : grid_(grid), row_(row) {}
        Grid& grid_;
        int row_;
    };
    class ConstRowRef {
      public:
        const T& operator[](int column) const {
            grid_.checkPosition(row_, column, "operator [][]");
            return grid_.elements[grid_.cellIndex(row_, column)];
        }

      private:
        friend class Grid;
        ConstRowRef(const Grid& grid, int row) : grid_(grid), row_(row) {}
        const Grid& grid_;
        int row_;
    };

    Grid() = default;
    Grid(int rows, int columns) { resize(rows, columns); }
    Grid(int rows, int columns, const T& value);
    Grid(const Grid& other);
    Grid(Grid&& other) noexcept { *this = std::move(other); }
    Grid& operator=(const Grid& other);
    Grid& operator=(Grid&& other) noexcept;
    virtual ~Grid() = default;

    int numRows() const { return rowCount; }
    int numCols() const { return columnCount; }
    int size() const { return rowCount * columnCount; }
    bool isEmpty() const { return size() == 0; }
    bool inBounds(int row, int column) const {
        return row >= 0 && row < rowCount && column >= 0 && column < columnCount;
    }

    void resize(int rows, int columns, bool keepContents = false);
    const T& get(int row, int column) const;
    void set(int row, int column, const T& value);
    void fill(const T& value);
    RowRef operator[](int row) { return RowRef(*this, row); }
    ConstRowRef operator[](int row) const { return ConstRowRef(*this, row); }

    bool operator==(const Grid& other) const;
    bool operator!=(const Grid& other) const { return !(*this == other); }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const T& operator*() const {
            collections::checkUnmodified(changeCount_, grid_->changeCount);
            // With 3 columns, index 5 becomes row 1, column 2. The end index 6 of a 2 by 3 grid
            // becomes row 2, column 0, which get's check reports.
            const int columns = grid_->columnCount;
            // Past the end of a grid without columns: get reports the position.
            return columns == 0 ? grid_->get(index_, 0)
                                : grid_->get(index_ / columns, index_ % columns);
        }
        const T* operator->() const { return &**this; }
        const_iterator& operator++() {
            collections::checkUnmodified(changeCount_, grid_->changeCount);
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        // Change counts take no part here, so comparing an outdated iterator reports nothing;
        // reading or stepping it does.
        bool operator==(const const_iterator& other) const {
            return grid_ == other.grid_ && index_ == other.index_;
        }
        bool operator!=(const const_iterator& other) const { return !(*this == other); }

      private:
        friend class Grid;
        const_iterator(const Grid* grid, int index)
            : grid_(grid), index_(index), changeCount_(grid->changeCount) {}
        const Grid* grid_ = nullptr;
        int index_ = 0;
        int changeCount_ = 0;
    };

  private:
    int cellIndex(int row, int column) const { return row * columnCount + column; }
    void checkPosition(int row, int column, const char* label) const {
        if (!inBounds(row, column)) {
            collections::reportGridPosition("Grid", label, row, column, rowCount, columnCount);
        }
    }

    std::unique_ptr<T[]> elements;
    int rowCount = 0;
    int columnCount = 0;
    int changeCount = 0;
};

template <typename T>
Grid<T>::Grid(int rows, int columns, const T& value) {
    resize(rows, columns);
    // Writes straight to the cells, so the change count rises once through resize and not once per
    // cell as in fill.
    std::fill(elements.get(), elements.get() + size(), value);
}

template <typename T>
Grid<T>::Grid(const Grid& other) {
    *this = other;
}

template <typename T>
Grid<T>& Grid<T>::operator=(const Grid& other) {
    if (this != &other) {
        // The copy is complete before this grid changes, so a failing allocation or element copy
        // leaves the old contents in place.
        std::unique_ptr<T[]> copy(new T[other.size()]);
        std::copy(other.elements.get(), other.elements.get() + other.size(), copy.get());
        elements = std::move(copy);
        rowCount = other.rowCount;
        columnCount = other.columnCount;
        ++changeCount;
    }
    return *this;
}

template <typename T>
Grid<T>& Grid<T>::operator=(Grid&& other) noexcept {
    if (this != &other) {
        // The source loses its counts along with its array and becomes a 0 by 0 grid, whose
        // position check then rejects any subscript. Both change counts rise because iterators
        // over either grid are out of date.
        elements = std::move(other.elements);
        rowCount = std::exchange(other.rowCount, 0);
        columnCount = std::exchange(other.columnCount, 0);
        ++changeCount;
        ++other.changeCount;
    }
    return *this;
}

// Without keepContents the old values are dropped even if the size stays the same. With it, cells
// that exist in both shapes keep their row and column, and the others start value-initialized, 0
// for number types.
template <typename T>
void Grid<T>::resize(int rows, int columns, bool keepContents) {
    if (rows < 0 || columns < 0) {
        error("Grid::resize: Attempt to resize grid to invalid size (" + std::to_string(rows) +
              ", " + std::to_string(columns) + ")");
    }
    // Nothing would move, so the change count stays put and running iterators remain usable.
    if (keepContents && rows == rowCount && columns == columnCount) {
        return;
    }
    // The trailing () value-initializes the cells; without it, cells of number types would start
    // with indeterminate values.
    std::unique_ptr<T[]> resized(new T[static_cast<std::size_t>(rows) * columns]());
    if (keepContents) {
        const int keptRows = std::min(rows, rowCount);
        const int keptColumns = std::min(columns, columnCount);
        for (int row = 0; row < keptRows; ++row) {
            for (int column = 0; column < keptColumns; ++column) {
                // The new index uses the new column count, while cellIndex still uses the old one,
                // so the members may change only after this loop. From 2 by 3 to 3 by 2, cell (1,
                // 0) moves from index 3 to index 2.
                resized[row * columns + column] = std::move(elements[cellIndex(row, column)]);
            }
        }
    }
    elements = std::move(resized);
    rowCount = rows;
    columnCount = columns;
    ++changeCount;
}

template <typename T>
const T& Grid<T>::get(int row, int column) const {
    checkPosition(row, column, "get");
    return elements[cellIndex(row, column)];
}

template <typename T>
void Grid<T>::set(int row, int column, const T& value) {
    checkPosition(row, column, "set");
    elements[cellIndex(row, column)] = value;
    // Rises even if the new value equals the old one, so setting a cell during an iterator walk
    // makes its next step report a change.
    ++changeCount;
}

template <typename T>
void Grid<T>::fill(const T& value) {
    // Going through set raises the change count once per cell, by 6 for a 2 by 3 grid and not at
    // all for an empty one.
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < columnCount; ++column) {
            set(row, column, value);
        }
    }
}

template <typename T>
bool Grid<T>::operator==(const Grid& other) const {
    // The shapes must be compared first: 2 by 3 and 3 by 2 both hold 6 cells and could match as
    // flat arrays.
    return rowCount == other.rowCount && columnCount == other.columnCount &&
           std::equal(elements.get(), elements.get() + size(), other.elements.get());
}

// Row by row: "{{r0c0, r0c1}, {r1c0, r1c1}}".
template <typename T>
std::ostream& operator<<(std::ostream& out, const Grid<T>& grid) {
    out << "{";
    for (int row = 0; row < grid.numRows(); ++row) {
        out << (row > 0 ? ", {" : "{");
        for (int column = 0; column < grid.numCols(); ++column) {
            if (column > 0) {
                out << ", ";
            }
            writeValueText(out, grid.get(row, column));
        }
        out << "}";
    }
    return out << "}";
}

// Reads the printed form; rows of different lengths set the fail state.
template <typename T>
std::istream& operator>>(std::istream& in, Grid<T>& grid) {
    // The rows are read aside and measured first, so the grid keeps its old contents when reading
    // fails or lengths differ. "{{1, 2}, {3}}" fails at the second row, with 1 value against 2.
    Vector<Vector<T>> rows;
    if (!(in >> rows)) {
        return in;
    }
    // The first row sets the width; "{}" has no rows and gives a 0 by 0 grid.
    const int columns = rows.isEmpty() ? 0 : rows[0].size();
    for (const Vector<T>& row : rows) {
        if (row.size() != columns) {
            in.setstate(std::ios::failbit);
            return in;
        }
    }
    grid.resize(rows.size(), columns);
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < columns; ++column) {
            grid[row][column] = rows[row][column];
        }
    }
    return in;
}
