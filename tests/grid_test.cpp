/*
 * Checks a grid through what a caller can observe: its contents, its printed form and the texts of
 * the errors it raises. Failing calls run inside errorMessageOf, which returns the message, and
 * the grid is then compared with an earlier copy to show that it was left alone. Each test builds
 * its own grids, so the order in which they run does not matter.
 */
#include "collections/grid.h"

#include "errorcapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace {

TEST(Grid, CheckedAccessReports) {
    struct Case {
        int rows, columns;
        // The failing call, given the grid built for its row.
        std::function<void(Grid<int>&)> op;
        std::string message;
    } cases[] = {
        {1, 3, [](Grid<int>& g) { g[0][5]; },
         "Grid::operator [][]: (0, 5) is outside of valid range []"},
        {3, 1, [](Grid<int>& g) { g.get(3, 0); }, "Grid::get: (3, 0) is outside of valid range []"},
        {0, 0, [](Grid<int>& g) { g[0][0]; },
         "Grid::operator [][]: (0, 0) is outside of valid range []"},
        {1, 1, [](Grid<int>& g) { g.set(1, 0, 5); },
         "Grid::set: (1, 0) is outside of valid range [(0, 0)]"},
        {2, 5, [](Grid<int>& g) { g[-1][2]; },
         "Grid::operator [][]: (-1, 2) is outside of valid range [(0, 0)..(1, 4)]"},
        {2, 5, [](Grid<int>& g) { g.resize(-1, 4); },
         "Grid::resize: Attempt to resize grid to invalid size (-1, 4)"},
    };
    for (const Case& c : cases) {
        // The cells hold 7 and not 0, so a grid that had been reset would differ from its copy.
        Grid<int> grid(c.rows, c.columns, 7);
        const Grid<int> before = grid;
        EXPECT_EQ(c.message, errorMessageOf([&] { c.op(grid); }));
        EXPECT_EQ(before, grid) << c.message;
    }
}

// Each cell holds row * 10 + column, which shows where a kept value came from. Going from 2 by 3
// to 3 by 2 drops column 2 and gives a new row of zeros.
TEST(Grid, ResizeKeepsTheOverlappingBlockWhenAsked) {
    Grid<int> grid(2, 3);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            grid[row][column] = row * 10 + column;
        }
    }
    Grid<int> kept = grid;
    kept.resize(3, 2, true);
    std::ostringstream out;
    out << kept;
    EXPECT_EQ("{{0, 1}, {10, 11}, {0, 0}}", out.str());
    // Without the third argument even the cells inside both sizes are reset.
    grid.resize(2, 2);
    EXPECT_EQ((Grid<int>(2, 2, 0)), grid);
}

// Storing through set during a loop counts as a change although the size stays the same. The error
// comes when the loop moves on, so one cell has been visited.
TEST(Grid, FillCountsEveryStoreAsAChange) {
    Grid<std::string> grid(2, 2);
    grid.fill("x");
    EXPECT_EQ((Grid<std::string>(2, 2, "x")), grid);
    int visited = 0;
    EXPECT_EQ(kModifiedMessage, errorMessageOf([&] {
                  for (const std::string& cell : grid) {
                      ++visited;
                      grid.set(0, 0, cell + "y");
                  }
              }));
    EXPECT_EQ(1, visited);
    std::string all;
    for (const std::string& cell : grid) {
        all += cell;
    }
    // The store made before the error stays: "xy" in the first cell, then three times "x".
    EXPECT_EQ("xyxxx", all);
}

TEST(Grid, PrintedAndReadingForms) {
    Grid<std::string> grid(2, 2, "a");
    grid[1][0] = "b\"";
    std::ostringstream out;
    out << grid;
    // A quote inside a string is printed as the octal escape \042, which reading turns back into
    // the character.
    EXPECT_EQ(R"({{"a", "a"}, {"b\042", "a"}})", out.str());
    Grid<std::string> back;
    std::istringstream in(out.str());
    ASSERT_TRUE(in >> back);
    EXPECT_EQ(grid, back);

    // Rows of different lengths make the read fail, and the target keeps its old contents.
    Grid<int> ragged(1, 1, 5);
    std::istringstream raggedIn("{{1, 2}, {3}}");
    EXPECT_FALSE(raggedIn >> ragged);
    EXPECT_EQ((Grid<int>(1, 1, 5)), ragged);
}

}  // namespace
