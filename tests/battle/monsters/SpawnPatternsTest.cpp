/*
 * Checks which cells each spawn pattern picks on an empty grid, near the edges and on a crowded
 * ring. Find asks for one ring and writes the answer as text relative to the first cell, so the
 * expectations hold wherever on the ring the shape lands.
 */
#include "battle/monsters/SpawnPatterns.h"

#include "board/Entity.h"
#include "support/EngineTest.h"
#include "support/Journal.h"

namespace pelrook {
namespace {

using enum SpawnPattern;

class SpawnPatternsTest : public EngineTest {
protected:
    // Each cell's ring, and its columns clockwise from the first.
    std::string Find(SpawnPattern pattern, int count, int ring, bool forceNoSpaces = false) {
        const auto cells = FindCellsForPattern(Grid, pattern, count, {ring, ring}, forceNoSpaces);
        if (!cells) return "invalid";
        Journal found;
        for (const Cell* cell : *cells) {
            // Modulo keeps a column to the left of the first in range: one step back reads 23, not
            // -1.
            found.Note(fmt::format("{}:{}", cell->Layer, Modulo(cell->Column - cells->front()->Column, 24)));
        }
        return found.Take();
    }

    void OccupyRing(int ring, int fromColumn) {
        struct Block : Entity {
            // Without this the block would not count as a character standing on the cell.
            bool IsCharacter() const override { return true; }
        };
        for (int column = fromColumn; column < 24; ++column) {
            Grid.GetCell(ring, column)->AddEntity(*Node::Create("Block")->Add<Block>());
        }
    }

    GridCircle Grid;
};

TEST_F(SpawnPatternsTest, Shapes) {
    EXPECT_EQ(Find(Triangle, 3, 2), "2:0 3:1 3:23");
    EXPECT_EQ(Find(TriangleReverse, 3, 1), "1:0 1:2 3:1");
    EXPECT_EQ(Find(Square, 4, 0), "0:0 0:2 2:2 2:0");
    EXPECT_EQ(Find(LineWall, 3, 5), "5:0 5:2 5:4");
    EXPECT_EQ(Find(LineWall, 3, 0, true), "0:0 0:1 0:2");
    EXPECT_EQ(Find(LineQueue, 3, 1), "1:0 3:0 5:0");
    EXPECT_EQ(Find(Diagonal, 3, 3), "3:0 4:1 5:2");
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
}

TEST_F(SpawnPatternsTest, ShapesThatDoNotFit) {
    // A triangle needs one ring behind its tip, so from ring 5 it moves in to ring 4. The square
    // spans three rings and moves in to 3, a queue of five is cut to the three that fit, and the
    // diagonal gives no cells.
    EXPECT_EQ(Find(Triangle, 3, 5), "4:0 5:1 5:23");
    EXPECT_EQ(Find(Square, 4, 4), "3:0 3:2 5:2 5:0");
    EXPECT_EQ(Find(LineQueue, 2, 4), "3:0 5:0");
    EXPECT_EQ(Find(LineQueue, 5, 2), "1:0 3:0 5:0");
    EXPECT_EQ(Find(Diagonal, 3, 4), "");
    // A count that the shape cannot have gives no list at all, which differs from the empty list
    // above.
    EXPECT_EQ(Find(Square, 3, 1), "invalid");
}

TEST_F(SpawnPatternsTest, ACrowdedBoardGivesWhatIsLeft) {
    OccupyRing(5, 3);
    for (int i = 0; i < 10; ++i) {
        // Ring 5 is free in columns 0 to 2 only, and the tip needs both columns beside its own
        // there, so column 1 is the one place left. Ten tries show that it is no lucky pick.
        EXPECT_EQ(FindCellsForPattern(Grid, Triangle, 3, {4, 4})->front(), Grid.GetCell(4, 1));
    }
    EXPECT_EQ(FindCellsForPattern(Grid, SpawnPattern::Random, 5, {5, 5})->size(), 3u);
    // A spaced wall of three spans five columns, and only three are free.
    EXPECT_EQ(Find(LineWall, 3, 5), "");
}

}  // namespace
}  // namespace pelrook
