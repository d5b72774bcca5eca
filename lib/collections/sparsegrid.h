// SparseGrid<T>: a bounded two-dimensional table that stores only the cells that were
// written (or read through the subscripts), as a Map from row to a Map from column to
// value. Invariant: every stored cell lies inside the bounds; resize keeps it so.
// A lookup costs two ordered-map searches; memory follows the stored cells only.
#pragma once

#include "collections/collectionerrors.h"
#include "collections/map.h"
#include "system/error.h"

#include <cstddef>
#include <iterator>
#include <ostream>
#include <string>

template <typename T>
class SparseGrid {
  public:
    // grid[row] names a row without checking it; the column subscript checks both.
    class RowHandle {
      public:
        RowHandle(SparseGrid& grid, int row) : grid_(grid), row_(row) {}
        // The stored value, first storing a default-constructed one when the cell is empty.
        T& operator[](int column) {
            grid_.checkPosition(row_, column, "operator [][]");
            return grid_.cells[row_][column];
        }

      private:
        SparseGrid& grid_;
        int row_;
    };

    SparseGrid() = default;
    SparseGrid(int rows, int columns) { resize(rows, columns); }
    virtual ~SparseGrid() = default;
    SparseGrid(const SparseGrid&) = default;
    SparseGrid(SparseGrid&&) noexcept = default;
    SparseGrid& operator=(const SparseGrid&) = default;
    SparseGrid& operator=(SparseGrid&&) noexcept = default;

    int numRows() const { return rowCount; }
    int numCols() const { return columnCount; }
    bool inBounds(int row, int column) const {
        return row >= 0 && row < rowCount && column >= 0 && column < columnCount;
    }

    void resize(int rows, int columns, bool keepContents = false);
    // True when the position is inside the bounds and holds a stored value.
    bool containsCell(int row, int column) const;
    // The stored value, or a default-constructed one; stores nothing.
    T get(int row, int column) const;

    RowHandle operator[](int row) { return RowHandle(*this, row); }

    class const_iterator;
    using iterator = const_iterator;
    // The stored values in row-major order.
    const_iterator begin() const { return const_iterator(cells, cells.begin()); }
    const_iterator end() const { return const_iterator(cells, cells.end()); }

    // The stored cells as "{row:{column:value, ...}, ...}".
    friend std::ostream& operator<<(std::ostream& out, const SparseGrid& grid) {
        return out << grid.cells;
    }

    // Walks the row map and, within each row, the column map; both carry the maps'
    // modification guards.
    class const_iterator {
        using Rows = Map<int, Map<int, T>>;

      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const T& operator*() const { return *rowCells_->find(*column_); }
        const T* operator->() const { return &**this; }
        const_iterator& operator++() {
            if (++column_ == rowCells_->end()) {
                ++row_;
                settle();
            }
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const {
            return row_ == other.row_ && (rowCells_ == nullptr || column_ == other.column_);
        }
        bool operator!=(const const_iterator& other) const { return !(*this == other); }

      private:
        friend class SparseGrid;
        const_iterator(const Rows& rows, typename Rows::iterator row) : rows_(&rows), row_(row) {
            settle();
        }
        // Moves to the first stored cell at or after the current row.
        void settle() {
            rowCells_ = nullptr;
            for (; row_ != rows_->end(); ++row_) {
                rowCells_ = rows_->find(*row_);
                column_ = rowCells_->begin();
                if (column_ != rowCells_->end()) {
                    return;
                }
            }
            rowCells_ = nullptr;
        }

        const Rows* rows_ = nullptr;
        typename Rows::iterator row_;
        const Map<int, T>* rowCells_ = nullptr;
        typename Map<int, T>::iterator column_;
    };

  private:
    void checkPosition(int row, int column, const char* label) const {
        if (!inBounds(row, column)) {
            collections::reportGridPosition("SparseGrid", label, row, column, rowCount,
                                            columnCount);
        }
    }

    Map<int, Map<int, T>> cells;
    int rowCount = 0;
    int columnCount = 0;
};

template <typename T>
void SparseGrid<T>::resize(int rows, int columns, bool keepContents) {
    if (rows < 0 || columns < 0) {
        error("SparseGrid::resize: Attempt to resize grid to invalid size (" +
              std::to_string(rows) + ", " + std::to_string(columns) + ")");
    }
    const int oldRows = rowCount;
    const int oldColumns = columnCount;
    rowCount = rows;
    columnCount = columns;
    if (!keepContents) {
        cells.clear();
    } else if (rows < oldRows || columns < oldColumns) {
        Map<int, Map<int, T>> kept;
        for (int row : cells) {
            if (row >= rows) {
                break;
            }
            const Map<int, T>& rowCells = *cells.find(row);
            for (int column : rowCells) {
                if (column >= columns) {
                    break;
                }
                kept[row][column] = *rowCells.find(column);
            }
        }
        cells = std::move(kept);
    }
}

template <typename T>
bool SparseGrid<T>::containsCell(int row, int column) const {
    if (!inBounds(row, column)) {
        return false;
    }
    const Map<int, T>* rowCells = cells.find(row);
    return rowCells != nullptr && rowCells->containsKey(column);
}

template <typename T>
T SparseGrid<T>::get(int row, int column) const {
    checkPosition(row, column, "get");
    const Map<int, T>* rowCells = cells.find(row);
    const T* value = rowCells != nullptr ? rowCells->find(column) : nullptr;
    return value != nullptr ? *value : T();
}
