#include <gtest/gtest.h>

#include <memory>

#include <glm/glm.hpp>

#include "game/blocks/BlockGrid.h"
#include "game/blocks/CellGrid.h"

namespace {

// A world of 4 x 6 x 4 cells standing for itself: no scene, no chunks, only the cells.
struct SmallGrid {
    BlockGrid cells{4, 6, 4};
    CellGrid grid;
    SmallGrid() {
        grid.SetWorldExtents(4, 6);
        grid.Attach(&cells);
    }
    void Put(int x, int y, int z, uint8_t b) { cells.cells[cells.Index(x, y, z)] = b; }
};

TEST(CellGridTest, OutsideTheBoxAnswersAsTheWorldDoesWithOrWithoutCells) {
    CellGrid empty;
    empty.SetWorldExtents(4, 6);
    SmallGrid filled;
    filled.Put(1, 2, 3, 7);
    struct Case {
        int x, y, z;
        uint8_t withoutCells, withCells;
    } cases[] = {
        {-1, 2, 2, 1, 1},                                                    // beyond a side
        {2, -1, 2, 1, 1},                                                    // below the floor
        {2, 2, -1, 1, 1}, {4, 2, 2, 1, 1}, {2, 2, 4, 1, 1}, {2, 6, 2, 0, 0}, // above the top
        {2, 99, 2, 0, 0}, {1, 2, 3, 0, 7}, // inside: air without cells, the cell with them
    };
    for (const Case& c : cases) {
        EXPECT_EQ(empty.GetBlock(c.x, c.y, c.z), c.withoutCells) << c.x << "," << c.y << "," << c.z;
        EXPECT_EQ(filled.grid.GetBlock(c.x, c.y, c.z), c.withCells)
            << c.x << "," << c.y << "," << c.z;
    }
    EXPECT_FALSE(empty.SetBlock(1, 1, 1, 3)) << "no cells to write";
    EXPECT_EQ(empty.ColumnTop(1, 1), -1);
}

TEST(CellGridTest, WritesKeepTheColumnTopsAndNeverLeaveTheBox) {
    SmallGrid g;
    ASSERT_TRUE(g.grid.HasColumnTops());
    EXPECT_EQ(g.grid.ColumnTop(2, 1), -1);
    EXPECT_TRUE(g.grid.SetBlock(2, 1, 1, 5));
    EXPECT_TRUE(g.grid.SetBlock(2, 4, 1, 5));
    EXPECT_EQ(g.grid.ColumnTop(2, 1), 4);
    EXPECT_TRUE(g.grid.SetBlock(2, 4, 1, 0)); // the top taken away: the one below is the top
    EXPECT_EQ(g.grid.ColumnTop(2, 1), 1);
    EXPECT_TRUE(g.grid.SetBlock(2, 1, 1, 0));
    EXPECT_EQ(g.grid.ColumnTop(2, 1), -1);
    for (glm::ivec3 out : {glm::ivec3{-1, 0, 0}, glm::ivec3{4, 0, 0}, glm::ivec3{0, 6, 0},
                           glm::ivec3{0, 0, 4}, glm::ivec3{0, -1, 0}})
        EXPECT_FALSE(g.grid.SetBlock(out.x, out.y, out.z, 9));
    for (uint8_t c : g.cells.cells) EXPECT_EQ(c, 0);

    // Cells written behind the grid's back count once it is told.
    g.Put(3, 5, 0, 2);
    EXPECT_EQ(g.grid.ColumnTop(3, 0), -1);
    g.grid.Rewritten();
    EXPECT_EQ(g.grid.ColumnTop(3, 0), 5);
}

TEST(CellGridTest, ShadeAsksForAFilledCellAboveInsideTheWorldsColumns) {
    SmallGrid g;
    g.Put(1, 4, 1, 3);
    EXPECT_TRUE(g.grid.BlockIsShadedAt(1, 0, 1));
    EXPECT_TRUE(g.grid.BlockIsShadedAt(1, 3, 1));
    EXPECT_FALSE(g.grid.BlockIsShadedAt(1, 4, 1)) << "the cell itself does not count";
    EXPECT_FALSE(g.grid.BlockIsShadedAt(2, 0, 1));
    EXPECT_FALSE(g.grid.BlockIsShadedAt(-1, 0, 1)) << "outside the columns the walls do not shade";
    EXPECT_FALSE(g.grid.BlockIsShadedAt(1, -1, 1));
}

} // namespace
