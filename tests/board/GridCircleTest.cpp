/*
 * Checks the round board of 6 rings and 24 columns: turning points into cells and back, walking
 * between neighbours, cutting paths short, finding free cells and reading move patterns from text.
 * Columns run clockwise from straight up and wrap round, while rings end at both edges.
 */
#include "support/BoardTest.h"

namespace pelrook {
namespace {

using enum MoveDirection;
using testing::ElementsAre;
using testing::HasSubstr;

using GridCircleTest = BoardTest;

MoveDirections Steps(const char* text) {
    return MovePattern::FromString(text, "").DirectionsForward;
}

TEST_F(GridCircleTest, ConvertsBetweenCellsAndPoints) {
    EXPECT_EQ(Grid.GetCell(Vec2(0, 1)), At(0, 0));
    // Just short of 90 degrees, so still in column 5, which covers 75 to 90.
    EXPECT_EQ(Grid.GetCell(Vec2(1, 0.01f)), At(0, 5));
    EXPECT_EQ(Grid.GetCell(Vec2(-0.01f, -3.4f)), At(5, 12));
    // A hair left of straight up. In float the angle can round to a full 360 degrees, and 360 / 15
    // would be column 24, one past the last.
    EXPECT_EQ(Grid.GetCell(Vec2(-1e-9f, 1)), At(0, 23));
    EXPECT_EQ(Grid.GetCell(Vec2(0, 0.5f)), nullptr);
    EXPECT_EQ(Grid.GetCell(Vec2(0, 3.5f)), nullptr);

    // A cell's point is its middle: 7.5 degrees from straight up, at a distance of about 1.025.
    EXPECT_LT(glm::distance(At(0, 0)->ToMapPos(), Vec3(0.1338f, 1.0162f, 0)), 1e-4f);
    EXPECT_LT(glm::distance(At(5, 12)->ToMapPos(), Vec3(-0.4275f, -3.2470f, 0)), 1e-4f);
    Grid.ForEachCell([&](Cell& cell) { EXPECT_EQ(Grid.GetCell(Vec2(cell.ToMapPos())), &cell); });
}

TEST_F(GridCircleTest, NeighboursWrapRoundTheRingAndEndAtTheEdges) {
    EXPECT_EQ(At(1, 0)->Left(), At(1, 23));
    EXPECT_EQ(At(1, 23)->Right(), At(1, 0));
    EXPECT_EQ(At(1, 20)->GetOppositeCell(), At(1, 8));
    EXPECT_EQ(At(0, 3)->Center(), nullptr);
    EXPECT_EQ(At(5, 3)->Back(), nullptr);
    // Three rings inwards from ring 1 would leave the board, so the walk stops at ring 0.
    EXPECT_EQ(At(1, 3)->GetCell(-3), At(0, 3));
    // The second Back has no ring to go to, and only one Left takes effect, from column 3 to 2.
    EXPECT_EQ(At(4, 3)->FindCell({Back, Back, Left, Skip, Left}), At(5, 2));

    EXPECT_TRUE(At(0, 1)->IsRightOf(*At(0, 0)));
    EXPECT_TRUE(At(0, 0)->IsRightOf(*At(0, 23)));
    EXPECT_FALSE(At(0, 23)->IsRightOf(*At(0, 0)));
    EXPECT_TRUE(At(0, 23)->IsLeftOf(*At(0, 0)));
}

TEST_F(GridCircleTest, APathPassesThroughOccupiedCellsButDoesNotEndOnOne) {
    Spawn(0, 0);
    Spawn(1, 4);
    Spawn(2, 7);
    const struct {
        int Column;
        const char* Wanted;
        const char* Allowed;
    } cases[] = {{0, "Center,Center,Center", "Center"},
                 {4, "Center,Center", "Center,Center"},
                 {4, "Center", ""},
                 {8, "Left,Skip,Left", "Skip,Left"},
                 {9, "Left,Skip,Left", "Left,Skip,Left"},
                 {12, "Left,Skip", "Left"},
                 {12, "Skip,Skip", "Skip"},
                 {12, "None,Back", "Back"}};
    for (const auto& each : cases) {
        EXPECT_EQ(GridCircle::ValidatePath(At(2, each.Column), Steps(each.Wanted)), Steps(each.Allowed)) << each.Wanted;
    }
}

TEST_F(GridCircleTest, SpawnsOnlyOnFreeCellsOfTheBand) {
    Spawn(5, 0);
    std::vector<Cell*> taken;
    // The cells already handed out are passed back in, so the search runs dry. The band reaches to
    // 9 but the board ends at ring 5: two rings of 24 less the occupied cell give 47.
    while (Cell* cell = Grid.GetFreeCellForSpawn(4, 9, taken)) {
        ASSERT_TRUE(cell->Layer >= 4 && !cell->IsOccupied());
        taken.push_back(cell);
        // Stops the loop if a cell is ever given twice.
        ASSERT_LT(taken.size(), 48u);
    }
    EXPECT_EQ(taken.size(), 47u);
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("free cell on layer 4")));
}

TEST_F(GridCircleTest, ADestroyedOccupantDoesNotHideTheNext) {
    Spawn(2, 2).GetNode().Destroy();
    Step();
    const Monster& next = Spawn(2, 2);
    EXPECT_EQ(At(2, 2)->OccupiedBy().Get(), &next);
}

TEST_F(GridCircleTest, PatternsTakeAnyLetterCaseAndFallBackToTheirOwnDirection) {
    const MovePattern pattern = MovePattern::FromString("left, SKIP,,Right", "sideways,");
    // The empty piece between the commas becomes Center going forward and Back going backward,
    // silently; an unknown word falls back the same way but leaves a warning.
    EXPECT_THAT(pattern.DirectionsForward, ElementsAre(Left, Skip, Center, Right));
    EXPECT_THAT(pattern.DirectionsBackward, ElementsAre(Back, Back));
    EXPECT_THAT(TakeWarnings(), ElementsAre("Invalid Enum: Sideways"));
}

}  // namespace
}  // namespace pelrook
