/*
 * Checks which shapes overlap and which reports colliders send as they meet, stay together and
 * part. The fixture puts a cup-shaped polygon and a capsule on two nodes, each with a Feeler that
 * writes its node's name and the kind of report into one shared journal. FixedStep advances the
 * engine and returns what was written, while the overlap tests ask the shapes directly, without a
 * step.
 */
#include "engine/core/Clock.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Outline.h"
#include "support/EngineTest.h"
#include "support/Journal.h"

namespace pelrook {
namespace {

struct Feeler : Component, ContactListener {
    Journal* Log = nullptr;

    void OnContactBegin(Collider&) override { Log->Note(GetNode().Name + ".begin"); }
    void OnContactStay(Collider&) override { Log->Note(GetNode().Name + ".stay"); }
    void OnContactEnd(Collider&) override { Log->Note(GetNode().Name + ".end"); }
};

class ContactsTest : public EngineTest {
protected:
    ContactsTest() {
        // A U open at the top: walls 1 thick on both sides, a floor from y -3 to -1, and a hollow
        // where a small ball touches nothing although it lies within the polygon's bounds.
        _cup->Points = {{-3, 3}, {-3, -3}, {3, -3}, {3, 3}, {2, 3}, {2, -1}, {-2, -1}, {-2, 3}};
        _cup->GetNode().Add<Feeler>()->Log = &_journal;
        _ball->GetNode().Add<Feeler>()->Log = &_journal;
    }

    std::string FixedStep() {
        Engine::Get().Step(Clock::FixedStep);
        return _journal.Take();
    }

    Journal _journal;
    Ref<PolygonCollider> _cup = Node::Create("cup")->Add<PolygonCollider>();
    Ref<CapsuleCollider> _ball = Node::Create("ball")->Add<CapsuleCollider>();

    void TearDown() override { _ball->SetActive(false); }
};

TEST_F(ContactsTest, AConcavePolygonFollowsItsNode) {
    const std::pair<Vec2, bool> cases[] = {{{0, 0}, false}, {{0, -0.6f}, true}, {{0, -2}, true}, {{3.6f, 0}, false}};
    for (const auto& [position, overlaps] : cases) {
        _ball->GetNode().SetPosition(position);
        EXPECT_EQ(_cup->Overlaps(*_ball), overlaps) << position.x << ' ' << position.y;
    }
    _ball->GetNode().SetPosition(Vec2(0, 2));
    // Half a turn brings the floor to y 1 to 3, over the ball at (0, 2), which was in the hollow
    // before.
    _cup->GetNode().SetLocalRotation(180);
    EXPECT_TRUE(_ball->Overlaps(*_cup));
    _cup->GetNode().SetLocalScale(0);
    EXPECT_FALSE(_ball->Overlaps(*_cup));
}

// Edges that only cross, or only come within the radii, with every corner of each outline outside the other.
TEST(OutlineTest, OverlapsAtCrossingsAndWithinTheRadiiAlone) {
    const Outline across{{{-5, -0.5f}, {5, -0.5f}, {5, 0.5f}, {-5, 0.5f}}};
    const Outline upright{{{-0.5f, -5}, {0.5f, -5}, {0.5f, 5}, {-0.5f, 5}}};
    const Outline cornerOnEdge{{{0, 0.5f}, {1, 2}, {-1, 2}}};
    // The capsule's line lies at the given height. At 1.2 it is 0.7 above the top of across, so a
    // radius of 0.71 reaches it and 0.69 does not.
    const auto capsule = [](float height, float radius) { return Outline{{{-8, height}, {8, height}}, radius}; };
    const std::tuple<Outline, Outline, bool> cases[] = {
        {across, upright, true},
        {across, cornerOnEdge, true},
        {across, capsule(1.2f, 0.71f), true},
        {across, capsule(1.2f, 0.69f), false},
        {capsule(0, 0.3f), capsule(0.59f, 0.3f), true},
        {capsule(0, 0.3f), capsule(0.61f, 0.3f), false},
        {upright, capsule(6, 0.9f), false},
        {upright, capsule(5.8f, 0.9f), true},
    };
    for (auto [first, second, overlaps] : cases) {
        first.UpdateBounds();
        second.UpdateBounds();
        EXPECT_EQ(first.Overlaps(second), overlaps) << second.Points[0].x << ' ' << second.Points[0].y;
        EXPECT_EQ(second.Overlaps(first), overlaps) << second.Points[0].x << ' ' << second.Points[0].y;
    }
}

TEST_F(ContactsTest, BothHearBeginStayAndEndAndSwitchingReportsAnew) {
    EXPECT_EQ(FixedStep(), "");
    // Half of 3 reaches down to y -1.5, below the floor's top at -1; the move up by 1 at the end
    // lifts that to -0.5 and parts them.
    _ball->Size = {1, 3};
    EXPECT_EQ(FixedStep(), "cup.begin ball.begin");
    EXPECT_EQ(FixedStep(), "cup.stay ball.stay");

    // The two never part in space here, yet the next step reports an end and then a new begin.
    _ball->SetEnabled(false);
    _ball->SetEnabled(true);
    EXPECT_EQ(FixedStep(), "cup.end ball.end cup.begin ball.begin");

    _ball->GetNode().SetPosition(Vec2(0, 1));
    EXPECT_EQ(FixedStep(), "cup.end ball.end");
}

}  // namespace
}  // namespace pelrook
