#include "engine/core/Clock.h"
#include "engine/physics/Collider.h"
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
    _cup->GetNode().SetLocalRotation(180);
    EXPECT_TRUE(_ball->Overlaps(*_cup));
    _cup->GetNode().SetLocalScale(0);
    EXPECT_FALSE(_ball->Overlaps(*_cup));
}

TEST_F(ContactsTest, BothHearBeginStayAndEndAndSwitchingReportsAnew) {
    EXPECT_EQ(FixedStep(), "");
    _ball->Size = {1, 3};
    EXPECT_EQ(FixedStep(), "cup.begin ball.begin");
    EXPECT_EQ(FixedStep(), "cup.stay ball.stay");

    _ball->SetEnabled(false);
    _ball->SetEnabled(true);
    EXPECT_EQ(FixedStep(), "cup.end ball.end cup.begin ball.begin");

    _ball->GetNode().SetPosition(Vec2(0, 1));
    EXPECT_EQ(FixedStep(), "cup.end ball.end");
}

}  // namespace
}  // namespace pelrook
