/*
 * Bounds checks, reading, printing, resizing and walking of a grid that stores only the cells it
 * was given. What the tests watch most is which cells are stored: containsCell tells that without
 * changing it, while a plain read through the brackets stores a default. The resize tests start
 * from a checkerboard of known values, built anew for each test, and count or probe the cells left
 * afterwards.
 */
#include "collections/sparsegrid.h"

#include "errorcapture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(SparseGrid, OutOfBoundsReports) {
    struct Case {
        int rows, columns, row, column;
        std::string message;
    } cases[] = {
        {0, 0, 0, 0, "SparseGrid::operator [][]: (0, 0) is outside of valid range []"},
        {1, 1, 0, 1, "SparseGrid::operator [][]: (0, 1) is outside of valid range [(0, 0)]"},
        {1, 5, 0, 5, "SparseGrid::operator [][]: (0, 5) is outside of valid range []"},
        {5, 1, -1, 0, "SparseGrid::operator [][]: (-1, 0) is outside of valid range []"},
        {2, 5, 2, 7,
         "SparseGrid::operator [][]: (2, 7) is outside of valid range [(0, 0)..(1, 4)]"},
        {2, 5, 1, -1,
         "SparseGrid::operator [][]: (1, -1) is outside of valid range [(0, 0)..(1, 4)]"},
    };
    for (const Case& c : cases) {
        SparseGrid<int> grid(c.rows, c.columns);
        // The message names both indexes, so the first subscript can't report a bad row by itself:
        // the check has to wait until the column is known.
        EXPECT_EQ(c.message, errorMessageOf([&] { grid[c.row][c.column]; }));
        EXPECT_FALSE(grid.containsCell(c.row, c.column));
    }
    SparseGrid<int> one(1, 1);
    EXPECT_EQ(0, one[0][0]);
}

TEST(SparseGrid, ReadingStoresADefaultAndContainsCellNeverStores) {
    // The bounds cover 1,500,000 cells, yet just two get stored below: (3, 4) by reading it
    // through the brackets and the far corner by assignment. get(3, 4) returns the same default
    // but stores nothing.
    SparseGrid<std::string> grid(30, 50000);
    for (auto [row, column] : {std::pair{-1, 0}, {0, -1}, {30, 0}, {0, 50000}, {3, 4}}) {
        EXPECT_FALSE(grid.containsCell(row, column));
    }
    EXPECT_EQ("", grid.get(3, 4));
    EXPECT_FALSE(grid.containsCell(3, 4));
    EXPECT_EQ("", grid[3][4]);
    EXPECT_TRUE(grid.containsCell(3, 4));
    grid[29][49999] = "corner";
    EXPECT_EQ("corner", grid[29][49999]);
    EXPECT_EQ("corner", grid.get(29, 49999));
    EXPECT_FALSE(grid.containsCell(29, 49998));
    std::ostringstream out;
    out << grid;
    EXPECT_EQ(R"({3:{4:""}, 29:{49999:"corner"}})", out.str());
}

// Each row holds 5 values, 25 in all. A value is row * 100 + column, so 408 can only have come
// from cell (4, 8) and a misplaced value gives itself away.
class SparseGridResize : public ::testing::Test {
  protected:
    // A 5 by 10 grid with a value at every cell whose row plus column is even.
    void SetUp() override {
        grid.resize(5, 10);
        for (int row = 0; row < 5; ++row) {
            for (int column = row % 2; column < 10; column += 2) {
                grid[row][column] = row * 100 + column;
            }
        }
    }
    // Counts by containsCell because reading through the brackets would store the very cells being
    // counted.
    int storedCells(int rows, int columns) {
        int stored = 0;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                stored += grid.containsCell(row, column) ? 1 : 0;
            }
        }
        return stored;
    }
    SparseGrid<int> grid;
};

// Without the third argument resize drops even the cells that lie inside the new bounds.
TEST_F(SparseGridResize, WithoutKeepingRemovesEverything) {
    grid.resize(3, 4);
    EXPECT_EQ(0, storedCells(3, 4));
    EXPECT_EQ(3, grid.numRows());
    EXPECT_EQ(4, grid.numCols());
}

// Shrinking in either direction or both keeps exactly the cells inside the new
// bounds; growing back afterwards brings none of the dropped cells back.
TEST_F(SparseGridResize, ShrinkingKeepsExactlyTheCellsInside) {
    // The kept counts follow from the pattern: 4 columns hold 2 values a row, so 3 rows keep 6 and
    // 5 rows keep 10; 10 columns hold 5 a row, so 2 rows keep 10.
    struct Case {
        int rows;
        int columns;
        int kept;  // cells of the checkerboard inside rows x columns
    } cases[] = {
        {3, 4, 6},
        {5, 4, 10},   // columns only: column 8 and beyond go
        {2, 10, 10},  // rows only
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        // The fixture fills the grid once per test, so each case must fill it again; the resize in
        // SetUp discards what the case before left.
        SetUp();
        grid.resize(c.rows, c.columns, true);
        for (int row = 0; row < c.rows; ++row) {
            for (int column = 0; column < c.columns; ++column) {
                EXPECT_EQ((row + column) % 2 == 0, grid.containsCell(row, column))
                    << c.rows << "x" << c.columns << " at " << row << "," << column;
            }
        }
        // Growing back tells removed cells from cells that were merely out of bounds: one still
        // stored would be found again here.
        grid.resize(5, 10, true);
        EXPECT_EQ(c.kept, storedCells(5, 10)) << c.rows << "x" << c.columns;
        // Cell (0, 8) holds a value; it survives only when both bounds take it in.
        EXPECT_EQ(c.rows > 0 && c.columns > 8, grid.containsCell(0, 8))
            << c.rows << "x" << c.columns;
    }
    // The loop checks only which cells are stored; this checks that a kept cell still has its own
    // value.
    SetUp();
    grid.resize(3, 4, true);
    EXPECT_EQ(202, grid.get(2, 2));
}

TEST_F(SparseGridResize, GrowingKeepsEveryCell) {
    grid.resize(10, 20, true);
    EXPECT_EQ(25, storedCells(10, 20));
    EXPECT_EQ(408, grid.get(4, 8));
}

TEST_F(SparseGridResize, RangeForWalksStoredValuesRowByRow) {
    // Inside 2 by 3 lie (0, 0), (0, 2) and (1, 1), hence 0, 2 and 101.
    grid.resize(2, 3, true);
    std::string walked;
    for (int value : grid) {
        walked += std::to_string(value) + " ";
    }
    EXPECT_EQ("0 2 101 ", walked);
    EXPECT_EQ(kModifiedMessage, errorMessageOf([&] {
                  for (int value : grid) {
                      grid[0][1] = value;  // a new cell in the row being walked
                  }
              }));
    SparseGrid<int> empty(4, 4);
    EXPECT_EQ(empty.begin(), empty.end());
}

TEST_F(SparseGridResize, NegativeSizeReportsAndKeepsTheGrid) {
    EXPECT_EQ("SparseGrid::resize: Attempt to resize grid to invalid size (-1, 5)",
              errorMessageOf([&] { grid.resize(-1, 5, true); }));
    // This call would discard everything if the size were valid, so the 25 cells counted below
    // show that the size is checked before anything is removed.
    EXPECT_EQ("SparseGrid::resize: Attempt to resize grid to invalid size (3, -2)",
              errorMessageOf([&] { grid.resize(3, -2); }));
    EXPECT_EQ(5, grid.numRows());
    EXPECT_EQ(10, grid.numCols());
    EXPECT_EQ(25, storedCells(5, 10));
}

}  // namespace
